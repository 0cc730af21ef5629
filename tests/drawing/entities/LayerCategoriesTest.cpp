/*
 * Checks which layers a category takes in, how new categories are named, and how lists of them are
 * stored in .lca files. A category matches when one of its rules does, and a rule matches when
 * each field that is set agrees with the layer; fields left at their start value accept anything.
 * DoorsStream spells out the stored form by hand, and StreamOf turns a list into bytes so that two
 * lists can be compared whole. Loading appends to a list, or changes nothing if the input is
 * refused.
 */
#include "drawing/entities/LayerCategories.h"
#include "drawing/entities/TLXLayer.h"

#include "support/ResourceTestBytes.h"

#include "platform/MemFile.h"

#include <gtest/gtest.h>

namespace {

TEST(MatchWildcard, StarsAndLetterCase)
{
    // The pattern must cover the whole text, so "Wal" does not match "Wall", and a question mark
    // is an ordinary character. "abcabd" with "*abd" needs a second try: the star first stops
    // before the leading "ab", fails on "c", and must move on to the later "abd".
    const struct {
        const char* text;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"", "*", true},           {"anything", "*", true},     {"Wall", "wall", true},
        {"Wall", "w*", true},      {"Wall", "*L", true},        {"Wall", "*al*", true},
        {"Wall", "W**l", true},    {"Wall", "Wal", false},      {"Wall", "x*", false},
        {"", "", true},            {"a", "", false},            {"abcabd", "*abd", true},
        {"abcabc", "a*c*c", true}, {"abcab", "a*c*c", false},   {"a?b", "a?b", true},
        {"axb", "a?b", false},     {"mississippi", "m*iss*ppi", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " ~ " + c.pattern);
        EXPECT_EQ(MatchWildcard(c.text, c.pattern), c.matches);
    }
}

// Gives the layer known values for the rules to hit or miss. No external file is set, so it counts
// as the drawing's own.
CTLXLayer Layer(int id, const char* name = "Walls")
{
    CTLXLayer layer(name);
    layer.m_id = id;
    layer.m_color = 3;
    layer.m_lineWeight = 35;
    layer.m_lineTypeName = "DASHED";
    return layer;
}

TEST(LayerCategoryRule, NewRuleMatchesEveryLayerFromEverySource)
{
    CLayerCategory category;
    category.m_rules.AddNew();
    // The empty name checks that a new rule's name pattern accepts even a layer without one.
    CTLXLayer xref = Layer(9, "");
    xref.m_externalFile = "/parts/other.vdw";
    for (int source : {kLayersOfDrawing, kLayersOfXRef, kLayersOfMultiFile}) {
        EXPECT_TRUE(category.Matches(Layer(1), source));
        EXPECT_TRUE(category.Matches(xref, source));
    }
}

// The opposite of a category with one new rule, which takes in every layer.
TEST(LayerCategoryRule, CategoryWithoutRulesMatchesNothing)
{
    const CLayerCategory category;
    EXPECT_FALSE(category.Matches(Layer(1), kLayersOfDrawing));
}

TEST(LayerCategoryRule, IdRanges)
{
    CLayerCategoryRule rule;
    rule.m_firstId = 5;
    // A last id of 0 leaves the range open upwards: 5 to 0 accepts 5 and 500 but not 4.
    rule.m_lastId = 0;
    EXPECT_FALSE(rule.Matches(Layer(4), 0));
    EXPECT_TRUE(rule.Matches(Layer(5), 0));
    EXPECT_TRUE(rule.Matches(Layer(500), 0));
    // A first id of 0 sets no lower limit, so even -7 is accepted, while 3 is the last id to pass.
    rule.m_firstId = 0;
    rule.m_lastId = 3;
    EXPECT_TRUE(rule.Matches(Layer(-7), 0));
    EXPECT_TRUE(rule.Matches(Layer(3), 0));
    EXPECT_FALSE(rule.Matches(Layer(4), 0));
}

