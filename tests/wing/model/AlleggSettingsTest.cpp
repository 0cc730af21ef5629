/*
 * Checks the settings that place lightening holes in a wing rib: how they are stored, how the web
 * thickness follows the height, and how the holes are laid out. The layout runs in steps:
 * m_BlockedSpans are merged into m_MergedSpans, ComputeHoleSpans leaves the gaps in m_FreeSpans,
 * and BuildHoles turns these into m_Shapes. Several tests enter this chain halfway by filling one
 * list themselves. The least hole area comes from the global g_WingOptions, so the test that
 * changes it has to put it back.
 */
#include "wing/model/AlleggSettings.h"
#include "wing/model/RibFixture.h"

#include "drawing/entities/CurveSmartShapeData.h"
#include "drawing/entities/TLXCurve.h"

#include "core/BoundingBox.h"
#include "core/IniFile.h"
#include "core/ProgramOptions.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr const char* kSection = "A_Centina_#0";

// A span as plain numbers, so that expected lists can be written as literals.
struct SpanValue
{
    double from;
    double to;
};

// The spans are held as points: x is where a span starts and y where it ends, both along the rib.
std::vector<SpanValue> Spans(const CPointArray& spans)
{
    std::vector<SpanValue> out;
    for (int i = 0; i < spans.GetSize(); ++i)
        out.push_back({spans.GetAt(i)->x, spans.GetAt(i)->y});
    return out;
}

void ExpectSpans(const CPointArray& spans, const std::vector<SpanValue>& expected)
{
    const std::vector<SpanValue> got = Spans(spans);
    // A different count ends the helper here, so the loop cannot read past the shorter list. The
    // calling test still goes on.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].from, expected[i].from, 1e-9) << i;
        EXPECT_NEAR(got[i].to, expected[i].to, 1e-9) << i;
    }
}

TEST(AlleggSettingsStore, WritesTheSevenKeysInOrderAndReadsThemBack)
{
    CIniFile ini("settings.ini", 1);
    CAlleggSettings written;
    // Each of the seven values differs from its default (0, 0, 1, 5.0, 0.05, 1, 1.0), so a key
    // that was not written or not read would show up as the default.
    written.m_AUTO = 1;
    written.m_ModoWeb = 6;
    written.m_THICKNESS_PERC = 0;
    written.m_ThicknessMM = 4.5;
    written.m_ThicknessPerc = 0.2;
    written.m_SPLITS_LONG = 0;
    written.m_SplitLongFactor = 1.5;
    written.Write(ini, kSection, "RibAlleggs");
    EXPECT_EQ(ini.GetInt(kSection, "RibAlleggs_NumItems", -1), -1) << "automatic: no shapes";

    CAlleggSettings read;
    read.Read(ini, kSection, "RibAlleggs");
    EXPECT_EQ(read.m_AUTO, 1);
    EXPECT_EQ(read.m_ModoWeb, 6) << "the web pattern comes back";
    EXPECT_EQ(read.m_THICKNESS_PERC, 0);
    EXPECT_DOUBLE_EQ(read.m_ThicknessMM, 4.5);
    EXPECT_DOUBLE_EQ(read.m_ThicknessPerc, 0.2);
    EXPECT_EQ(read.m_SPLITS_LONG, 0);
    EXPECT_DOUBLE_EQ(read.m_SplitLongFactor, 1.5);
}

// The key names of one section of a settings file, in file order.
std::vector<std::string> SectionKeys(const std::string& text, const std::string& section)
{
    std::vector<std::string> keys;
    // A section that is not in the text gives an empty list.
    size_t at = text.find("[" + section + "]");
    if (at == std::string::npos)
        return keys;
    at = text.find('\n', at);
    // At each turn the position is the line break before the line to read. The loop ends at the
    // next section's bracket or at the end of the text. Lines without '=' add nothing, and a last
    // line without a line break is taken up to the end.
    while (at != std::string::npos && at + 1 < text.size() && text[at + 1] != '[') {
        const size_t end = text.find('\n', at + 1);
        const std::string line = text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
        if (const size_t equals = line.find('='); equals != std::string::npos)
            keys.push_back(line.substr(0, equals));
        at = end;
    }
    return keys;
}

