/*
 * Checks single text styles, the table that holds them and their stored forms. StyleRecord and
 * ArrayStream build the expected or damaged bytes by hand, while the StreamOf overloads produce
 * what the classes write. A record carries its name inside a table but not in a .tst file, where
 * the file name supplies it. Table names are unique without regard to letter case, and reading a
 * table or a folder replaces the contents and makes sure of a Standard style. A refused read
 * leaves the style or table as it was.
 */
#include "drawing/styles/TextStyle.h"
#include "drawing/styles/TextStyleArray.h"

#include "support/ResourceTestBytes.h"

#include "platform/MemFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// One stored record, field by field.
ByteBuilder& StyleRecord(ByteBuilder& b, const std::string& face, uint8_t fontStyle, float height, uint8_t backwards,
                         uint8_t upsideDown, float width, float oblique, const std::string* name,
                         const std::string& version = "v1.00")
{
    // The name comes last and is optional: a null pointer leaves it out entirely, without even a
    // zero length. Each record has its own version, separate from that of a table around it.
    b.Text(version).Text(face).U8(fontStyle).F32(height).U8(backwards).U8(upsideDown).F32(width).F32(oblique);
    if (name)
        b.Text(*name);
    return b;
}

std::vector<uint8_t> StreamOf(const CTextStyle& style, bool withName)
{
    CMemFile file;
    style.Write(file, withName);
    return file.Data();
}

std::vector<uint8_t> StreamOf(const CTextStyleArray& styles)
{
    CMemFile file;
    styles.Write(file);
    return file.Data();
}

CTextStyle Notes()
{
    // Nearly every field differs from a new style, so a read that wrongly resets or overwrites one
    // is noticed. Only the upside-down flag keeps its default.
    CTextStyle style;
    style.m_name = "Notes";
    style.m_face = "Courier New";
    style.m_fontStyle = kFontBoldItalic;
    style.m_height = 2.5f;
    style.m_backwards = 1;
    style.m_widthFactor = 0.8f;
    style.m_obliqueAngle = 0.25f;
    return style;
}

TEST(TextStyleRecord, DefaultsAndUnitFactor)
{
    const CTextStyle style;
    EXPECT_EQ(style.m_name, CString());
    EXPECT_EQ(style.m_face, CString("Arial"));
    EXPECT_FLOAT_EQ(style.m_height, 5.0f);
    EXPECT_FLOAT_EQ(style.m_widthFactor, 1.0f);
    // The factor divides the default height, so 25.4 gives 5 / 25.4, about 0.197.
    EXPECT_FLOAT_EQ(CTextStyle(25.4).m_height, float(5.0 / 25.4));
    EXPECT_FLOAT_EQ(CTextStyle(1.0).m_height, 5.0f);
    // Zero would divide by zero and a negative factor would give a negative height, so both fall
    // back to the plain 5.
    for (const double notAFactor : {0.0, -25.4})
        EXPECT_FLOAT_EQ(CTextStyle(notAFactor).m_height, 5.0f) << notAFactor;
}

