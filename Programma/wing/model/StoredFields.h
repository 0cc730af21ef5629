#pragma once

#include "wing/model/StoredValues.h"

#include "platform/CString.h"

#include <cstddef>
#include <limits>
#include <vector>

class CIniFile;

// One table of a record's stored keys drives both its read and its write,
// so that no key is written and then lost on reading. A record lists its
// fields once, in their stored order, in a function
//     template <class Record, class Visit> void Visit...(Record& r, Visit&& v)
// calling v(field, r.m_Member) for each; Reader and Writer are the visits.
namespace StoredFields {

// An integer read back only within [min, max]; a missing key gives the
// current value, or `missing` where the record stores one.
struct IntField
{
    const char* key;
    int min;
    int max;
    bool light = false;
    bool hasMissing = false;
    int missing = 0;

    // Also read by a light load.
    constexpr IntField Light() const
    {
        IntField f = *this;
        f.light = true;
        return f;
    }
    constexpr IntField MissingAs(int value) const
    {
        IntField f = *this;
        f.hasMissing = true;
        f.missing = value;
        return f;
    }
};

// A real read back only when finite and within [min, max], or as stored
// when unchecked (a record that checks its values together).
struct RealField
{
    const char* key;
    double min;
    double max;
    bool light = false;
    bool checked = true;

    constexpr RealField Light() const
    {
        RealField f = *this;
        f.light = true;
        return f;
    }
};

struct TextField
{
    const char* key;
    bool light = false;
};

constexpr IntField Flag(const char* key)
{
    return {key, 0, 1};
}
constexpr IntField IntIn(const char* key, int min, int max)
{
    return {key, min, max};
}
constexpr IntField AnyInt(const char* key)
{
    return {key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
}
constexpr RealField RealIn(const char* key, double min, double max)
{
    return {key, min, max};
}
// At least StoredValues::kMinPositive and at most max.
constexpr RealField Positive(const char* key, double max)
{
    return {key, StoredValues::kMinPositive, max};
}
constexpr RealField Angle(const char* key)
{
    return {key, -StoredValues::kMaxAngle, StoredValues::kMaxAngle};
}
constexpr RealField SignedLength(const char* key)
{
    return {key, -StoredValues::kMaxLengthMM, StoredValues::kMaxLengthMM};
}
constexpr RealField Fraction(const char* key)
{
    return {key, 0.0, 1.0};
}
constexpr RealField Finite(const char* key)
{
    return {key, -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
}
constexpr RealField Unchecked(const char* key)
{
    RealField f = Finite(key);
    f.checked = false;
    return f;
}
constexpr TextField Text(const char* key)
{
    return {key};
}

// The section and key prefix a visit reads or writes.
class SectionKeys
{
protected:
    SectionKeys(CIniFile& ini, const char* section, const char* prefix)
        : m_ini(ini), m_section(section), m_prefix(prefix)
    {
    }
    // The prefix followed by the key.
    const char* Key(const char* key);

    CIniFile& m_ini;
    const char* m_section;

private:
    const char* m_prefix;
    CString m_key;
};

// A missing or damaged value keeps the current one. A light reader skips
// fields not marked light.
class Reader : private SectionKeys
{
public:
    Reader(CIniFile& ini, const char* section, const char* prefix = nullptr, bool lightOnly = false)
        : SectionKeys(ini, section, prefix), m_lightOnly(lightOnly)
    {
    }

    void operator()(const IntField& field, int& value);
    void operator()(const RealField& field, double& value);
    void operator()(const TextField& field, CString& value);

private:
    bool m_lightOnly;
};

class Writer : private SectionKeys
{
public:
    Writer(CIniFile& ini, const char* section, const char* prefix = nullptr) : SectionKeys(ini, section, prefix) {}

    void operator()(const IntField& field, const int& value);
    void operator()(const RealField& field, const double& value);
    void operator()(const TextField& field, const CString& value);
};

// Takes the values of one record and gives them to another in the same
// order: visiting a const record records, visiting one to change plays back.
class Tape
{
public:
    void operator()(const IntField&, const int& value) { m_ints.push_back(value); }
    void operator()(const IntField&, int& value) { value = m_ints.at(m_nextInt++); }
    void operator()(const RealField&, const double& value) { m_reals.push_back(value); }
    void operator()(const RealField&, double& value) { value = m_reals.at(m_nextReal++); }
    void operator()(const TextField&, const CString& value) { m_texts.push_back(value); }
    void operator()(const TextField&, CString& value) { value = m_texts.at(m_nextText++); }

private:
    std::vector<int> m_ints;
    std::vector<double> m_reals;
    std::vector<CString> m_texts;
    size_t m_nextInt = 0;
    size_t m_nextReal = 0;
    size_t m_nextText = 0;
};

} // namespace StoredFields