// The whole section as written: the seven keys, then (hand-placed only) the
// count and each shape's keys in their stored order.
TEST(AlleggSettingsStore, WritesItsSectionInTheStoredOrder)
{
    const std::vector<std::string> settingsKeys = {
        "RibAlleggs_AUTO",          "RibAlleggs_ModoWeb",      "RibAlleggs_THICKNESS_PERC",
        "RibAlleggs_ThicknessMM",   "RibAlleggs_ThicknessPerc", "RibAlleggs_SPLITS_LONG",
        "RibAlleggs_SplitLongFactor",
    };
    std::vector<std::string> handPlaced = settingsKeys;
    handPlaced.push_back("RibAlleggs_NumItems");
    // The first shape is given by its corners: 8 keys, then x and y of each corner in turn, then
    // the four X fillets followed by the four Y fillets. The rectangle after it has 8 keys of its
    // own. With the seven settings and the count this makes 7 + 1 + 8 + 8 + 8 + 8 = 40 keys.
    for (const char* key : {"TipoGeom", "AlsoXMirrored", "AlsoYMirrored", "ThicknessMM", "TipoWeb",
                            "ModoAsseSimmetria", "RibMode", "Shape_Vertici_NumItems"})
        handPlaced.push_back(std::string("RibAlleggs_#0") + key);
    for (int i = 0; i < 4; ++i) {
        for (const char* axis : {"_x", "_y"})
            handPlaced.push_back("RibAlleggs_#0Shape_Vertici_#" + std::to_string(i) + axis);
    }
    for (const char* axis : {"X", "Y"}) {
        for (int i = 0; i < 4; ++i)
            handPlaced.push_back(std::string("RibAlleggs_#0Shape_FilletRadius") + axis + std::to_string(i));
    }
    for (const char* key : {"TipoGeom", "AlsoXMirrored", "AlsoYMirrored", "PcMM.x", "PcMM.y", "Value1MM",
                            "Value2MM", "Angolo"})
        handPlaced.push_back(std::string("RibAlleggs_#1") + key);

    TestFolder folder;
    // The same two shapes are present in both runs; with AUTO 1 neither they nor their count may
    // reach the file.
    for (const int automatic : {0, 1}) {
        const std::string path = folder / ("order" + std::to_string(automatic) + ".ini");
        {
            // The inner block ends the life of the ini object before the file's bytes are read
            // back.
            CIniFile ini(path.c_str());
            CAlleggSettings settings;
            settings.m_AUTO = automatic;
            ASSERT_EQ(settings.m_Shapes.AddNew()->SetShape({10, 2}, {40, 2}, {40, 18}, {10, 18}, 2.0, 1, 0, 0), 1);
            settings.m_Shapes.AddNew()->SetRectangle({60, 10}, 8, 6, 0.2);
            settings.Write(ini, kSection, "RibAlleggs");
        }
        EXPECT_EQ(SectionKeys(ReadBytes(path), kSection), automatic ? settingsKeys : handPlaced)
            << "AUTO " << automatic;
    }
}

// A web thickness in mm over a part lower than it is stored as a fraction
// above 1; the fraction comes back as written.
TEST(AlleggSettingsStore, AFractionDerivedFromALowPartComesBack)
{
    struct Case
    {
        double thicknessMM;
        double height;
    };
    // The fractions are 5 / 4 = 1.25, 5 / 0.5 = 10 and 1e6 / 0.05 = 20000000, so reading must not
    // cut the value off at 1.
    for (const Case c : {Case{5.0, 4.0}, Case{5.0, 0.5}, Case{1e6, 0.05}}) {
        CIniFile ini("fraction.ini", 1);
        CAlleggSettings written;
        written.m_THICKNESS_PERC = 0;
        written.m_ThicknessMM = c.thicknessMM;
        written.UpdateThickness(c.height);
        ASSERT_DOUBLE_EQ(written.m_ThicknessPerc, c.thicknessMM / c.height);
        written.Write(ini, kSection, "Alleggs");
        CAlleggSettings read;
        read.Read(ini, kSection, "Alleggs");
        EXPECT_DOUBLE_EQ(read.m_ThicknessPerc, written.m_ThicknessPerc) << c.thicknessMM << " over " << c.height;
    }
}

TEST(AlleggSettingsStore, HandPlacedShapesComeBackAndAMissingListKeepsTheCurrentOnes)
{
    CIniFile ini("settings.ini", 1);
    CAlleggSettings written;
    written.m_Shapes.AddNew()->SetRectangle({30, 5}, 10, 4, 0.0);
    written.m_Shapes.AddNew()->SetEllipse({60, 5}, 10, 4, 0.0);
    written.m_Shapes.AddNew()->SetShape({10, 2}, {40, 2}, {40, 18}, {10, 18}, 2.0, 1, 0, 0);
    written.Write(ini, kSection, "Alleggs");
    // The shape made by SetShape is the third one, index 2, and is stored with TipoGeom 0.
    EXPECT_EQ(ini.GetInt(kSection, "Alleggs_#2TipoGeom", -1), 0);

    CAlleggSettings read;
    read.Read(ini, kSection, "Alleggs");
    ASSERT_EQ(read.m_Shapes.GetSize(), 3);
    EXPECT_EQ(read.m_Shapes.GetAt(1)->m_TipoGeom, CAlleggShape::kEllipse);

    // Automatic settings are written without a shape list, and AUTO is then set to 0 by hand. This
    // gives a section that asks for hand-placed shapes but holds no count, and reading it must
    // leave the three shapes already in the object.
    CIniFile keysOnly("keys.ini", 1);
    CAlleggSettings automatic;
    automatic.m_AUTO = 1;
    automatic.Write(keysOnly, kSection, "Alleggs");
    keysOnly.WriteInt(kSection, "Alleggs_AUTO", 0);
    read.Read(keysOnly, kSection, "Alleggs");
    EXPECT_EQ(read.m_Shapes.GetSize(), 3);
}