TEST(TextStyleRecord, EngravingFaces)
{
    // The face must begin with the exact prefix, including the # and the letter case. Nothing
    // needs to follow the #, but text before the prefix makes it an ordinary font. The result
    // tells the two prefixes apart as 1 and 2.
    const struct {
        const char* face;
        int kind;
    } cases[] = {
        {"Graviel_Engrave#Roman", 1}, {"Engr#Script", 2}, {"Graviel_Engrave#", 1}, {"My Graviel_Engrave#Roman", 0},
        {"engr#Script", 0},           {"ENGR#Script", 0}, {"Arial", 0},            {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        EXPECT_EQ(IsEngravingFont(c.face), c.kind);
        CTextStyle style;
        style.m_face = c.face;
        EXPECT_EQ(style.IsEngraving(), c.kind);
    }
    // A null face is accepted and counts as an ordinary font.
    EXPECT_EQ(IsEngravingFont(nullptr), 0);
}

TEST(TextStyleRecord, EqualityRules)
{
    CTextStyle a;
    CTextStyle b;
    // Height 0 means that no height is fixed, so it matches the 5 of the other style. Two heights
    // that are both set must agree, as the 5.1 below shows.
    b.m_height = 0.0f;
    EXPECT_EQ(a.IsEqual(b), 1) << "a style without height fixes none";
    b.m_height = 5.1f;
    EXPECT_EQ(a.IsEqual(b), 0);
    // Copying the first style back before each change leaves just one field different, so each
    // result has a single cause.
    b = a;
    // Floats near 1 are about 1.2e-7 apart, so this sum is a distinct value some eight steps away,
    // and even that counts as different.
    b.m_widthFactor = 1.0f + 1e-6f;
    EXPECT_EQ(a.IsEqual(b), 0);
    b = a;
    b.m_face = "arial";
    EXPECT_EQ(a.IsEqual(b), 0) << "faces compare byte for byte";
    b = a;
    b.m_upsideDown = 1;
    EXPECT_EQ(a.IsEqual(b), 0);
    EXPECT_EQ(Notes().IsEqual(Notes()), 1);
}

TEST(TextStyleRecord, SingleFlipped)
{
    CTextStyle style;
    EXPECT_EQ(style.IsSingleFlipped(), 0);
    style.m_upsideDown = 1;
    EXPECT_EQ(style.IsSingleFlipped(), 1);
    // Any value other than zero counts as set. With 2 and 1 both flips are on and cancel out,
    // although the two numbers are unequal.
    style.m_backwards = 2;
    EXPECT_EQ(style.IsSingleFlipped(), 0);
    style.m_upsideDown = 0;
    EXPECT_EQ(style.IsSingleFlipped(), 1);
}

class TextStyleFile : public ResourceFileTest {};

TEST_F(TextStyleFile, DefaultRecordIs33HandBuiltBytes)
{
    ByteBuilder b;
    StyleRecord(b, "Arial", 0, 5.0f, 0, 0, 1.0f, 0.0f, nullptr);
    // 9 bytes of version, 9 of face, 1 of font style, 4 of height, 2 of flags and 4 each for width
    // and oblique angle make 33.
    EXPECT_EQ(b.bytes.size(), 33u);
    EXPECT_EQ(StreamOf(CTextStyle(), false), b.bytes);
    const std::string name = "Notes";
    ByteBuilder named;
    StyleRecord(named, "Courier New", 3, 2.5f, 1, 0, 0.8f, 0.25f, &name);
    EXPECT_EQ(StreamOf(Notes(), true), named.bytes);
}

TEST_F(TextStyleFile, TstFileTakesItsNameFromTheFile)
{
    WriteBytes("Titles.tst", StreamOf(Notes(), false));
    CTextStyle style;
    ASSERT_EQ(style.ReadFile(PathOf("Titles.tst").c_str()), 1);
    EXPECT_EQ(style.m_name, CString("Titles"));
    EXPECT_EQ(style.m_face, CString("Courier New"));
    EXPECT_FLOAT_EQ(style.m_obliqueAngle, 0.25f);
    // Both streams leave the name out, so they match although one style is now called Titles and
    // the other Notes.
    EXPECT_EQ(StreamOf(style, false), StreamOf(Notes(), false));
}

TEST_F(TextStyleFile, FacesAreWindows1252OnDisk)
{
    CTextStyle style;
    style.m_face = "Caf\xC3\xA9";   // UTF-8 "Café"
    const std::vector<uint8_t> bytes = StreamOf(style, false);
    ByteBuilder b;
    // In memory the accented letter takes two bytes, on disk one, so the stored length is 4 and
    // not 5. Writing the length of the UTF-8 text would shift every later field.
    StyleRecord(b, "Caf\xE9", 0, 5.0f, 0, 0, 1.0f, 0.0f, nullptr);
    EXPECT_EQ(bytes, b.bytes);
    CMemFile file(bytes);
    CTextStyle read;
    ASSERT_EQ(read.Read(file, false), 1);
    EXPECT_EQ(read.m_face, style.m_face);
}

TEST_F(TextStyleFile, RefusedRecordsChangeNothing)
{
    ByteBuilder newer;
    StyleRecord(newer, "Arial", 0, 5.0f, 0, 0, 1.0f, 0.0f, nullptr, "v1.01");
    ByteBuilder nan;
    // This record and the infinite one have the right length and layout, so only a check of the
    // values can refuse them.
    StyleRecord(nan, "Arial", 0, std::numeric_limits<float>::quiet_NaN(), 0, 0, 1.0f, 0.0f, nullptr);
    ByteBuilder infinite;
    StyleRecord(infinite, "Arial", 0, 5.0f, 0, 0, std::numeric_limits<float>::infinity(), 0.0f, nullptr);
    ByteBuilder faceTooLong;
    // The length claims 1000 characters and a single one follows, so it has to be compared with
    // the bytes left.
    faceTooLong.Text("v1.00").I32(1000).U8('A');
    ByteBuilder good;
    StyleRecord(good, "Arial", 0, 5.0f, 0, 0, 1.0f, 0.0f, nullptr);
    // The missing byte belongs to the oblique angle, the last field, so all the others have been
    // read by the time the damage shows.
    const std::vector<uint8_t> truncated(good.bytes.begin(), good.bytes.end() - 1);

    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"newer version", newer.bytes, "invalid format version"},
        {"height not a number", nan.bytes, "damaged"},
        {"infinite width factor", infinite.bytes, "damaged"},
        {"face longer than the file", faceTooLong.bytes, "damaged"},
        {"truncated", truncated, "damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reporter.messages.clear();
        CMemFile file(c.bytes);
        // Starting from a style unlike the default means that a reset to defaults would be caught
        // as well as a partial read.
        CTextStyle style = Notes();
        EXPECT_EQ(style.Read(file, false), 0);
        EXPECT_EQ(style.IsEqual(Notes()), 1);
        // The font style is compared separately, since the equality tests do not establish that
        // IsEqual looks at it.
        EXPECT_EQ(style.m_fontStyle, Notes().m_fontStyle);
        ASSERT_EQ(reporter.messages.size(), 1u);
        EXPECT_NE(reporter.messages[0].text.Find(c.message), -1);
    }
}

