#include "core/CsvValueMap.h"

#include "support/TempHomeFixture.h"
#include "platform/Reporter.h"

#include <set>

namespace {

class CsvValueMapTest : public TempHomeTest {
protected:
    int LoadKeys(const std::string& contents, const CCsvValueMap::CommandLookup& lookup = {})
    {
        const std::string path = (m_root / "CadKeys.acc").string();
        WriteFile(path, contents);
        m_map.SetPath(path.c_str());
        return m_map.Load(lookup);
    }

    CString Value(const char* key) const
    {
        CString value("<none>");
        m_map.Lookup(key, value);
        return value;
    }

    CCsvValueMap m_map;
    CRecordingReporter m_recorder;
    CScopedReporter m_scope{m_recorder};
};

TEST_F(CsvValueMapTest, UnknownUserCommandsAreDropped)
{
    const std::set<std::string> known = {"M_KNOWN"};
    const auto lookup = [&](const CString& name) {
        CString upper(name);
        upper.MakeUpper();
        return known.count(upper.str()) > 0;
    };
    ASSERT_EQ(LoadKeys("\"K1\",\"M_UNKNOWN\"\n"
                       "\"K2\",\"LINE\"\n"
                       "\"K3\",\"M_KNOWN\"\n"
                       "\"K4\",\"m_known\"\n"
                       "\"K5\",\"m_other\"\n"
                       "\"K6\",\"M\"\n",
                       lookup),
              1);
    EXPECT_EQ(Value("K1"), "<none>");
    EXPECT_EQ(Value("K2"), "LINE");
    EXPECT_EQ(Value("K3"), "M_KNOWN");
    EXPECT_EQ(Value("K4"), "m_known");
    EXPECT_EQ(Value("K5"), "<none>");
    EXPECT_EQ(Value("K6"), "M");
    EXPECT_EQ(m_map.GetCount(), 4);
}

TEST_F(CsvValueMapTest, WithoutACommandTableUserCommandsAreDropped)
{
    ASSERT_EQ(LoadKeys("\"K1\",\"M_ANY\"\n\"K2\",\"ZOOM\"\n"), 1);
    EXPECT_EQ(Value("K1"), "<none>");
    EXPECT_EQ(Value("K2"), "ZOOM");
}

TEST_F(CsvValueMapTest, LaterLineWinsAndLineEndsDoNotMatter)
{
    ASSERT_EQ(LoadKeys("\"Ctrl+A\",\"FIRST\"\r\n\"Ctrl+A\",\"SECOND\"\r\n\"F2\",\"LAST\""), 1);
    EXPECT_EQ(Value("Ctrl+A"), "SECOND");
    EXPECT_EQ(Value("F2"), "LAST");
    EXPECT_EQ(m_map.GetCount(), 2);
}

TEST_F(CsvValueMapTest, LinesThatDoNotParseAreSkipped)
{
    ASSERT_EQ(LoadKeys("\n\"K1\"\n\"K2\",\"unterminated\n\"K3\",\"OK\"\n"), 1);
    EXPECT_EQ(Value("K1"), "<none>");
    EXPECT_EQ(Value("K2"), "<none>");
    EXPECT_EQ(Value("K3"), "OK");
}

TEST_F(CsvValueMapTest, LoadEmptiesTheMapFirst)
{
    ASSERT_EQ(LoadKeys("\"A\",\"1\"\n"), 1);
    ASSERT_EQ(LoadKeys("\"B\",\"2\"\n"), 1);
    EXPECT_EQ(Value("A"), "<none>");
    EXPECT_EQ(Value("B"), "2");
}

TEST_F(CsvValueMapTest, MissingFileGivesEmptyMapWithoutMessage)
{
    ASSERT_EQ(LoadKeys("\"A\",\"1\"\n"), 1);
    m_map.SetPath((m_root / "missing.acc").c_str());
    EXPECT_EQ(m_map.Load(), 0);
    EXPECT_EQ(m_map.GetCount(), 0);
    EXPECT_TRUE(m_recorder.messages.empty());
}

TEST_F(CsvValueMapTest, UnreadableFileShowsTheFileError)
{
    m_map.SetPath(m_root.c_str());  // a folder
    EXPECT_EQ(m_map.Load(), 0);
    ASSERT_EQ(m_recorder.messages.size(), 1u);
    EXPECT_EQ(m_recorder.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(m_recorder.messages[0].text.Find("Failure on "), 0);
}

} // namespace
