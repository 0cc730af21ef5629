// The native CAM drawing file: the CAD stream's sections with its own header,
// the CAM setup record in place of the history, and the toolpath list last.

#include "drawing/document/CamDrawing.h"
#include "drawing/document/CadDrawing.h"

#include "drawing/entities/DrawingTestBuilder.h"
#include "support/ResourceTestBytes.h"

#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/TLXCurve.h"
#include "core/Globals.h"

#include <gtest/gtest.h>

namespace {

// Checks the CAM file byte by byte against expected sections and against a CAD stream, then by
// loading it back whole, altered and with an older version digit. StreamBytes is the common
// measure: it writes a drawing uncompressed to memory, so two drawings count as equal when their
// bytes are. The loading tests change single bytes of such a stream and write it to disk under a
// name that LoadFromFile then opens.
template <typename Drawing>
std::vector<uint8_t> StreamBytes(Drawing& drawing)
{
    CMioMemFile file;
    EXPECT_EQ(drawing.Write(file, false), 1);
    return file.Data();
}

using CamDrawingFileTest = ResourceFileTest;

TEST_F(CamDrawingFileTest, NewDrawingHasTheCamSectionsAndAnEmptyToolpathList)
{
    CCamDrawing drawing;
    ASSERT_EQ(drawing.SaveToFile(PathOf("new.kv2").c_str(), false), 1);
    const std::vector<uint8_t> bytes = ReadBytes("new.kv2");
    CCadDrawing cad;
    // An untouched CAD drawing is the reference for the sections both formats share.
    const std::vector<uint8_t> cadBytes = StreamBytes(cad);

    ByteBuilder head;
    head.Append({0x6B, 0x76, 0x32, 0x56, 0x30, 0x2E, 0x30, 0x33, 0x00})  // "kv2V0.03" NUL
        .F64(0).F64(0).F64(0).F64(0)                                  // extents
        .Text("v1.00").F64(0).F64(0)                                  // CAM setup: reserved values
        .F64(300).F64(200).F64(20)                                    //   material block
        .I32(0).F64(g_DrawingTolerance);                              //   Z origin, tolerance
    ASSERT_GT(bytes.size(), head.bytes.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(head.bytes.size())), head.bytes);

    ByteBuilder tail;
    tail.F64(0).F64(0).F64(0).F64(0).I32(0)  // limits and their flag
        .Text("v1.00").I32(0);               // empty toolpath list
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - static_cast<long>(tail.bytes.size()), bytes.end()), tail.bytes);
    // Between the setup record and the toolpath list: the CAD file's sections
    // that follow its setup record.
    CMemFile history;
    {
        CArchive ar(history, CArchive::store);
        cad.GetHistory().Write(ar);
    }
    // Length of the CAD file's part before the shared sections: 9 bytes of header, 32 for four
    // extents, the history, then 4 + 5 for a text with its length and 24 for three doubles. The
    // history is measured by writing it to memory, so a change in its size does not break the
    // test.
    const size_t cadHead = 9 + 32 + history.GetLength() + 4 + 5 + 3 * 8;
    // The toolpath list when empty: 9 bytes for the text "v1.00" with its length and 4 for the
    // count.
    const size_t camList = 13;
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + static_cast<long>(head.bytes.size()), bytes.end() - camList),
              std::vector<uint8_t>(cadBytes.begin() + static_cast<long>(cadHead), cadBytes.end()));
}

TEST_F(CamDrawingFileTest, RoundTripPlainAndCompressed)
{
    CCamDrawing drawing;
    auto curves = std::make_unique<CTLXCurves>();
    every_kind::BuildEveryKindDrawing(*curves);
    drawing.SetCurves("", std::move(curves));
    // Both setup values differ from a new drawing's 300 and 0, so a setup record that was not
    // loaded would show.
    drawing.GetSetup().m_BlockWidth = 610;
    drawing.GetSetup().m_ZOrigin = 1;
    const std::vector<uint8_t> before = StreamBytes(drawing);
    for (const bool compressed : {false, true}) {
        ASSERT_EQ(drawing.SaveToFile(PathOf("cut.kv2").c_str(), compressed), 1);
        CCamDrawing loaded;
        ASSERT_EQ(loaded.LoadFromFile(PathOf("cut.kv2").c_str()), 1);
        // The loaded drawing is written plain again even when the file was compressed, so one
        // reference serves both rounds.
        EXPECT_EQ(StreamBytes(loaded), before);
        EXPECT_EQ(loaded.GetSetup().m_BlockWidth, 610);
        EXPECT_TRUE(reporter.messages.empty());
    }
}