TEST_F(TextStyleFile, MissingTstFileIsReported)
{
    CTextStyle style = Notes();
    EXPECT_EQ(style.ReadFile(PathOf("none.tst").c_str()), 0);
    // The name is taken from the path only once the read succeeds, so a failed one does not rename
    // the style.
    EXPECT_EQ(style.m_name, CString("Notes"));
    EXPECT_EQ(reporter.messages.size(), 1u);
}

// The array stream of the given records (each with its name).
std::vector<uint8_t> ArrayStream(const std::vector<std::string>& names, const std::string& version = "v1.00")
{
    ByteBuilder b;
    // The count is a 4-byte number at offset 9, which the tests below rely on when they patch it.
    b.Text(version).I32(int32_t(names.size()));
    for (const std::string& name : names)
        StyleRecord(b, "Arial", 0, 5.0f, 0, 0, 1.0f, 0.0f, &name);
    return b.bytes;
}

// Names are listed in table order, so the comparisons check positions as well as contents.
std::vector<std::string> NamesOf(const CTextStyleArray& styles)
{
    std::vector<std::string> names;
    for (int i = 0; i < styles.GetSize(); ++i)
        names.push_back(styles.GetAt(i)->m_name.str());
    return names;
}

using Names = std::vector<std::string>;

TEST(TextStyleTable, NewTableHoldsStandard)
{
    CTextStyleArray styles;
    EXPECT_EQ(NamesOf(styles), Names{"Standard"});
    EXPECT_EQ(styles.Lookup("STANDARD"), 0);
    // AddStyle returns the new index, or -1 when the name is taken.
    EXPECT_EQ(styles.AddStyle(Notes()), 1);
    EXPECT_EQ(styles.AddStyle(Notes()), -1);
    CTextStyle loud = Notes();
    loud.m_name = "NOTES";
    EXPECT_EQ(styles.AddStyle(loud), -1) << "names compare without letter case";
    CTextStyle unnamed;
    // A style without a name does get a slot, yet its index does not count as valid. Being below
    // the size is therefore not enough to make an index usable.
    EXPECT_EQ(styles.AddStyle(unnamed), 2);
    EXPECT_EQ(styles.IsValidIndex(2), 0);
    EXPECT_EQ(styles.IsValidIndex(1), 1);
    EXPECT_EQ(styles.IsValidIndex(3), 0);
    EXPECT_EQ(styles.Lookup(""), -1);
    EXPECT_EQ(styles.FindByName("notes"), styles.GetAt(1));
    EXPECT_EQ(styles.FindByName("missing"), nullptr);
}