TEST(AlleggSettingsStore, DamagedValuesKeepTheCurrentOnes)
{
    // Being a finite number above 0 is not enough: 1e308 and 0.000000004 are refused as
    // thicknesses as well. Switches take 0 or 1, so 7, 2 and -1 are refused, and so is web pattern
    // 9.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"_ThicknessMM", "nan"},       {"_ThicknessMM", "0"},       {"_ThicknessMM", "-3"},
        {"_ThicknessMM", "1e308"},     {"_ThicknessPerc", "0"},     {"_ThicknessPerc", "inf"},
        {"_SplitLongFactor", "0"},     {"_SplitLongFactor", "-1"},  {"_ModoWeb", "9"},
        {"_AUTO", "7"},                {"_SPLITS_LONG", "-1"},      {"_THICKNESS_PERC", "2"},
        {"_ThicknessMM", "0.000000004"},
    };
    for (const auto& [suffix, value] : cases) {
        // Each case starts with an empty ini that gets the one damaged key. Checking all seven
        // values shows that the bad one is ignored and that the missing keys leave the others at
        // their defaults.
        CIniFile ini("damaged.ini", 1);
        ini.WriteString(kSection, (std::string("RibAlleggs") + suffix).c_str(), value);
        CAlleggSettings read;
        read.Read(ini, kSection, "RibAlleggs");
        EXPECT_EQ(read.m_AUTO, 0) << suffix << "=" << value;
        EXPECT_EQ(read.m_ModoWeb, 0) << suffix << "=" << value;
        EXPECT_EQ(read.m_THICKNESS_PERC, 1) << suffix << "=" << value;
        EXPECT_DOUBLE_EQ(read.m_ThicknessMM, 5.0) << suffix << "=" << value;
        EXPECT_DOUBLE_EQ(read.m_ThicknessPerc, 0.05) << suffix << "=" << value;
        EXPECT_EQ(read.m_SPLITS_LONG, 1) << suffix << "=" << value;
        EXPECT_DOUBLE_EQ(read.m_SplitLongFactor, 1.0) << suffix << "=" << value;
    }
}

TEST(AlleggSettingsStore, ClearAndAssign)
{
    CAlleggSettings source;
    source.m_AUTO = 1;
    source.m_ThicknessMM = 3.0;
    source.m_Shapes.AddNew()->SetRectangle({30, 5}, 10, 4, 0.0);
    source.m_BlockedSpans.AddXY(1, 2, 1);
    CAlleggSettings copy;
    copy.Assign(source);
    EXPECT_EQ(copy.m_AUTO, 1);
    EXPECT_DOUBLE_EQ(copy.m_ThicknessMM, 3.0);
    EXPECT_EQ(copy.m_Shapes.GetSize(), 1);
    EXPECT_EQ(copy.m_BlockedSpans.GetSize(), 1);
    // Clearing the copy must not touch the source, which still has its shape afterwards: Assign
    // gives the copy a list of its own.
    copy.Clear();
    EXPECT_EQ(copy.m_AUTO, 0);
    EXPECT_EQ(copy.m_Shapes.GetSize(), 0);
    EXPECT_EQ(source.m_Shapes.GetSize(), 1);
}

TEST(AlleggSettingsThickness, FollowsTheHeightWithAFloorOrKeepsItsFraction)
{
    CAlleggSettings settings;
    // The default fraction is 0.05. A height of 10 gives 0.5 mm, which is raised to 1 mm; a height
    // of 100 gives 5 mm.
    settings.UpdateThickness(10.0);
    EXPECT_DOUBLE_EQ(settings.m_ThicknessMM, 1.0) << "0.5 raised to the floor";
    settings.UpdateThickness(100.0);
    EXPECT_DOUBLE_EQ(settings.m_ThicknessMM, 5.0);

    // With THICKNESS_PERC at 0 the direction turns round: the millimetres are kept and the
    // fraction is derived, here 4 / 40 = 0.1.
    settings.m_THICKNESS_PERC = 0;
    settings.m_ThicknessMM = 4.0;
    settings.UpdateThickness(40.0);
    EXPECT_DOUBLE_EQ(settings.m_ThicknessPerc, 0.1);
    settings.m_ThicknessMM = 2.0;
    // A height of 0.01 is too small to divide by. The fraction stays at 0.1 instead of becoming 2
    // / 0.01 = 200, and the millimetres are left alone too.
    settings.UpdateThickness(0.01);
    EXPECT_DOUBLE_EQ(settings.m_ThicknessPerc, 0.1);
    EXPECT_DOUBLE_EQ(settings.m_ThicknessMM, 2.0);
}

