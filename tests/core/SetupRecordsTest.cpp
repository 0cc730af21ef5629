/*
 * Checks the byte layout of two drawing setup records and the lookup of a picture's pixel size in
 * an ini file. A record is a length-prefixed version text followed by little-endian fields; the
 * tests build such streams by hand, compare them with what Write produces, or feed them to Read. A
 * Read that fails returns 0, keeps the fields and reports one message; for damaged data it also
 * puts the position back. The global drawing tolerance is the default for new records and fills
 * the gap in old ones, so the fixture fixes its value.
 */
#include "core/CadDrawingSetup.h"
#include "core/CalibrationSettings.h"
#include "core/CamDrawingSetup.h"
#include "core/Globals.h"
#include "platform/File.h"
#include "platform/MemFile.h"
#include "platform/Reporter.h"

#include "SettingsFolderFixture.h"
#include "StreamBytes.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Little-endian bytes written out by hand, so that the expected streams do
// not depend on the code under test.
Bytes Hex(const char* hex)
{
    Bytes out;
    // Takes two digits per byte and skips blanks between pairs: "0500" gives the bytes 05 and 00.
    // Testing p[1] as well keeps the loop from reading past the end, so an odd last digit is
    // ignored.
    for (const char* p = hex; p[0] && p[1];) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        out.push_back(static_cast<uint8_t>(std::stoi(std::string(p, 2), nullptr, 16)));
        p += 2;
    }
    return out;
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

Bytes Version(const char* text)
{
    // Takes exactly five characters, so the text must not be shorter. With the four-byte length in
    // front, a version fills 9 bytes of the stream.
    return StreamBytes().Text(std::string_view(text, 5)).Bytes();
}

// Doubles are stored with the lowest byte first, so sign and exponent stand at the end: 1.5 ends
// in f8 3f.
const Bytes k1_5 = Hex("000000000000f83f");
const Bytes kMinus2 = Hex("00000000000000c0");
const Bytes k0_02 = Hex("7b14ae47e17a943f");
const Bytes k0_001 = Hex("fca9f1d24d62503f");
const Bytes k300 = Hex("0000000000c07240");
const Bytes k200 = Hex("0000000000006940");
const Bytes k20 = Hex("0000000000003440");
const Bytes k12_5 = Hex("0000000000002940");
const Bytes k0_25 = Hex("000000000000d03f");
const Bytes kZOrigin2 = Hex("02000000");
// Stands for whatever follows a record in the stream; a read must stop in front of it.
const Bytes kTrailer = Hex("aabbccdd");

class SetupRecordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedTolerance = g_DrawingTolerance;
        // 0.005 differs from the tolerances stored in the test streams, so a check can tell a
        // value that was read from the default. TearDown restores the global for other tests.
        g_DrawingTolerance = 0.005;
    }
    void TearDown() override { g_DrawingTolerance = savedTolerance; }

    double savedTolerance = 0.0;
    CRecordingReporter recorder;
    CScopedReporter scope{recorder};
};

void ExpectCadRecord(const CCadDrawingSetup& r, double a, double b, double tolerance)
{
    EXPECT_EQ(r.m_Reserved1, a);
    EXPECT_EQ(r.m_Reserved2, b);
    EXPECT_EQ(r.m_Tolerance, tolerance);
}

void ExpectCamDefaults(const CCamDrawingSetup& r, double tolerance)
{
    EXPECT_EQ(r.m_Reserved1, 0.0);
    EXPECT_EQ(r.m_Reserved2, 0.0);
    EXPECT_EQ(r.m_BlockWidth, 300.0);
    EXPECT_EQ(r.m_BlockHeight, 200.0);
    EXPECT_EQ(r.m_BlockThickness, 20.0);
    EXPECT_EQ(r.m_ZOrigin, 0);
    EXPECT_EQ(r.m_Tolerance, tolerance);
}

} // namespace

TEST_F(SetupRecordsTest, CadRecordStartsWithTheCurrentTolerance)
{
    ExpectCadRecord(CCadDrawingSetup(), 0.0, 0.0, 0.005);
}

TEST_F(SetupRecordsTest, CadRecordIsWrittenByteExact)
{
    CCadDrawingSetup setup;
    setup.m_Reserved1 = 1.5;
    setup.m_Reserved2 = -2.0;
    setup.m_Tolerance = 0.02;
    CMemFile file;
    EXPECT_EQ(setup.Write(file), 1);
    EXPECT_EQ(file.Data(), Concat({Version("v1.01"), k1_5, kMinus2, k0_02}));
    // 9 bytes of version and three doubles of 8 bytes each.
    EXPECT_EQ(file.Data().size(), 33u);
}

