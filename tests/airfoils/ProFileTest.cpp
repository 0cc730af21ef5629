/*
 * Writes airfoils to .pro files, checks the bytes at fixed offsets and reads them back, then feeds
 * the reader damaged files. A version 2 file is a signature, a note with its length in front, four
 * measures, and for each surface a count followed by x, y pairs. The airfoil's name is not in the
 * file but comes from the file name. A signature the reader does not know is refused without a
 * message so that the other version's reader can be tried, while damage behind a good signature is
 * reported once and leaves the airfoil as it was.
 */
#include "airfoils/Profilo.h"
#include "platform/Reporter.h"

#include "AirfoilFixtures.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

// At x = 50 the surfaces stand at 6 and -4, which gives a thickness of 10 and a camber of 1, both
// at 50. The three-letter note fixes the offsets used in the tests.
CProfilo Foil()
{
    CProfilo p = MakeAirfoil({{0, 0}, {50, 6}, {100, 0}}, {{0, 0}, {50, -4}, {100, 0}});
    p.m_name = "Foil";
    p.m_note = "abc";
    return p;
}

// Copied byte by byte because the offsets, such as 17, are not aligned for a double. The caller
// must see to it that eight bytes follow.
double DoubleAt(const std::string& bytes, size_t at)
{
    double v = 0.0;
    std::memcpy(&v, bytes.data() + at, sizeof v);
    return v;
}

int32_t IntAt(const std::string& bytes, size_t at)
{
    int32_t v = 0;
    std::memcpy(&v, bytes.data() + at, sizeof v);
    return v;
}

// The length is given because the bytes may contain zeros, which would end a plain C string early.
std::string Int32(uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

class ProFile : public ::testing::Test {
protected:
    std::string Put(const std::string& name, const std::string& bytes)
    {
        const std::string path = m_folder / name;
        WriteBytes(path, bytes);
        return path;
    }
    // Takes the airfoil by value, so whatever writing sets in it does not reach the caller's
    // object.
    std::string Written(CProfilo p, const std::string& name = "Foil.pro")
    {
        const std::string path = m_folder / name;
        EXPECT_TRUE(p.WriteProFile(path.c_str()));
        return ReadBytes(path);
    }

    TestFolder m_folder;
    CRecordingReporter m_reporter;
    // Declared after the reporter it refers to: members are built in this order and destroyed in
    // reverse, so the reporter outlives the scope.
    CScopedReporter m_scope{m_reporter};
};

} // namespace

TEST_F(ProFile, WritesTheSecondVersionLayout)
{
    CProfilo p = Foil();
    const std::string bytes = Written(p);
    // 13 bytes of signature, 4 of note and 32 of measures reach offset 49; a count of 4 and three
    // points of 16 reach 101; the lower surface takes 52 more, which makes 153.
    ASSERT_EQ(bytes.size(), 153u);
    EXPECT_EQ(bytes.substr(0, 13), "Curvane v.2.0");
    // The literal is split after the length byte because a, b and c are hex digits and would be
    // read as part of the escape.
    EXPECT_EQ(bytes.substr(13, 4), std::string("\x03" "abc"));
    EXPECT_NEAR(DoubleAt(bytes, 17), 10.0, 1e-9);
    EXPECT_NEAR(DoubleAt(bytes, 25), 50.0, 1e-9);
    EXPECT_NEAR(DoubleAt(bytes, 33), 1.0, 1e-9);
    EXPECT_EQ(IntAt(bytes, 49), 3);
    // Skips the first point and the second one's x, to land on the 6 of the upper surface.
    EXPECT_DOUBLE_EQ(DoubleAt(bytes, 53 + 16 + 8), 6.0);
    EXPECT_EQ(IntAt(bytes, 101), 3);
    EXPECT_TRUE(m_reporter.messages.empty());
}