TEST(AlleggSettingsSpans, MergeWithinTwoThicknesses)
{
    struct Case
    {
        double t;
        std::vector<SpanValue> merged;
    };
    // The gap from 20 to 28 is 8 mm. With webs of 5 the limit is 10, so the two spans become one
    // from 10 to 40; with webs of 3 it is 6 and they stay apart. They are added in reverse order,
    // so the merge has to sort them as well.
    for (const Case& c : {Case{5.0, {{10, 40}}}, Case{3.0, {{10, 20}, {28, 40}}}}) {
        CAlleggSettings settings;
        settings.m_ThicknessMM = c.t;
        settings.m_BlockedSpans.AddXY(28, 40, 1);
        settings.m_BlockedSpans.AddXY(10, 20, 1);
        settings.MergeBlockedSpans();
        ExpectSpans(settings.m_MergedSpans, c.merged);
    }
}

TEST(AlleggSettingsSpans, FreeSpansShrinkByAWebAtEachEnd)
{
    CAlleggSettings settings;
    settings.m_ThicknessMM = 5.0;
    settings.ComputeHoleSpans(0, 100);
    ExpectSpans(settings.m_FreeSpans, {{5, 95}});
    // From 0 to 14 the webs would leave 5 to 9, only 4 mm, which is too short to be a free span.
    // The span found by the call before is gone, so each call starts its list afresh.
    settings.ComputeHoleSpans(0, 14);
    ExpectSpans(settings.m_FreeSpans, {});

    settings.m_BlockedSpans.AddXY(3, 20, 1);  // starts within 5 mm of the cursor
    settings.m_BlockedSpans.AddXY(50, 60, 1);
    // Newly blocked spans have to be merged before the free ones are computed. The walk then gets
    // no span from the 3 mm before the first crossing, goes on from 20 and finds 20 + 5 to 50 - 5,
    // then 60 + 5 to 100 - 5.
    settings.MergeBlockedSpans();
    settings.ComputeHoleSpans(0, 100);
    ExpectSpans(settings.m_FreeSpans, {{25, 45}, {65, 95}});
}

TEST(AlleggSettingsSpans, FreeSpansStopAtTheElementsEndsAndSkipShortGaps)
{
    struct Case
    {
        const char* what;
        std::vector<SpanValue> blocked;
        double from, to;
        std::vector<SpanValue> free;
    };
    // The walk keeps a cursor that starts at the element's start and moves to the end of each
    // crossing, but never back before the start. Up to the next crossing or the element's end it
    // takes one web of 5 mm off both sides, and what is left must be longer than 5 mm. The tail
    // from 50 to 65 leaves exactly 5 and is dropped, while the one to 65.01 leaves 5.01 and is
    // kept.
    const Case cases[] = {
        {"a crossing past the end cuts the span at the end", {{120, 150}}, 0, 100, {{5, 95}}},
        {"a crossing over the end stops the walk", {{80, 150}, {160, 170}}, 0, 100, {{5, 75}}},
        {"a crossing before the start moves the cursor past it", {{-20, 10}}, 0, 100, {{15, 95}}},
        {"a crossing wholly before the start leaves the cursor there", {{-50, -40}}, 0, 100, {{5, 95}}},
        {"a crossing ending at the start", {{-50, 0}, {40, 50}}, 0, 100, {{5, 35}, {55, 95}}},
        {"a crossing wholly before the start, then a short gap", {{-50, -40}, {3, 20}}, 0, 100, {{25, 95}}},
        {"a gap of exactly 5 mm gives no span", {{5, 20}}, 0, 100, {{25, 95}}},
        {"a tail just over 5 mm after its webs", {{40, 50}}, 0, 65.01, {{5, 35}, {55, 60.01}}},
        {"a tail of exactly 5 mm after its webs", {{40, 50}}, 0, 65, {{5, 35}}},
        {"touching crossings merge", {{20, 30}, {30, 40}, {35, 38}}, 0, 100, {{5, 15}, {45, 95}}},
        {"crossings 2 T apart merge, a little more stay apart", {{20, 30}, {40, 50}, {60.01, 70}}, 0, 100,
         {{5, 15}, {75, 95}}},
        {"everything blocked", {{-10, 110}}, 0, 100, {}},
    };
    for (const Case& c : cases) {
        // Fresh settings for each case, because blocked spans would otherwise add up from one case
        // to the next.
        CAlleggSettings settings;
        settings.m_ThicknessMM = 5.0;
        for (const SpanValue& b : c.blocked)
            settings.m_BlockedSpans.AddXY(b.from, b.to, 1);
        settings.MergeBlockedSpans();
        settings.ComputeHoleSpans(c.from, c.to);
        SCOPED_TRACE(c.what);
        ExpectSpans(settings.m_FreeSpans, c.free);
    }
}