TEST(TextStyleTable, MakeNameUniqueCountsUp)
{
    CTextStyleArray styles;
    CTextStyle style = Notes();
    styles.AddStyle(style);
    style.m_name = "Notes_1";
    styles.AddStyle(style);
    style.m_name = "notes";
    // Both "notes" and "notes_1" are taken when letter case is ignored, so the count goes on to 2.
    // The style keeps its own spelling and is not added to the table.
    styles.MakeNameUnique(style);
    EXPECT_EQ(style.m_name, CString("notes_2"));
    style.m_name = "Fresh";
    styles.MakeNameUnique(style);
    EXPECT_EQ(style.m_name, CString("Fresh"));
}

class TextStyleTableStream : public ResourceFileTest {};

TEST_F(TextStyleTableStream, DuplicatesAreRenamedAndStandardAdded)
{
    CMemFile file(ArrayStream({"Notes", "Notes", "notes", "Titles"}));
    CTextStyleArray styles;
    ASSERT_EQ(styles.Read(file), 1);
    // Each name is checked against those already read: the second gets _1, and the third finds
    // that taken too and gets _2. Standard comes last because the stream has none; the one the new
    // table began with has been replaced.
    EXPECT_EQ(NamesOf(styles), (Names{"Notes", "Notes_1", "notes_2", "Titles", "Standard"}));
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(TextStyleTableStream, StoredStandardIsNotDoubled)
{
    CMemFile file(ArrayStream({"Titles", "standard"}));
    CTextStyleArray styles;
    ASSERT_EQ(styles.Read(file), 1);
    // The lower-case spelling satisfies the need for a Standard style and is kept as stored.
    EXPECT_EQ(NamesOf(styles), (Names{"Titles", "standard"}));
}

TEST_F(TextStyleTableStream, RoundTripIsByteExact)
{
    CTextStyleArray styles;
    styles.AddStyle(Notes());
    const std::vector<uint8_t> bytes = StreamOf(styles);
    ByteBuilder b;
    b.Text("v1.00").I32(2);
    const std::string standard = "Standard";
    const std::string notes = "Notes";
    StyleRecord(b, "Arial", 0, 5.0f, 0, 0, 1.0f, 0.0f, &standard);
    StyleRecord(b, "Courier New", 3, 2.5f, 1, 0, 0.8f, 0.25f, &notes);
    EXPECT_EQ(bytes, b.bytes);
    CMemFile file(bytes);
    CTextStyleArray read;
    // The table being read already holds a Standard, so equal bytes also show that the stored one
    // replaces it without being renamed.
    ASSERT_EQ(read.Read(file), 1);
    EXPECT_EQ(StreamOf(read), bytes);
}

TEST_F(TextStyleTableStream, RefusedStreamsChangeNothing)
{
    std::vector<uint8_t> newerRecord = ArrayStream({"Notes"});
    {
        ByteBuilder b;
        const std::string name = "Later";
        StyleRecord(b, "Arial", 0, 5.0f, 0, 0, 1.0f, 0.0f, &name, "v2.00");
        newerRecord.insert(newerRecord.end(), b.bytes.begin(), b.bytes.end());
        // The appended record is only reached if the count says 2. The first record is then read
        // successfully before the second is refused, and it must not stay in the table.
        newerRecord[9] = 2;   // count
    }
    ByteBuilder huge;
    huge.Text("v1.00").I32(1000000);
    const std::vector<uint8_t> good = ArrayStream({"Notes", "Titles"});

    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"newer table", ArrayStream({"Notes"}, "v1.01"), "invalid format version"},
        {"newer record", newerRecord, "invalid format version"},
        {"count beyond the bytes left", huge.bytes, "damaged"},
        {"second record truncated", {good.begin(), good.end() - 3}, "damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reporter.messages.clear();
        CMemFile file(c.bytes);
        CTextStyleArray styles;
        // Notes is also in several of the streams, so a partial merge would show up as an extra or
        // renamed entry.
        styles.AddStyle(Notes());
        EXPECT_EQ(styles.Read(file), 0);
        EXPECT_EQ(NamesOf(styles), (Names{"Standard", "Notes"}));
        EXPECT_EQ(styles.Lookup("Notes"), 1);
        ASSERT_EQ(reporter.messages.size(), 1u);
        EXPECT_NE(reporter.messages[0].text.Find(c.message), -1);
    }
}