TEST_F(ProFile, ReadsBackWhatItWrote)
{
    CProfilo p = Foil();
    Written(p);
    // Written worked on a copy, so the measures to compare with are computed here.
    p.ComputeThicknessCamber();
    CProfilo back;
    back.m_id = 12;
    ASSERT_TRUE(back.ReadProFileV2((m_folder / "Foil.pro").c_str(), false, false));
    // An airfoil read from a file is no library row, so an id left from earlier must not survive;
    // a later save could otherwise hit row 12.
    EXPECT_EQ(back.m_id, -1);
    EXPECT_EQ(back.m_name, "Foil");
    EXPECT_EQ(back.m_note, "abc");
    EXPECT_EQ(back.m_version, "Curvane v.2.0");
    EXPECT_DOUBLE_EQ(back.m_maxThickness, p.m_maxThickness);
    EXPECT_DOUBLE_EQ(back.m_maxCamberPos, p.m_maxCamberPos);
    EXPECT_EQ(Points(back.m_upper), Points(p.m_upper));
    EXPECT_EQ(Points(back.m_lower), Points(p.m_lower));
    EXPECT_TRUE(m_reporter.messages.empty());
}

TEST_F(ProFile, TheOtherVersionIsRefusedSilently)
{
    std::string v1 = Written(Foil());
    v1.replace(0, 13, "Curvane v.1.0");
    // The older layout has no measures: the 32 bytes after the signature and the four-byte note go
    // out.
    v1.erase(17, 32);
    const std::string path = Put("Old.pro", v1);
    CProfilo p = Foil();
    p.m_name = "Mine";
    EXPECT_FALSE(p.ReadProFileV2(path.c_str(), false, false));
    EXPECT_TRUE(m_reporter.messages.empty());
    // The silent refusal must leave the airfoil untouched, since the same object then goes to the
    // other reader.
    EXPECT_EQ(p.m_name, "Mine");
    ASSERT_TRUE(p.ReadProFileV1(path.c_str(), false, false));
    EXPECT_EQ(p.m_name, "Old");
    EXPECT_EQ(p.m_version, "Curvane v.1.0");
    EXPECT_EQ(p.m_upper.GetSize(), 3);
}

TEST_F(ProFile, TheHeaderAloneLeavesTheSurfaces)
{
    const std::string path = Put("Head.pro", Written(Foil()));
    // Surfaces unlike those in the file show that reading only the header takes the note and stops
    // before the points.
    CProfilo p = MakeAirfoil({{1, 1}}, {{2, 2}});
    ASSERT_TRUE(p.ReadProFileV2(path.c_str(), true, false));
    EXPECT_EQ(p.m_note, "abc");
    EXPECT_EQ(Points(p.m_upper), (std::vector<XY>{{1, 1}}));
}

TEST_F(ProFile, NotesAreWindows1252InTheFileAndLongOnesTakeTheLongerLength)
{
    CProfilo p = Foil();
    p.m_note = "caf\xc3\xa9";   // UTF-8 e acute
    std::string bytes = Written(p);
    // The length counts bytes as stored: the accented letter takes two in UTF-8 but one in the
    // file, so it is 4 and not 5.
    EXPECT_EQ(bytes.substr(13, 5), std::string("\x04" "caf\xe9"));
    CProfilo back;
    ASSERT_TRUE(back.ReadProFileV2((m_folder / "Foil.pro").c_str(), false, false));
    EXPECT_EQ(back.m_note, "caf\xc3\xa9");

    // The lengths lie on both sides of each change of prefix: one byte up to 254, three up to
    // 65533, seven beyond. A note of 255 gives 153 - 4 + 3 + 255 = 407 bytes.
    for (const size_t length : {254u, 255u, 65533u, 65534u, 70000u}) {
        p.m_note = std::string(length, 'n');
        bytes = Written(p);
        CProfilo again;
        ASSERT_TRUE(again.ReadProFileV2((m_folder / "Foil.pro").c_str(), false, false)) << length;
        EXPECT_EQ(again.m_note.GetLength(), static_cast<int>(length));
        const size_t prefix = length < 255 ? 1 : length < 65534 ? 3 : 7;
        EXPECT_EQ(bytes.size(), 153u - 4 + prefix + length) << length;
    }
}

TEST_F(ProFile, LongFileNamesAreCutToFiftyCharacters)
{
    // Fifty-one characters, the last ones two bytes each.
    const std::string name = std::string(45, 'a') + "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9";
    const std::string path = Put(name + ".pro", Written(Foil()));
    CProfilo p;
    ASSERT_TRUE(p.ReadProFileV2(path.c_str(), false, false));
    // The cut counts characters, not bytes: 50 characters are 55 bytes here, and a cut at byte 50
    // would split the third accented letter.
    EXPECT_EQ(p.m_name, std::string(45, 'a') + "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9");
}

