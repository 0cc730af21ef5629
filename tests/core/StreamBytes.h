#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// Builds the expected bytes of a stored form by hand, little-endian,
// independently of the archive code under test.
class StreamBytes {
public:
    StreamBytes& U8(uint8_t v)
    {
        m_bytes.push_back(v);
        return *this;
    }
    StreamBytes& I32(int32_t v) { return Raw(static_cast<uint32_t>(v), 4); }
    StreamBytes& F64(double v) { return Raw(std::bit_cast<uint64_t>(v), 8); }
    // A counted string: int32 length, then the bytes.
    StreamBytes& Text(std::string_view s)
    {
        I32(static_cast<int32_t>(s.size()));
        m_bytes.insert(m_bytes.end(), s.begin(), s.end());
        return *this;
    }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    StreamBytes& Raw(uint64_t v, int count)
    {
        for (int i = 0; i < count; ++i)
            m_bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }

    std::vector<uint8_t> m_bytes;
};