TEST_F(CamDrawingFileTest, KindsAndToolpathsItCannotReadAreRefused)
{
    CCamDrawing source;
    std::vector<uint8_t> current = StreamBytes(source);
    std::vector<uint8_t> cadHeader(current);
    // Turns the mark "kv2" into "kv1", which has to fail as an unknown format before any version
    // is judged.
    cadHeader[2] = '1';
    std::vector<uint8_t> toolpaths(current);
    // The count is the last four bytes, low byte first, so a 1 here makes it one.
    toolpaths[toolpaths.size() - 4] = 1;   // one toolpath in the list
    std::vector<uint8_t> newer(current);
    // Index 7 is the last digit of "kv2V0.03", which now reads 0.04.
    newer[7] = '4';
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"cad.kv2", cadHeader, "Unknown file format"},
        {"toolpaths.kv2", toolpaths, "invalid format version"},
        {"newer.kv2", newer, "invalid format version"},
    };
    for (const Case& c : cases) {
        reporter.messages.clear();
        WriteBytes(c.name, c.bytes);
        CCamDrawing drawing;
        // The drawing holds a line so that a refused load which had already emptied or half filled
        // it would change its bytes.
        drawing.GetCurves()->AddNew()->SetLine(every_kind::P(1, 1), every_kind::P(2, 2), CTLXCurve::kLine);
        const std::vector<uint8_t> unchanged = StreamBytes(drawing);
        EXPECT_EQ(drawing.LoadFromFile(PathOf(c.name).c_str()), 0) << c.name;
        ASSERT_EQ(reporter.messages.size(), 1u) << c.name;
        EXPECT_NE(reporter.messages[0].text.Find(c.message), -1) << reporter.messages[0].text.c_str();
        EXPECT_EQ(StreamBytes(drawing), unchanged) << c.name;
    }
}

TEST_F(CamDrawingFileTest, OlderHeaderStillHasNoHistory)
{
    CCamDrawing source;
    source.GetSetup().m_BlockHeight = 123;
    std::vector<uint8_t> bytes = StreamBytes(source);
    // Makes the version 0.02. The rest of the stream stays as it is, so the setup record must
    // still be read straight after the extents; 123 instead of the usual 200 proves that it was.
    bytes[7] = '2';
    WriteBytes("old.kv2", bytes);
    CCamDrawing drawing;
    ASSERT_EQ(drawing.LoadFromFile(PathOf("old.kv2").c_str()), 1);
    EXPECT_EQ(drawing.GetSetup().m_BlockHeight, 123);
}

TEST_F(CamDrawingFileTest, MaterialBoxIsTheExtentsOfEntityOne)
{
    CCamDrawing drawing;
    CBoundingBox box;
    // Without an entity there is no block, and the call says so by returning false.
    EXPECT_FALSE(drawing.GetMaterialBox(box));
    CTLXCurve& block = *drawing.GetCurves()->AddNew();
    block.SetChamferedRectangle(every_kind::P(10, 20), 300, 200, 0, 0);
    ASSERT_EQ(block.GetId(), 1);
    ASSERT_TRUE(drawing.GetMaterialBox(box));
    EXPECT_DOUBLE_EQ(box.left, 10);
    EXPECT_DOUBLE_EQ(box.right, 310);
    EXPECT_DOUBLE_EQ(box.bottom, 20);
    EXPECT_DOUBLE_EQ(box.top, 220);
}

} // namespace