TEST(AlleggSettingsHoles, ALongSpanSplitsIntoHolesSeparatedByWebs)
{
    // Height 28: usable height 20 at T = 4, so a 100 mm span gives 5 holes.
    CTLXCurve outline(-1);
    ribfixture::MakeBox(outline, 0, 0, 200, 28);
    CAlleggSettings settings;
    settings.m_ThicknessMM = 4.0;
    settings.m_FreeSpans.AddXY(50, 150, 1);
    settings.BuildHoles(outline);
    ASSERT_EQ(settings.m_Shapes.GetSize(), 5);
    // Five holes need four webs between them: (100 - 16) / 5 = 16.8 mm each. The first centre is
    // at 50 + 8.4 = 58.4, the next ones follow every 20.8 mm, and the last hole ends exactly at
    // 150.
    const double length = (100.0 - 4 * 4.0) / 5;
    for (int j = 0; j < 5; ++j) {
        const CAlleggShape& hole = *settings.m_Shapes.GetAt(j);
        EXPECT_EQ(hole.m_TipoGeom, CAlleggShape::kShaped);
        EXPECT_EQ(hole.m_RibMode, 1);
        EXPECT_NEAR(hole.m_Value1MM, length, 1e-9) << j;
        EXPECT_NEAR(hole.m_PcMM.x, 50 + j * (length + 4.0) + length / 2, 1e-9) << j;
    }

    // 39 / 20 is 1.95 and is rounded down to one hole. The count is 1 and not 6 because BuildHoles
    // replaces the holes of the call before.
    settings.m_FreeSpans.RemoveAll();
    settings.m_FreeSpans.AddXY(50, 89, 1);
    settings.BuildHoles(outline);
    EXPECT_EQ(settings.m_Shapes.GetSize(), 1);
}

// One unsplit span of each length, laid out with no least area and then
// with the real one: the layout keeps the hole exactly when its full build
// (webs and rounding included) reaches the least area.
TEST(AlleggSettingsHoles, TheLayoutKeepsExactlyTheHolesWhoseBuiltAreaReachesTheLeast)
{
    struct Case
    {
        double thickness;
        double height;
        int modoWeb;
    };
    const Case cases[] = {{1.0, 4.0, 0}, {1.0, 4.0, 1}, {1.0, 9.0, 0}, {0.5, 2.5, 0},
                          {3.0, 8.0, 0}, {3.0, 8.0, 1}, {3.0, 10.0, 6}, {3.0, 12.0, 8}};
    // The least area is a program-wide option. Its value is kept here, used as the real limit in
    // the second layout, and restored at the end so that later tests find it unchanged.
    const double least = g_WingOptions.m_AreaMinimaAlleggAutoMMQ;
    const auto layOut = [](CAlleggSettings& settings, const CTLXCurve& outline, double minimum) {
        g_WingOptions.m_AreaMinimaAlleggAutoMMQ = minimum;
        settings.BuildHoles(const_cast<CTLXCurve&>(outline));
    };
    for (const Case& c : cases) {
        CTLXCurve outline(-1);
        ribfixture::MakeBox(outline, 0, 0, 200, c.height);
        int kept = 0;
        // The lengths start at 2.5 web thicknesses, the narrowest hole that is built, and grow in
        // small steps so that the area passes the limit somewhere on the way.
        for (double length = 2.5 * c.thickness; length < 40.0; length += 0.37) {
            CAlleggSettings settings;
            settings.m_ThicknessMM = c.thickness;
            // Without splitting, a span gives one hole at most, so the count is a plain yes or no.
            settings.m_SPLITS_LONG = 0;
            settings.m_ModoWeb = c.modoWeb;
            settings.m_FreeSpans.AddXY(50, 50 + length, 1);
            layOut(settings, outline, 0.0);
            bool reaches = false;
            if (settings.m_Shapes.GetSize() == 1) {
                CAlleggShape& shape = *settings.m_Shapes.GetAt(0);
                // The area is known only after the geometry is built. Webs can divide a hole into
                // several regions, so their areas are added up, as absolute values because the
                // sign of an area may depend on its direction.
                shape.BuildGeometry();
                double area = 0.0;
                for (int i = 0; i < shape.m_HoleRegions.GetCount(); ++i)
                    area += std::fabs(shape.m_HoleRegions.GetItem(i)->GetArea());
                reaches = area >= least;
            }
            layOut(settings, outline, least);
            EXPECT_EQ(settings.m_Shapes.GetSize(), reaches ? 1 : 0)
                << "T " << c.thickness << ", height " << c.height << ", ModoWeb " << c.modoWeb
                << ", length " << length;
            kept += reaches ? 1 : 0;
        }
        // If no length reached the least area, the comparison above would pass without ever
        // showing a kept hole.
        EXPECT_GT(kept, 0) << c.thickness << " " << c.height << " " << c.modoWeb;
    }
    g_WingOptions.m_AreaMinimaAlleggAutoMMQ = least;
}

TEST(AlleggSettingsHoles, LowUsableHeightGivesNoHoleUnlessUnsplit)
{
    CTLXCurve outline(-1);
    ribfixture::MakeBox(outline, 0, 0, 200, 20);  // usable 20 - 2 * 9.5 = 1
    CAlleggSettings settings;
    settings.m_ThicknessMM = 9.5;
    settings.m_FreeSpans.AddXY(50, 150, 1);
    settings.BuildHoles(outline);
    EXPECT_EQ(settings.m_Shapes.GetSize(), 0);
    settings.m_SPLITS_LONG = 0;
    settings.BuildHoles(outline);
    // The limit is 2.5 * 9.5 = 23.75, more than the full height of 20. With webs of 7.5 it falls
    // to 18.75, so the same outline passes and the usable height is 20 - 15 = 5.
    EXPECT_EQ(settings.m_Shapes.GetSize(), 0) << "20 is below 2.5 T";
    settings.m_ThicknessMM = 7.5;  // usable 5: one unsplit hole either way
    settings.BuildHoles(outline);
    EXPECT_EQ(settings.m_Shapes.GetSize(), 1);
}

