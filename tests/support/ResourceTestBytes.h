/*
 * Gives resource tests hand-made byte strings and a scratch folder to put them in. The chained
 * calls of ByteBuilder append to one public vector, which suits both the fixture's WriteBytes and
 * a comparison with what its ReadBytes returns.
 */
#pragma once

#include "platform/MemFile.h"
#include "platform/Reporter.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

// The expected bytes of a stored form, built by hand, little-endian,
// independently of the readers and writers under test.
class ByteBuilder {
public:
    ByteBuilder& U8(uint8_t v)
    {
        bytes.push_back(v);
        return *this;
    }
    ByteBuilder& I16(int16_t v) { return Raw(static_cast<uint16_t>(v), 2); }
    ByteBuilder& I32(int32_t v) { return Raw(static_cast<uint32_t>(v), 4); }
    ByteBuilder& U32(uint32_t v) { return Raw(v, 4); }
    // bit_cast keeps the float's bit pattern, where a conversion would keep its value: 1.0f
    // appends 00 00 80 3F.
    ByteBuilder& F32(float v) { return Raw(std::bit_cast<uint32_t>(v), 4); }
    ByteBuilder& F64(double v) { return Raw(std::bit_cast<uint64_t>(v), 8); }
    ByteBuilder& Text(const std::string& text)
    {
        // The length goes first as four bytes and no terminator follows: "AB" gives 02 00 00 00 41
        // 42.
        I32(static_cast<int32_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    ByteBuilder& Append(const std::vector<uint8_t>& more)
    {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }

    std::vector<uint8_t> bytes;

private:
    ByteBuilder& Raw(uint64_t v, int count)
    {
        // Lowest byte first, whatever the machine's own order: I16(-2) arrives as 0xFFFE and
        // appends FE FF.
        for (int i = 0; i < count; ++i)
            bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
};

// A scratch folder removed after the test, and a recording reporter.
class ResourceFileTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return (folder / name).string(); }
    std::string FolderPath() const { return folder.string() + "/"; }

    void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        ::WriteBytes(PathOf(name), std::string(bytes.begin(), bytes.end()));
    }
    std::vector<uint8_t> ReadBytes(const std::string& name) const
    {
        const std::string bytes = ::ReadBytes(PathOf(name));
        return {bytes.begin(), bytes.end()};
    }

    // The order of declaration matters: folder is built from scratch, and scoped takes reporter,
    // so each comes after the one it uses and is destroyed before it.
    TestFolder scratch;
    std::filesystem::path folder{scratch.path()};
    CRecordingReporter reporter;
    CScopedReporter scoped{reporter};
};