TEST_F(SetupRecordsTest, CadRecordReadsBackWhatWasWritten)
{
    CMemFile file(Concat({Version("v1.01"), k1_5, kMinus2, k0_001, kTrailer}));
    CCadDrawingSetup setup;
    EXPECT_EQ(setup.Read(file), 1);
    ExpectCadRecord(setup, 1.5, -2.0, 0.001);
    // The stream has 37 bytes; the four of the trailer stay unread.
    EXPECT_EQ(file.GetPosition(), 33u);
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(SetupRecordsTest, OldCadRecordHasNoToleranceAndTakesTheCurrentOne)
{
    CMemFile file(Concat({Version("v1.00"), k1_5, kMinus2, kTrailer}));
    CCadDrawingSetup setup;
    // Set to a third value first, so 0.005 afterwards proves that the read assigned the current
    // tolerance and did not just leave the field alone.
    setup.m_Tolerance = 0.3;
    EXPECT_EQ(setup.Read(file), 1);
    ExpectCadRecord(setup, 1.5, -2.0, 0.005);
    // 9 bytes of version and two doubles: no bytes are consumed for the tolerance that v1.00
    // lacks.
    EXPECT_EQ(file.GetPosition(), 25u) << "the next record starts right after reserved 2";
}

TEST_F(SetupRecordsTest, NewerCadRecordIsRefusedWithTheVersionMessage)
{
    // The body would fit the v1.01 layout exactly, so only the version number can cause the
    // refusal.
    CMemFile file(Concat({Version("v1.02"), k1_5, kMinus2, k0_02}));
    CCadDrawingSetup setup;
    EXPECT_EQ(setup.Read(file), 0);
    ExpectCadRecord(setup, 0.0, 0.0, 0.005);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].kind, MessageKind::Error);
    // A memory file has no path, hence the empty name between the quotes.
    EXPECT_EQ(recorder.messages[0].text,
              "The file '' has an invalid format version, you need to get a newer version of graviel to open it.");
}