TEST(AlleggSettingsHoles, ATinySplitFactorGivesNoHolesInsteadOfMillions)
{
    CTLXCurve outline(-1);
    ribfixture::MakeBox(outline, 0, 0, 1000, 40);
    CAlleggSettings settings;
    settings.m_ThicknessMM = 3.0;
    // The usable height is 40 - 6 = 34, so the wanted piece is 0.00000034 mm long and 980 mm would
    // give nearly three thousand million of them. Their webs alone would not fit, so the span is
    // given up before any hole is made.
    settings.m_SplitLongFactor = 1e-8;
    settings.m_FreeSpans.AddXY(10, 990, 1);
    settings.BuildHoles(outline);
    EXPECT_EQ(settings.m_Shapes.GetSize(), 0) << "pieces shorter than their webs";
    // 34 * 0.96 = 32.64, and 980 / 32.64 = 30.02 is rounded down to 30. The pieces are then (980 -
    // 29 * 3) / 30 = 29.77 mm long, well above their webs.
    settings.m_SplitLongFactor = 0.96;  // 980 / (34 * 0.96): 30 holes
    settings.BuildHoles(outline);
    EXPECT_EQ(settings.m_Shapes.GetSize(), 30);
}

// An open polyline through the points.
void MakePath(CTLXCurve& path, const std::vector<CPoint2D>& points)
{
    // The first point starts the polyline, so the list must not be empty.
    path.BeginPolyline(points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i)
        path.AppendVertex(points[i].x, points[i].y);
}

// A closed region through the points.
void MakeRegion(CTLXCurve& region, std::vector<CPoint2D> points)
{
    // The points are taken by value because the first one is added again at the end: the curve has
    // to close before a region can be made from it.
    points.push_back(points.front());
    CTLXCurve outline(-1);
    MakePath(outline, points);
    region.MakeRegionFromCurve(outline);
}

// The split count of a long span comes from the tallest of four cuts
// across it, or from half the outline's height when that is more.
TEST(AlleggSettingsHoles, ASplitSpanTakesItsHeightFromItsTallestCutOrHalfTheOutline)
{
    struct Case
    {
        const char* what;
        std::vector<CPoint2D> outline;
        double x0, x1, t;
        int holes;
    };
    // The spike stands at x = 180, outside the span from 20 to 120, so no cut meets it and it
    // counts only through the outline's height. The wedge falls from 20 to 3, so half its height
    // is 10, less than its cut of 18.3 at x = 10.
    const std::vector<CPoint2D> spike = {{0, 0}, {200, 0}, {200, 10}, {185, 10}, {180, 60}, {175, 10}, {0, 10}};
    const std::vector<CPoint2D> wedge = {{0, 0}, {100, 0}, {100, 3}, {0, 20}};
    const Case cases[] = {
        // Cuts 10 high, the spike makes the outline 60: usable 30 - 2, 100 / 28.
        {"half the outline's height", spike, 20, 120, 1.0, 3},
        // Cuts 18.3 to 8.1 high: usable 18.3 - 4, 60 / 14.3.
        {"the tallest cut", wedge, 10, 70, 2.0, 4},
    };
    for (const Case& c : cases) {
        CTLXCurve outline(-1);
        MakeRegion(outline, c.outline);
        CAlleggSettings settings;
        settings.m_ThicknessMM = c.t;
        settings.BuildHolesInSpan(outline, c.x0, c.x1);
        ASSERT_EQ(settings.m_Shapes.GetSize(), c.holes) << c.what;
        // The webs between the holes are taken off first. The wedge gives (60 - 3 * 2) / 4 = 13.5,
        // so its holes start at 10, 25.5, 41 and 56.5 and the last one ends at 70.
        const double length = (c.x1 - c.x0 - (c.holes - 1) * c.t) / c.holes;
        for (int j = 0; j < c.holes; ++j) {
            CBoundingBox box;
            settings.m_Shapes.GetAt(j)->m_Outline.GetExtents(box);
            EXPECT_NEAR(box.left, c.x0 + j * (length + c.t), 1e-6) << c.what << ", hole " << j;
            EXPECT_NEAR(box.right, c.x0 + j * (length + c.t) + length, 1e-6) << c.what << ", hole " << j;
        }
    }
}

