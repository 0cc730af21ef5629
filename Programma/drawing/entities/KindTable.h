#pragma once

#include "drawing/entities/TLXCurve.h"

#include <array>
#include <cstdint>
#include <initializer_list>

// What one operation does per entity kind: rows of a handler and the kinds
// it serves, and the handler of every kind no row names (null: nothing is
// done). Built at compile time; a kind named twice or out of range does not
// compile.
template <typename Handler>
class CKindTable
{
public:
    struct Row
    {
        std::initializer_list<int16_t> kinds;
        Handler handler;
    };

    consteval CKindTable(std::initializer_list<Row> rows, Handler others = nullptr) : m_others(others)
    {
        std::array<bool, kKindCount> named{};
        for (const Row& row : rows) {
            for (const int16_t kind : row.kinds) {
                if (kind < 0 || kind >= kKindCount || named[kind])
                    throw "kind out of range or named twice";
                named[kind] = true;
                m_handlers[kind] = row.handler;
            }
        }
        for (int kind = 0; kind < kKindCount; ++kind) {
            if (!named[kind])
                m_handlers[kind] = m_others;
        }
    }

    Handler Find(int kind) const { return kind >= 0 && kind < kKindCount ? m_handlers[kind] : m_others; }

private:
    static constexpr int kKindCount = CTLXCurve::kPrintArea + 1;
    Handler m_others;
    std::array<Handler, kKindCount> m_handlers{};
};