TEST_F(SetupRecordsTest, VersionMessageNamesTheDiskFile)
{
    const TestFolder scratch;
    const std::string path = scratch / "newer_setup.bin";
    {
        // The enclosing block closes the stream, which flushes it, before the file is opened for
        // reading.
        const Bytes bytes = Concat({Version("v2.00"), k1_5, kMinus2, k0_02});
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    CFile file(path.c_str(), CFile::modeRead | CFile::typeBinary);
    CCadDrawingSetup setup;
    EXPECT_EQ(setup.Read(file), 0);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_NE(recorder.messages[0].text.Find(path.c_str()), -1) << recorder.messages[0].text.c_str();
}

TEST_F(SetupRecordsTest, DamagedCadRecordsAreRefusedAndChangeNothing)
{
    struct Case { const char* what; Bytes bytes; };
    // The bad lengths are -1, 1000 with only two characters behind it, and 2147483647, the largest
    // a signed 32-bit length can hold. The last three cases have a valid version but end before
    // the body does.
    const Case cases[] = {
        {"empty stream", {}},
        {"length cut short", Hex("0500")},
        {"negative version length", Concat({Hex("ffffffff"), k1_5, kMinus2, k0_02})},
        {"version longer than the data", Concat({Hex("e8030000"), Bytes{'v', '1'}})},
        {"huge version length", Concat({Hex("ffffff7f"), k1_5})},
        {"body cut in reserved 2", Concat({Version("v1.01"), k1_5, Hex("0000")})},
        {"tolerance missing", Concat({Version("v1.01"), k1_5, kMinus2})},
        {"old record cut short", Concat({Version("v1.00"), k1_5})},
    };
    for (const Case& c : cases) {
        recorder.messages.clear();
        CMemFile file(c.bytes);
        CCadDrawingSetup setup;
        // Differs from both the default 0.0 and the stored 1.5. Where the stream is cut in
        // reserved 2, reserved 1 is complete, yet 7.0 must remain: fields may change only once the
        // whole record has been read.
        setup.m_Reserved1 = 7.0;
        EXPECT_EQ(setup.Read(file), 0) << c.what;
        ExpectCadRecord(setup, 7.0, 0.0, 0.005);
        // Back at the start of the record, even where the version had already been read.
        EXPECT_EQ(file.GetPosition(), 0u) << c.what;
        ASSERT_EQ(recorder.messages.size(), 1u) << c.what;
        EXPECT_EQ(recorder.messages[0].kind, MessageKind::Error) << c.what;
        EXPECT_NE(recorder.messages[0].text.Find("damaged"), -1) << c.what;
    }
}

TEST_F(SetupRecordsTest, CamRecordDefaults)
{
    ExpectCamDefaults(CCamDrawingSetup(), 0.005);
}

TEST_F(SetupRecordsTest, CamRecordIsWrittenByteExact)
{
    CCamDrawingSetup setup;
    setup.m_Reserved1 = 1.5;
    setup.m_BlockThickness = 12.5;
    setup.m_ZOrigin = 2;
    setup.m_Tolerance = 0.02;
    CMemFile file;
    EXPECT_EQ(setup.Write(file), 1);
    // Reserved 2 keeps its default 0.0, which is eight zero bytes.
    const Bytes zero(8, 0);
    EXPECT_EQ(file.Data(), Concat({Version("v1.00"), k1_5, zero, k300, k200, k12_5, kZOrigin2, k0_02}));
    // The body is six doubles, 48 bytes, and a four-byte Z origin between thickness and tolerance.
    EXPECT_EQ(file.Data().size(), 9u + 52u);
}

TEST_F(SetupRecordsTest, CamRecordReadsAllFieldsInOrder)
{
    // Width 200 and height 300 are the defaults swapped, so fields read in the wrong order or left
    // at their defaults would fail.
    CMemFile file(Concat({Version("v1.00"), k0_25, k1_5, k200, k300, k20, kZOrigin2, k0_001, kTrailer}));
    CCamDrawingSetup setup;
    EXPECT_EQ(setup.Read(file), 1);
    EXPECT_EQ(setup.m_Reserved1, 0.25);
    EXPECT_EQ(setup.m_Reserved2, 1.5);
    EXPECT_EQ(setup.m_BlockWidth, 200.0);
    EXPECT_EQ(setup.m_BlockHeight, 300.0);
    EXPECT_EQ(setup.m_BlockThickness, 20.0);
    EXPECT_EQ(setup.m_ZOrigin, 2);
    EXPECT_EQ(setup.m_Tolerance, 0.001);
    EXPECT_EQ(file.GetPosition(), 61u);
}

TEST_F(SetupRecordsTest, CamRecordCutAnywhereIsRefusedAndChangesNothing)
{
    const Bytes whole = Concat({Version("v1.00"), k0_25, k1_5, k200, k300, k20, kZOrigin2, k0_001});
    // Tries each length from 0 to 60 of the 61 bytes, so the cut falls inside the length, the
    // version text and every field, as well as on each boundary between them.
    for (size_t length = 0; length < whole.size(); ++length) {
        recorder.messages.clear();
        CMemFile file(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
        CCamDrawingSetup setup;
        EXPECT_EQ(setup.Read(file), 0) << length;
        ExpectCamDefaults(setup, 0.005);
        EXPECT_EQ(file.GetPosition(), 0u) << length;
        EXPECT_EQ(recorder.messages.size(), 1u) << length;
    }
}

TEST_F(SetupRecordsTest, NewerCamRecordIsRefused)
{
    // 52 bytes are a complete v1.00 body, so the record is not too short. Had the zeros been taken
    // over, the block sizes would read 0 instead of 300, 200 and 20.
    CMemFile file(Concat({Version("v1.01"), Bytes(52, 0)}));
    CCamDrawingSetup setup;
    EXPECT_EQ(setup.Read(file), 0);
    ExpectCamDefaults(setup, 0.005);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_NE(recorder.messages[0].text.Find("invalid format version"), -1);
}

using CalibrationSettingsTest = SettingsFolderTest;

TEST_F(CalibrationSettingsTest, PathIsInTheSettingsFolder)
{
    EXPECT_EQ(CCalibrationSettings().GetPath(), CString(folder) + "/Calibrazioni.ini");
}

TEST_F(CalibrationSettingsTest, MissingFileGivesTheDefault)
{
    // No file is written in this test, and the default comes back unrounded.
    EXPECT_EQ(CCalibrationSettings().GetPixelDimension(0.1, "/pics/wing.png"), 0.1);
}

TEST_F(CalibrationSettingsTest, StoredPixelSizeOfThePicture)
{
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // lookups. The section name is the full picture path.
    std::ofstream(folder + "/Calibrazioni.ini") << "[/pics/wing.png]\r\nPixelDimension=0.0254\r\n"
                                                   "[/pics/other.png]\r\nScale=2\r\n";
    const CCalibrationSettings calibration;
    EXPECT_DOUBLE_EQ(calibration.GetPixelDimension(1.0, "/pics/wing.png"), 0.0254);
    // Without a section for the picture the default is returned; the next lookup finds a section,
    // but no PixelDimension key in it.
    EXPECT_EQ(calibration.GetPixelDimension(1.0, "/pics/missing.png"), 1.0);
    EXPECT_EQ(calibration.GetPixelDimension(2.123456789, "/pics/other.png"), 2.12345679)
        << "a missing key gives the default rounded to eight decimals";
}