// A span's first hole is cut where the span was cut: it is the hole laid
// out alone between the same ends, corner for corner.
TEST(AlleggSettingsHoles, ASpansFirstHoleIsTheHoleLaidOutAloneBetweenItsEnds)
{
    struct Case
    {
        const char* what;
        double splitFactor;
        double x1;
        int holes;
        double firstEnd;
    };
    // The wedge is 18.3 high at x = 10: usable 14.3 with webs of 2.
    const Case cases[] = {
        {"one hole", 10.0, 40, 1, 40},
        {"four pieces of 13.5", 1.0, 70, 4, 23.5},
    };
    for (const Case& c : cases) {
        CTLXCurve outline(-1);
        MakeRegion(outline, {{0, 0}, {100, 0}, {100, 3}, {0, 20}});
        CAlleggSettings span, alone;
        for (CAlleggSettings* settings : {&span, &alone}) {
            settings->m_ThicknessMM = 2.0;
            settings->m_SplitLongFactor = c.splitFactor;
        }
        span.BuildHolesInSpan(outline, 10, c.x1);
        // The second object builds a single hole between the ends that the first hole of the span
        // should have.
        alone.BuildAutoHole(outline, 10, c.firstEnd);
        ASSERT_EQ(span.m_Shapes.GetSize(), c.holes) << c.what;
        ASSERT_EQ(alone.m_Shapes.GetSize(), 1) << c.what;
        const CCurveSmartShapeData* first = span.m_Shapes.GetAt(0)->m_Outline.GetSmartShapeData();
        const CCurveSmartShapeData* expected = alone.m_Shapes.GetAt(0)->m_Outline.GetSmartShapeData();
        ASSERT_NE(first, nullptr) << c.what;
        ASSERT_NE(expected, nullptr) << c.what;
        ASSERT_EQ(first->m_corners.GetSize(), expected->m_corners.GetSize()) << c.what;
        for (int i = 0; i < first->m_corners.GetSize(); ++i) {
            // Compared for exact equality, without a tolerance: both ways have to reach the
            // corners by the same arithmetic on the same cuts.
            EXPECT_EQ(first->m_corners.GetAt(i)->x, expected->m_corners.GetAt(i)->x) << c.what << ", corner " << i;
            EXPECT_EQ(first->m_corners.GetAt(i)->y, expected->m_corners.GetAt(i)->y) << c.what << ", corner " << i;
        }
        EXPECT_EQ(span.m_Shapes.GetAt(0)->m_TipoWeb, alone.m_Shapes.GetAt(0)->m_TipoWeb) << c.what;
    }
}

// One automatic hole's corners, in the order the outline holds them (rear
// top, front top, front bottom, rear bottom), and its web pattern.
TEST(AlleggSettingsHoles, AnAutomaticHoleTakesItsCornersFromTheCutsAtItsEndsAndMiddle)
{
    // The three open paths are made so that some vertical cuts meet one line only and have no
    // height. The Z has a height just between x = 40 and 60, where its slanted part lies; the two
    // halves have one at the rear end or at the front end of the spans used here.
    enum Shape { kZ, kRearHalf, kFrontHalf, kWedge };
    struct Case
    {
        const char* what;
        Shape outline;
        double x0, x1;
        int modoWeb;
        bool built;
        CPoint2D corners[4];
        int tipoWeb;
    };
    // The wedge's top runs from (0, 20) to (100, 3): its height at x is
    // 20 - 0.17 x. Web thickness 2: a rear end under 4 mm tapers.
    const Case cases[] = {
        {"no cut at either end: the middle's height", kZ, 10, 90, 0, true, {{90, 20}, {10, 20}, {10, 0}, {90, 0}}, 0},
        {"no cut anywhere", kZ, 70, 95, 0, false, {}, 0},
        {"no cut at the front: the rear's height", kRearHalf, 20, 90, 0, true, {{90, 8}, {20, 8}, {20, 0}, {90, 0}}, 0},
        {"no cut at the rear: the front's height", kFrontHalf, 15, 80, 0, true,
         {{80, 12}, {15, 12}, {15, 0}, {80, 0}}, 0},
        {"low rear end past a third: tapered", kWedge, 50, 99, 1, true,
         {{99, 3.17}, {50, 11.5}, {50, 0}, {99, 0}}, 0},
        {"tapered, crosswise pattern", kWedge, 50, 99, 6, true, {{99, 3.17}, {50, 11.5}, {50, 0}, {99, 0}}, 4},
        {"low rear end before a third: not tapered", kWedge, 30, 99, 1, true,
         {{99, 3.17}, {30, 14.9}, {30, 0}, {99, 0}}, 5},
        {"rear end tall enough: not tapered", kWedge, 50, 80, 1, true, {{80, 6.4}, {50, 11.5}, {50, 0}, {80, 0}}, 5},
        {"front in the first tenth: the rear's height", kWedge, 5, 40, 0, true,
         {{40, 13.2}, {5, 13.2}, {5, 0}, {40, 0}}, 0},
        {"front past the first tenth", kWedge, 12, 40, 0, true, {{40, 13.2}, {12, 17.96}, {12, 0}, {40, 0}}, 0},
        {"narrower than 2.5 T", kWedge, 50, 54.9, 0, false, {}, 0},
        {"lower than 2.5 T", kWedge, 90, 99, 0, false, {}, 0},
    };
    for (const Case& c : cases) {
        CTLXCurve outline(-1);
        switch (c.outline) {
        case kZ: MakePath(outline, {{0, 0}, {60, 0}, {40, 20}, {100, 20}}); break;
        case kRearHalf: MakePath(outline, {{0, 0}, {100, 0}, {50, 40}}); break;
        case kFrontHalf: MakePath(outline, {{100, 0}, {0, 0}, {50, 40}}); break;
        case kWedge: MakeRegion(outline, {{0, 0}, {100, 0}, {100, 3}, {0, 20}}); break;
        }
        CAlleggSettings settings;
        settings.m_ThicknessMM = 2.0;
        settings.m_ModoWeb = c.modoWeb;
        settings.BuildAutoHole(outline, c.x0, c.x1);
        ASSERT_EQ(settings.m_Shapes.GetSize(), c.built ? 1 : 0) << c.what;
        // A case that expects no hole has nothing further to compare, and the list is empty.
        if (!c.built)
            continue;
        const CAlleggShape& hole = *settings.m_Shapes.GetAt(0);
        EXPECT_EQ(hole.m_TipoWeb, c.tipoWeb) << c.what;
        EXPECT_EQ(hole.m_TipoGeom, CAlleggShape::kShaped) << c.what;
        EXPECT_EQ(hole.m_RibMode, 1) << c.what;
        EXPECT_DOUBLE_EQ(hole.m_ThicknessMM, 2.0) << c.what;
        const CCurveSmartShapeData* record = hole.m_Outline.GetSmartShapeData();
        ASSERT_NE(record, nullptr) << c.what;
        ASSERT_EQ(record->m_corners.GetSize(), 4) << c.what;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(record->m_corners.GetAt(i)->x, c.corners[i].x, 1e-9) << c.what << ", corner " << i;
            EXPECT_NEAR(record->m_corners.GetAt(i)->y, c.corners[i].y, 1e-9) << c.what << ", corner " << i;
        }
        for (const double fillet : record->m_values)
            EXPECT_DOUBLE_EQ(fillet, 1.0) << c.what;
        EXPECT_EQ(record->m_shapeCode, 0) << c.what;
        EXPECT_EQ(record->m_trailingWord, 0) << c.what << ": not a free shape";
    }
}