TEST_F(ProFile, CutOrDamagedFilesAreRefusedWithOneMessageAndChangeNothing)
{
    const std::string good = Written(Foil());
    std::vector<std::string> damaged;
    // Every cut from the bare signature up to one byte short of the whole file, 140 files in all.
    for (size_t length = 13; length < good.size(); ++length)
        damaged.push_back(good.substr(0, length));
    // Counts for the upper surface that are negative when read as signed, or ask for 16000 bytes
    // from a file of 153. They must be refused before memory is set aside or points are read.
    for (const uint32_t count : {0x80000000u, 0xFFFFFFFFu, 1000u}) {
        std::string bad = good;
        bad.replace(49, 4, Int32(count));
        damaged.push_back(bad);
    }
    std::string longNote = good.substr(0, 13) + std::string("\xff\xff\xff") + Int32(0xFFFFFFFFu) + good.substr(17);
    damaged.push_back(longNote);
    damaged.push_back(good.substr(0, 13) + std::string("\xff\xfe\xff") + good.substr(17));
    std::string nan = good;
    const double quiet = std::numeric_limits<double>::quiet_NaN();
    nan.replace(53, 8, std::string(reinterpret_cast<const char*>(&quiet), 8));
    damaged.push_back(nan);
    std::string huge = good;
    // Finite, so a test for NaN and infinity alone would let it through.
    const double far = 1e300;
    huge.replace(61, 8, std::string(reinterpret_cast<const char*>(&far), 8));
    damaged.push_back(huge);

    for (size_t i = 0; i < damaged.size(); ++i) {
        m_reporter.messages.clear();
        CProfilo p = MakeAirfoil({{1, 1}, {2, 2}}, {{3, 3}});
        p.m_note = "kept";
        EXPECT_FALSE(p.ReadProFileV2(Put("Bad.pro", damaged[i]).c_str(), false, true)) << i;
        EXPECT_EQ(m_reporter.messages.size(), 1u) << i;
        EXPECT_EQ(p.m_note, "kept") << i;
        EXPECT_EQ(Points(p.m_upper), (std::vector<XY>{{1, 1}, {2, 2}})) << i;
    }
    // With fewer than 13 bytes the signature is incomplete, so the file counts as another kind and
    // is refused without a message.
    for (size_t length = 0; length < 13; ++length) {
        m_reporter.messages.clear();
        CProfilo p;
        EXPECT_FALSE(p.ReadProFileV2(Put("Short.pro", good.substr(0, length)).c_str(), false, false));
        EXPECT_TRUE(m_reporter.messages.empty()) << length;
    }
}

TEST_F(ProFile, AnOwnedAirfoilNeverOverwrites)
{
    int owner = 0;
    const std::string path = Put("Taken.pro", "old");
    CProfilo p = Foil();
    // Any owner that is not null forbids replacing an existing file. The last check shows that the
    // same airfoil may still be written under a free name.
    p.m_owner = &owner;
    EXPECT_FALSE(p.WriteProFile(path.c_str()));
    EXPECT_EQ(ReadBytes(path), "old");
    ASSERT_EQ(m_reporter.messages.size(), 1u);
    EXPECT_EQ(m_reporter.messages[0].text, "Insert new airfoil name (an old airfoil has this name)");
    EXPECT_TRUE(p.WriteProFile((m_folder / "Free.pro").c_str()));
}

TEST_F(ProFile, FailedWritesAreReportedAndKeepTheOldFile)
{
    const std::string path = Put("Old.pro", "old");
    CProfilo p = Foil();
    // The bad value sits in the middle of the upper surface, yet the old file must keep its
    // contents, so a refusal cannot come after the file has been emptied.
    p.m_upper.GetAt(1)->y = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(p.WriteProFile(path.c_str()));
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(m_reporter.messages.size(), 1u);

    m_reporter.messages.clear();
    EXPECT_FALSE(Foil().WriteProFile((m_folder / "missing/Foil.pro").c_str()));
    EXPECT_EQ(m_reporter.messages.size(), 1u);
    // A file that cannot be opened is reported, unlike one with an unknown signature. The messages
    // add up, hence two.
    EXPECT_FALSE(CProfilo().ReadProFileV2((m_folder / "missing/Foil.pro").c_str(), false, false));
    EXPECT_EQ(m_reporter.messages.size(), 2u);
}
