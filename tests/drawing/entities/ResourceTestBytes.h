/*
 * Gives tests a builder that assembles byte sequences by hand and a fixture that owns a scratch
 * folder and a recording reporter. A test chains builder calls, then either compares the public
 * vector with bytes the fixture reads back or writes it out as an input file. Integers and
 * floating-point values go through one shift-based helper, so the result doesn't depend on the
 * host's byte order.
 */
#pragma once

#include "platform/MemFile.h"
#include "platform/Reporter.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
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
    // The bit pattern is kept, not the numeric value: 1.0f becomes 0x3F800000 and is stored as 00
    // 00 80 3F.
    ByteBuilder& F32(float v) { return Raw(std::bit_cast<uint32_t>(v), 4); }
    ByteBuilder& F64(double v) { return Raw(std::bit_cast<uint64_t>(v), 8); }
    // A four-byte length, then the characters with no terminator: "v1.00" takes 4 + 5 = 9 bytes.
    ByteBuilder& Text(const std::string& text)
    {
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
    // Lowest byte first. Count must stay within 8, since a shift by 64 or more is undefined.
    // I16(-2) arrives as 0xFFFE and gives FE FF.
    ByteBuilder& Raw(uint64_t v, int count)
    {
        for (int i = 0; i < count; ++i)
            bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
};

// A scratch folder removed after the test, and a recording reporter.
class ResourceFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Suite, test name and process id together keep tests that run in parallel processes out
        // of each other's folders.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("resA_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
                  std::to_string(::getpid()));
        // A run that was killed skips TearDown, and process ids come round again, so old files may
        // still be here.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string PathOf(const std::string& name) const { return (folder / name).string(); }
    // The trailing slash lets a file name be joined on directly.
    std::string FolderPath() const { return folder.string() + "/"; }

    void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        std::ofstream out(PathOf(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::vector<uint8_t> ReadBytes(const std::string& name) const
    {
        std::ifstream in(PathOf(name), std::ios::binary);
        // Stream buffer iterators don't skip whitespace bytes. A file that can't be opened gives
        // an empty vector.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path folder;
    CRecordingReporter reporter;
    // Must stay declared after reporter: it binds to it on construction and, as members are
    // destroyed in reverse order, is gone before it.
    CScopedReporter scoped{reporter};
};