TEST(LayerCategoryRule, EachSetFieldMustAgree)
{
    const CTLXLayer layer = Layer(1);
    // Each case sets one field and leaves the rest open, so the result hangs on that field alone.
    // Zero is a real value here, not "any": colour 0 refuses a layer of colour 3, and weight 0 one
    // of weight 35. An empty name pattern, on the other hand, accepts every name.
    const struct {
        const char* what;
        void (*set)(CLayerCategoryRule&);
        bool matches;
    } cases[] = {
        {"on 1", [](CLayerCategoryRule& r) { r.m_on = 1; }, true},
        {"on 0", [](CLayerCategoryRule& r) { r.m_on = 0; }, false},
        {"lock 0", [](CLayerCategoryRule& r) { r.m_lock = 0; }, true},
        {"lock 1", [](CLayerCategoryRule& r) { r.m_lock = 1; }, false},
        {"print 0", [](CLayerCategoryRule& r) { r.m_print = 0; }, false},
        {"colour 3", [](CLayerCategoryRule& r) { r.m_color = 3; }, true},
        {"colour 0", [](CLayerCategoryRule& r) { r.m_color = 0; }, false},
        {"weight 35", [](CLayerCategoryRule& r) { r.m_lineWeight = 35; }, true},
        {"weight 0", [](CLayerCategoryRule& r) { r.m_lineWeight = 0; }, false},
        {"name wal*", [](CLayerCategoryRule& r) { r.m_namePattern = "wal*"; }, true},
        {"name Doors", [](CLayerCategoryRule& r) { r.m_namePattern = "Doors"; }, false},
        {"empty name pattern", [](CLayerCategoryRule& r) { r.m_namePattern = ""; }, true},
        {"line type dash*", [](CLayerCategoryRule& r) { r.m_lineTypePattern = "dash*"; }, true},
        {"line type CONT*", [](CLayerCategoryRule& r) { r.m_lineTypePattern = "CONT*"; }, false},
        {"file type 0", [](CLayerCategoryRule& r) { r.m_fileType = 0; }, true},
        {"file type 1", [](CLayerCategoryRule& r) { r.m_fileType = 1; }, false},
        {"file pattern *.vdw", [](CLayerCategoryRule& r) { r.m_filePattern = "*.vdw"; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CLayerCategoryRule rule;
        c.set(rule);
        EXPECT_EQ(rule.Matches(layer, kLayersOfDrawing), c.matches);
    }
}

TEST(LayerCategoryRule, CurrentDrawingPatternRefusesReferencedLayers)
{
    CLayerCategoryRule rule;
    // This text, in any letter case, stands for the drawing's own layers and is not compared with
    // a path. Once the layer has an external file it is refused for both kinds of reference.
    rule.m_filePattern = "current DRAWING";
    CTLXLayer layer = Layer(2);
    EXPECT_TRUE(rule.Matches(layer, kLayersOfDrawing));
    layer.m_externalFile = "/parts/other.vdw";
    EXPECT_FALSE(rule.Matches(layer, kLayersOfXRef));
    EXPECT_FALSE(rule.Matches(layer, kLayersOfMultiFile));
    // Other patterns are matched against the full path, so the star has to cover "/parts/".
    rule.m_filePattern = "*OTHER.vdw";
    EXPECT_TRUE(rule.Matches(layer, kLayersOfXRef));
}

TEST(LayerCategoryRule, SecondRuleCanMatch)
{
    CLayerCategory category;
    // The layer is called "Walls", so the first rule fails and only the colour rule can match;
    // without it the category matches nothing.
    category.m_rules.AddNew()->m_namePattern = "Doors";
    category.m_rules.AddNew()->m_color = 3;
    EXPECT_TRUE(category.Matches(Layer(1), 0));
    category.m_rules.RemoveAt(1);
    EXPECT_FALSE(category.Matches(Layer(1), 0));
}

TEST(LayerCategoryList, UniqueNames)
{
    CLayerCategories categories;
    EXPECT_EQ(categories.AddNew()->m_name, CString("Category 1"));
    EXPECT_EQ(categories.AddNew()->m_name, CString("Category 2"));
    EXPECT_EQ(categories.AddNew()->m_name, CString("Category 3"));

    // The number is the list size plus one, not the next free one. With one entry "Category 2" is
    // tried, clashes with "category 2" as case is ignored, and gets a "~". With two entries
    // "Category 3" is free.
    CLayerCategories onlySecond;
    onlySecond.AddNew()->m_name = "category 2";
    EXPECT_EQ(onlySecond.AddNew()->m_name, CString("Category 2~"));
    EXPECT_EQ(onlySecond.AddNew()->m_name, CString("Category 3"));
    EXPECT_EQ(onlySecond.FindByName("CATEGORY 2~"), onlySecond.GetAt(1));
    EXPECT_EQ(onlySecond.FindByName("Category 9"), nullptr);

    // Two entries lead to "Category 3"; that name and "Category 3~" are both taken, so a second
    // "~" is added.
    CLayerCategories crowded;
    crowded.AddNew()->m_name = "Category 3";
    crowded.AddNew()->m_name = "Category 3~";
    EXPECT_EQ(crowded.AddNew()->m_name, CString("Category 3~~"));
}

// One category "Doors" (value 4) with one new rule, stored field by field.
ByteBuilder DoorsStream(const std::string& listVersion = "v1.00", const std::string& ruleVersion = "v1.00")
{
    ByteBuilder b;
    // Versions are nested: the list, the category, its rule list and the rule each start with
    // their own.
    b.Text(listVersion).I32(1);
    b.Text("v1.00").Text("Doors").I32(4);
    b.Text("v1.00").I32(1);
    // In a rule -1 and "*" mean no restriction, so these are the values that AddNew must give a
    // new rule.
    b.Text(ruleVersion).I32(-1).I32(-1).Text("*");
    for (int i = 0; i < 7; ++i)
        b.I32(-1);
    b.Text("*").I32(-1).Text("*").I32(-1);
    return b;
}

std::vector<uint8_t> StreamOf(const CLayerCategories& categories)
{
    CMemFile file;
    categories.Write(file);
    return file.Data();
}

class LayerCategoryFile : public ResourceFileTest {};

TEST_F(LayerCategoryFile, StreamMatchesHandBuiltBytes)
{
    CLayerCategories categories;
    CLayerCategory* doors = categories.AddNew();
    // Replaces the name that AddNew made up; the rule is left untouched so that its start values
    // are what gets compared.
    doors->m_name = "Doors";
    doors->m_value = 4;
    doors->m_rules.AddNew();
    EXPECT_EQ(StreamOf(categories), DoorsStream().bytes);
}

TEST_F(LayerCategoryFile, RoundTripThroughAnLcaFile)
{
    CLayerCategories categories;
    CLayerCategory* category = categories.AddNew();
    CLayerCategoryRule* rule = category->m_rules.AddNew();
    rule->m_firstId = 3;
    rule->m_lastId = 9;
    // A two-byte UTF-8 letter, which must come back unchanged.
    rule->m_namePattern = "W\xC3\xA4nde*";
    rule->m_print = 0;
    rule->m_color = 250;
    // An empty pattern must stay empty and not turn into "*".
    rule->m_lineTypePattern = "";
    rule->m_lineWeight = 50;
    rule->m_filePattern = "Current drawing";
    rule->m_fileType = 2;
    // A rule with start values, then a category without rules, so an empty rule list goes through
    // the file as well.
    category->m_rules.AddNew();
    categories.AddNew();
    ASSERT_TRUE(categories.SaveFile(PathOf("layers.lca").c_str()));

    CLayerCategories read;
    ASSERT_TRUE(read.LoadFile(PathOf("layers.lca").c_str()));
    EXPECT_EQ(StreamOf(read), StreamOf(categories));
    ASSERT_EQ(read.GetSize(), 2);
    EXPECT_EQ(read.GetAt(0)->m_rules.GetAt(0)->m_namePattern, CString("W\xC3\xA4nde*"));
    EXPECT_EQ(read.GetAt(1)->m_rules.GetSize(), 0);
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(LayerCategoryFile, LoadingAppends)
{
    WriteBytes("doors.lca", DoorsStream().bytes);
    CLayerCategories categories;
    // Two categories are there first, so the loaded one must land at index 2 with the name and
    // value from the file.
    categories.AddNew();
    categories.AddNew();
    ASSERT_TRUE(categories.LoadFile(PathOf("doors.lca").c_str()));
    ASSERT_EQ(categories.GetSize(), 3);
    EXPECT_EQ(categories.GetAt(2)->m_name, CString("Doors"));
    EXPECT_EQ(categories.GetAt(2)->m_value, 4);
    EXPECT_TRUE(categories.GetAt(2)->Matches(CTLXLayer("any"), kLayersOfXRef));
}

TEST_F(LayerCategoryFile, RefusedStreamsAppendNothing)
{
    const std::vector<uint8_t> good = DoorsStream().bytes;
    // Counts of 1,000,000 with nothing after them, once for categories and once for rules.
    ByteBuilder huge;
    huge.Text("v1.00").I32(1000000);
    ByteBuilder hugeRules;
    hugeRules.Text("v1.00").I32(1).Text("v1.00").Text("Doors").I32(4).Text("v1.00").I32(1000000);
    ByteBuilder longName;
    // 0x7FFFFFFF stands where the length of the name belongs, with only 12 bytes behind it.
    longName.Text("v1.00").I32(1).Text("v1.00").I32(0x7FFFFFFF).I32(0).I32(0).I32(0);

    // A newer version, in the list or deep inside in a rule, gets a different message from bytes
    // that run out or cannot be right. The truncated case lacks just the last byte of the final
    // number.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"newer list", DoorsStream("v1.01").bytes, "invalid format version"},
        {"newer rule", DoorsStream("v1.00", "v1.10").bytes, "invalid format version"},
        {"category count beyond the bytes left", huge.bytes, "damaged"},
        {"rule count beyond the bytes left", hugeRules.bytes, "damaged"},
        {"name longer than the file", longName.bytes, "damaged"},
        {"truncated", {good.begin(), good.end() - 1}, "damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reporter.messages.clear();
        WriteBytes("bad.lca", c.bytes);
        CLayerCategories categories;
        // The list starts with content, so both a partly appended category and a cleared list
        // would show up in the comparison.
        categories.AddNew()->m_rules.AddNew();
        const std::vector<uint8_t> before = StreamOf(categories);
        EXPECT_FALSE(categories.LoadFile(PathOf("bad.lca").c_str()));
        EXPECT_EQ(StreamOf(categories), before);
        ASSERT_EQ(reporter.messages.size(), 1u);
        EXPECT_NE(reporter.messages[0].text.Find(c.message), -1);
    }
}

TEST_F(LayerCategoryFile, MissingFileIsReported)
{
    CLayerCategories categories;
    EXPECT_FALSE(categories.LoadFile(PathOf("none.lca").c_str()));
    EXPECT_EQ(reporter.messages.size(), 1u);
    // The folder "no" does not exist, so saving fails. Messages add up over both calls: one for
    // the load, one for the save.
    EXPECT_FALSE(categories.SaveFile(PathOf("no/folder.lca").c_str()));
    EXPECT_EQ(reporter.messages.size(), 2u);
}

} // namespace