// Every web pattern, for a hole that tapers and one that does not, as the
// first (odd) and the second (even) hole of the list.
TEST(AlleggSettingsHoles, TheWebPatternFollowsTheModeTheTaperAndTheHoleCount)
{
    struct Case
    {
        int modoWeb;
        int odd, even, tapered;
    };
    // Modes 2 and 3 alternate between patterns 1 and 2, starting from opposite ends; the other
    // modes ignore the count. A tapered hole gets pattern 4 in modes 6 and 8 and none otherwise.
    // Values outside the known modes, such as 9 and -1, give no web.
    const Case cases[] = {{0, 0, 0, 0}, {1, 5, 5, 0}, {2, 1, 2, 0}, {3, 2, 1, 0}, {4, 1, 1, 0}, {5, 2, 2, 0},
                          {6, 6, 6, 4}, {7, 3, 3, 0}, {8, 4, 4, 4}, {9, 0, 0, 0}, {-1, 0, 0, 0}};
    for (const Case& c : cases) {
        CAlleggSettings settings;
        settings.m_ModoWeb = c.modoWeb;
        // The hole is added before its pattern is asked for, so the count includes the hole
        // itself: the first one sees 1, which is odd.
        settings.m_Shapes.AddNew();
        EXPECT_EQ(settings.GetAutoWebType(0), c.odd) << "ModoWeb " << c.modoWeb;
        EXPECT_EQ(settings.GetAutoWebType(1), c.tapered) << "ModoWeb " << c.modoWeb;
        settings.m_Shapes.AddNew();
        EXPECT_EQ(settings.GetAutoWebType(0), c.even) << "ModoWeb " << c.modoWeb;
        EXPECT_EQ(settings.GetAutoWebType(1), c.tapered) << "ModoWeb " << c.modoWeb;
    }
}

TEST(AlleggSettingsHoles, WebPatternsAlternateAndTaperedHolesGetNone)
{
    CAlleggSettings settings;
    settings.m_ModoWeb = 2;
    std::vector<int> types;
    for (int i = 0; i < 3; ++i) {
        settings.m_Shapes.AddNew();
        types.push_back(settings.GetAutoWebType(0));
    }
    // The counts 1, 2 and 3 give 1, 2, 1 in mode 2. The list still holds three holes below, an odd
    // count, so mode 3 answers with 2.
    EXPECT_EQ(types, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(settings.GetAutoWebType(1), 0);
    settings.m_ModoWeb = 3;
    EXPECT_EQ(settings.GetAutoWebType(0), 2);
    settings.m_ModoWeb = 6;
    EXPECT_EQ(settings.GetAutoWebType(0), 6);
    EXPECT_EQ(settings.GetAutoWebType(1), 4);
}

} // namespace
