#pragma once

#include "platform/CString.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A value given at a statement's marker or read from a row's column: null, an
// integer, a real or a text.
class CDBValue {
public:
    enum class Kind { Null, Integer, Real, Text };

    CDBValue() = default;
    CDBValue(int value) : m_value(int64_t(value)) {}
    CDBValue(int64_t value) : m_value(value) {}
    CDBValue(double value) : m_value(value) {}
    CDBValue(std::string text) : m_value(std::move(text)) {}
    CDBValue(std::string_view text) : m_value(std::string(text)) {}
    CDBValue(const char* text) : m_value(std::string(text)) {}
    CDBValue(const CString& text) : m_value(text.str()) {}

    static CDBValue Null() { return {}; }

    Kind GetKind() const { return Kind(m_value.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }
    // Only for the kind the value has.
    int64_t Integer() const { return std::get<int64_t>(m_value); }
    double Real() const { return std::get<double>(m_value); }
    const std::string& Text() const { return std::get<std::string>(m_value); }

    // The value read as the type a caller asks for; false when it is null or
    // does not convert exactly (a text must be the whole number, a real
    // integral and in range for an int).
    bool ToInt(int& out) const;
    bool ToDouble(double& out) const;
    bool ToText(std::string& out) const;

    bool operator==(const CDBValue& other) const = default;

private:
    std::variant<std::monostate, int64_t, double, std::string> m_value;
};

using DBValues = std::vector<CDBValue>;

// How a value shows in a message or a test's output.
std::string Describe(const CDBValue& value);
