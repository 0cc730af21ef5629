/*
 * Checks a map from font face to size factor that is kept in a text file of quoted pairs. Load
 * fills the map, GetFontSizeFactor answers from it or asks the function given to SetMeasurer, and
 * a newly measured factor is saved to the loaded path at once. The tests work in the temporary
 * folder of the fixture, mostly on exact file bytes, and a recording reporter collects messages so
 * that their number can be checked.
 */
#include "core/StringMapFile.h"

#include "support/TempHomeFixture.h"
#include "platform/Reporter.h"

namespace {

class StringMapFileTest : public TempHomeTest {
protected:
    std::string Path() const { return (m_root / "FontsSizeK.txt").string(); }

    // Must stay declared before m_scope, which is built from it: members are constructed in this
    // order and destroyed in reverse.
    CRecordingReporter m_recorder;
    CScopedReporter m_scope{m_recorder};
};

TEST_F(StringMapFileTest, RecordsWithNulBytesAreRefusedWithOneMessage)
{
    using namespace std::string_literals;
    for (const std::string& contents :
         {ReadBytes(std::string(VELMORA_TEST_DATA_DIR) + "/damaged/text_maps-nul-field"),
          "\"A\0B\",\"1.5\"\r\n\"A\",\"2\0\"\r\n\"Arial\",\"1.25\"\r\n\"C\0\",\"3\"\r\n"s}) {
        // The recorder lives for the whole test, so the message of the first file would otherwise
        // be counted for the second.
        m_recorder.messages.clear();
        WriteFile(Path(), contents);
        CStringMapFile map;
        map.Load(Path().c_str());
        EXPECT_EQ(m_recorder.messages.size(), 1u);
        CString value;
        // Fails if a record is cut at its NUL instead of refused: the key A\0B would become A, and
        // the value 2\0 would become 2.
        EXPECT_FALSE(map.Lookup("A", value));
        ASSERT_TRUE(map.Save());
        // What was kept reads back as it was saved.
        CStringMapFile again;
        again.Load(Path().c_str());
        EXPECT_EQ(again.GetCount(), map.GetCount());
        ASSERT_TRUE(again.Save());
        const std::string saved = ReadBytes(Path());
        EXPECT_EQ(saved.find('\0'), std::string::npos);
    }
}

TEST_F(StringMapFileTest, StoredFactorIsReturnedWithoutMeasuring)
{
    // One record ends in CRLF and the other in a bare LF; both are accepted.
    WriteFile(Path(), "\"Arial\",\"1.234567\"\r\n\"Courier New\",\"1.5\"\n");
    CStringMapFile map;
    map.Load(Path().c_str());
    int measured = 0;
    map.SetMeasurer([&](const CString&) {
        ++measured;
        return 9.0;
    });
    EXPECT_DOUBLE_EQ(map.GetFontSizeFactor("Arial"), 1.234567);
    EXPECT_DOUBLE_EQ(map.GetFontSizeFactor("Courier New"), 1.5);
    EXPECT_EQ(measured, 0);
}

TEST_F(StringMapFileTest, NewFaceIsMeasuredStoredAndSavedAtOnce)
{
    CStringMapFile map;
    map.Load(Path().c_str());
    std::vector<CString> faces;
    map.SetMeasurer([&](const CString& face) {
        faces.push_back(face);
        return face == "Blank" ? 1.0 : 1.2345678;
    });
    // The first call returns the measured value in full, but the file and the map keep six
    // decimals, so the later call for the same face gives 1.234568.
    EXPECT_DOUBLE_EQ(map.GetFontSizeFactor("Verdana"), 1.2345678);
    EXPECT_EQ(ReadBytes(Path()), "\"Verdana\",\"1.234568\"\r\n");
    EXPECT_DOUBLE_EQ(map.GetFontSizeFactor("Blank"), 1.0);
    // Records are written in key order, not in order of insertion, and a factor of exactly 1 is
    // stored like any other.
    EXPECT_EQ(ReadBytes(Path()), "\"Blank\",\"1.000000\"\r\n\"Verdana\",\"1.234568\"\r\n");
    EXPECT_DOUBLE_EQ(map.GetFontSizeFactor("Verdana"), 1.234568);
    EXPECT_EQ(faces.size(), 2u);
    EXPECT_TRUE(m_recorder.messages.empty());
}

TEST_F(StringMapFileTest, WithoutMeasurerTheFactorIsOneAndNothingIsStored)
{
    CStringMapFile map;
    map.Load(Path().c_str());
    // The fallback 1.0 is not remembered, so a measurer set later could still supply the real
    // factor.
    EXPECT_DOUBLE_EQ(map.GetFontSizeFactor("Unknown"), 1.0);
    EXPECT_EQ(map.GetCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(Path()));
}

TEST_F(StringMapFileTest, DestructionWritesNothing)
{
    WriteFile(Path(), "\"Arial\",\"1.1\"\n");
    {
        CStringMapFile map;
        map.Load(Path().c_str());
        // Removed while the map is alive, because a rewrite with the same contents would not show;
        // a destructor that saved would bring the file back.
        std::filesystem::remove(Path());
    }
    EXPECT_FALSE(std::filesystem::exists(Path()));
}

TEST_F(StringMapFileTest, SaveWritesQuotedRecordsAndApostrophesForQuotes)
{
    WriteFile(Path(), "\"Arial\",\"1.1\"\n\"Odd\",\"a'b\"\n");
    CStringMapFile map;
    map.Load(Path().c_str());
    map.SetMeasurer([](const CString&) { return 2.0; });
    // Double quotes delimit the fields, so they cannot stand inside one. After reloading, the face
    // is known by its spelling with apostrophes.
    map.GetFontSizeFactor("Face \"Q\"");
    EXPECT_EQ(ReadBytes(Path()), "\"Arial\",\"1.1\"\r\n\"Face 'Q'\",\"2.000000\"\r\n\"Odd\",\"a'b\"\r\n");

    CStringMapFile again;
    again.Load(Path().c_str());
    CString value;
    EXPECT_TRUE(again.Lookup("Face 'Q'", value));
    EXPECT_EQ(value, "2.000000");
    EXPECT_EQ(again.GetCount(), 3);
}

TEST_F(StringMapFileTest, EmptyPathIsNotTiedToAFile)
{
    CStringMapFile map;
    map.Load("");
    map.SetMeasurer([](const CString&) { return 3.0; });
    EXPECT_DOUBLE_EQ(map.GetFontSizeFactor("Arial"), 3.0);
    // With no file to write to, Save counts as a success and reports nothing.
    EXPECT_TRUE(map.Save());
    EXPECT_TRUE(m_recorder.messages.empty());
}

TEST_F(StringMapFileTest, MissingOrUnreadableFileStartsEmptyWithoutMessage)
{
    CStringMapFile map;
    map.Load((m_root / "missing.txt").c_str());
    EXPECT_EQ(map.GetCount(), 0);
    // A folder can't be read as a file, and it is treated like a missing one.
    map.Load(m_root.c_str());
    EXPECT_EQ(map.GetCount(), 0);
    EXPECT_TRUE(m_recorder.messages.empty());
}

TEST_F(StringMapFileTest, FailedSaveShowsFileErrorAndKeepsOldFile)
{
    WriteFile(m_root / "plain", "x");
    CStringMapFile map;
    // "plain" is a regular file, so nothing can be created below it and the save must fail. The
    // measured factor is still returned.
    map.Load((m_root / "plain" / "FontsSizeK.txt").c_str());
    map.SetMeasurer([](const CString&) { return 2.0; });
    EXPECT_DOUBLE_EQ(map.GetFontSizeFactor("Arial"), 2.0);
    ASSERT_EQ(m_recorder.messages.size(), 1u);
    EXPECT_EQ(m_recorder.messages[0].text.Find("Failure on "), 0);
    EXPECT_EQ(ReadBytes(m_root / "plain"), "x");
}

} // namespace