TEST_F(TextStyleTableStream, LoadFolderReadsEveryTstFile)
{
    WriteBytes("Titles.tst", StreamOf(Notes(), false));
    // The extension counts in either letter case. Where the disk keeps this file and the next one
    // apart, their names still clash in the table, and one style results without a message.
    WriteBytes("Labels.TST", StreamOf(CTextStyle(), false));
    WriteBytes("labels.tst", StreamOf(Notes(), false));
    WriteBytes("Broken.tst", {1, 2, 3});
    // The table held a Notes before loading and this file has another extension, so Notes must be
    // missing from the result on both counts.
    WriteBytes("Notes.txt", StreamOf(Notes(), false));
    // A folder whose name ends in .tst is passed over and not reported as a broken file.
    std::filesystem::create_directory(folder / "Sub.tst");
    CTextStyleArray styles;
    styles.AddStyle(Notes());
    // One unreadable file does not fail the load: the result is still true and the other styles
    // arrive. The path may end in a slash.
    ASSERT_TRUE(styles.LoadFolder((folder.string() + "/").c_str()));
    EXPECT_EQ(NamesOf(styles), (Names{"Labels", "Titles", "Standard"}));
    EXPECT_EQ(styles.FindByName("Titles")->m_face, CString("Courier New"));
    EXPECT_EQ(reporter.messages.size(), 1u) << "the broken file is reported and skipped";
}

TEST_F(TextStyleTableStream, LoadFolderKeepsAStoredStandard)
{
    CTextStyle standard = Notes();
    WriteBytes("Standard.tst", StreamOf(standard, false));
    CTextStyleArray styles;
    ASSERT_TRUE(styles.LoadFolder(folder.c_str()));
    EXPECT_EQ(NamesOf(styles), Names{"Standard"});
    // The built-in Standard uses Arial, so this face proves that the style came from the file.
    EXPECT_EQ(styles.GetAt(0)->m_face, CString("Courier New"));
}

TEST_F(TextStyleTableStream, MissingFolderChangesNothing)
{
    CTextStyleArray styles;
    styles.AddStyle(Notes());
    // Unlike a folder that exists, one that cannot be found does not clear the styles held.
    EXPECT_FALSE(styles.LoadFolder(PathOf("none").c_str()));
    EXPECT_FALSE(styles.LoadFolder(""));
    EXPECT_EQ(NamesOf(styles), (Names{"Standard", "Notes"}));
}

} // namespace
