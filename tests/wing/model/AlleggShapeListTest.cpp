/*
 * Tests a list of rib hole shapes through its full round trip: shapes are added, written to an ini
 * section under a prefix, read back, copied and finally cut out of part outlines. FillList
 * supplies the same three shapes to the write, read and copy tests, so index 0 is the webbed
 * vertex shape, 1 the mirrored rectangle and 2 the ellipse. The read tests spoil or drop one
 * stored key at a time and expect only the shape owning it to disappear. The cutting tests judge
 * the result by the area left in the outlines.
 */
#include "wing/model/AlleggShapeList.h"
#include "wing/model/RibFixture.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/IniFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr const char* kSection = "A_Centina_#0";

// Adds up magnitudes, so a region whose signed area is negative counts the same as a positive one.
double TotalArea(const CTLXCurves& regions)
{
    double area = 0.0;
    for (int i = 0; i < regions.GetCount(); ++i)
        area += std::fabs(regions.GetItem(i)->GetArea());
    return area;
}

// A list of the three stored kinds: a webbed vertex shape, a mirrored
// rectangle and an ellipse.
void FillList(CAlleggShapeList& list)
{
    list.AddNew()->SetShape({10, 2}, {40, 2}, {40, 18}, {10, 18}, 2.0, 1, 0, 0);
    CAlleggShape& rectangle = *list.AddNew();
    // Set before SetRectangle, which builds the mirrored copy together with the hole itself.
    rectangle.m_AlsoXMirrored = 1;
    rectangle.SetRectangle({60, 10}, 8, 6, 0.2);
    list.AddNew()->SetEllipse({80, 10}, 10, 6, 0.0);
}

TEST(AlleggShapeListWrite, DropsShapesWithoutHolesAndStoresTheRestUnderItsPrefix)
{
    CIniFile ini("shapes.ini", 1);
    CAlleggShapeList list;
    // The shapes without holes stand before and after the three good ones, so the stored numbering
    // must close the gap at the front: the webbed shape, second in the list, is stored as #0.
    list.AddNew();
    FillList(list);
    list.AddNew();
    list.Write(ini, kSection, "Alleggs");
    // Write removes the shapes without holes from the list itself, not just from what it stores.
    EXPECT_EQ(list.GetSize(), 3);
    EXPECT_EQ(ini.GetInt(kSection, "Alleggs_NumItems", -1), 3);
    EXPECT_EQ(ini.GetInt(kSection, "Alleggs_#2TipoGeom", -1), 2);
    EXPECT_EQ(ini.GetInt(kSection, "Alleggs_#0TipoWeb", -1), 1);
    EXPECT_EQ(ini.GetInt(kSection, "Alleggs_#0Shape_Vertici_NumItems", -1), 4);
    EXPECT_DOUBLE_EQ(ini.GetDouble(kSection, "Alleggs_#0Shape_Vertici_#2_x", 0), 40.0);
    EXPECT_DOUBLE_EQ(ini.GetDouble(kSection, "Alleggs_#0Shape_FilletRadiusY3", 0), 2.0);
    EXPECT_DOUBLE_EQ(ini.GetDouble(kSection, "Alleggs_#1PcMM.x", 0), 60.0);
    EXPECT_EQ(ini.GetInt(kSection, "Alleggs_#1AlsoXMirrored", -1), 1);
    EXPECT_EQ(CAlleggShapeList::MakeItemPrefix("RibAlleggs", 0), "RibAlleggs_#0");
}

TEST(AlleggShapeListWrite, OfShapesWithoutHolesStoresNone)
{
    CIniFile ini("shapes.ini", 1);
    CAlleggShapeList list;
    list.AddNew();
    // A 2 x 2 quadrilateral cannot hold a hole at thickness 3, so SetShape leaves this shape as
    // empty as the untouched one before it.
    list.AddNew()->SetShape({0, 0}, {2, 0}, {2, 2}, {0, 2}, 3.0, 0, 0, 0);
    list.Write(ini, kSection, "RibAlleggs");
    EXPECT_EQ(list.GetSize(), 0);
    // The count is stored even when it is 0; the -1 default would show a missing key.
    EXPECT_EQ(ini.GetInt(kSection, "RibAlleggs_NumItems", -1), 0);
}

TEST(AlleggShapeListRead, RestoresWhatWasWritten)
{
    CIniFile ini("shapes.ini", 1);
    CAlleggShapeList written;
    FillList(written);
    written.Write(ini, kSection, "RibAlleggs");
    CAlleggShapeList read;
    // Read returns 1 when the list was accepted and 0 when it was refused as a whole.
    ASSERT_EQ(read.Read(ini, kSection, "RibAlleggs"), 1);
    ASSERT_EQ(read.GetSize(), written.GetSize());
    for (int i = 0; i < read.GetSize(); ++i) {
        const CAlleggShape& a = *written.GetAt(i);
        const CAlleggShape& b = *read.GetAt(i);
        EXPECT_EQ(b.m_TipoGeom, a.m_TipoGeom) << i;
        EXPECT_EQ(b.m_TipoWeb, a.m_TipoWeb) << i;
        EXPECT_EQ(b.m_AlsoXMirrored, a.m_AlsoXMirrored) << i;
        EXPECT_EQ(b.m_HoleRegions.GetCount(), a.m_HoleRegions.GetCount()) << i;
        EXPECT_NEAR(b.m_HolesArea, a.m_HolesArea, 1e-6) << i;
    }
}

TEST(AlleggShapeListRead, SkipsDamagedShapesAndRefusesAHugeCount)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Damage { const char* key; double value; };
    // Each row overwrites one key of shape 0 after a valid write. The other two shapes stay
    // intact, so Read still succeeds and returns two of the three.
    for (const Damage d : {Damage{"RibAlleggs_#0ThicknessMM", 0.0},
                           Damage{"RibAlleggs_#0ThicknessMM", -2.0},
                           Damage{"RibAlleggs_#0ThicknessMM", nan},
                           Damage{"RibAlleggs_#0Shape_Vertici_#1_x", 1e308},
                           Damage{"RibAlleggs_#0Shape_FilletRadiusX2", -1.0},
                           Damage{"RibAlleggs_#0Shape_Vertici_NumItems", 1e6},
                           Damage{"RibAlleggs_#0TipoWeb", 9},
                           Damage{"RibAlleggs_#0TipoGeom", 4}}) {
        CIniFile ini("shapes.ini", 1);
        CAlleggShapeList written;
        FillList(written);
        written.Write(ini, kSection, "RibAlleggs");
        ini.WriteDouble(kSection, d.key, d.value);
        CAlleggShapeList read;
        ASSERT_EQ(read.Read(ini, kSection, "RibAlleggs"), 1) << d.key;
        EXPECT_EQ(read.GetSize(), 2) << d.key;
    }
    CIniFile ini("shapes.ini", 1);
    // Only the count is stored, with no items behind it. Such a count refuses the whole read, and
    // the list keeps the three shapes it had before the call.
    ini.WriteInt(kSection, "RibAlleggs_NumItems", 1000000000);
    CAlleggShapeList list;
    FillList(list);
    EXPECT_EQ(list.Read(ini, kSection, "RibAlleggs"), 0);
    EXPECT_EQ(list.GetSize(), 3);
}

// The writer stores every key of a shape's type: one missing is damage, not
// the origin, a zero fillet or a default size.
TEST(AlleggShapeListRead, SkipsAShapeWithAKeyMissing)
{
    for (const char* missing : {"RibAlleggs_#0Shape_Vertici_#1_x", "RibAlleggs_#0Shape_Vertici_#3_y",
                                "RibAlleggs_#0Shape_FilletRadiusY1", "RibAlleggs_#0ThicknessMM",
                                "RibAlleggs_#0TipoWeb", "RibAlleggs_#0ModoAsseSimmetria", "RibAlleggs_#0RibMode",
                                "RibAlleggs_#1PcMM.x", "RibAlleggs_#1Value2MM", "RibAlleggs_#2Angolo"}) {
        CIniFile full("shapes.ini", 1);
        CAlleggShapeList written;
        FillList(written);
        written.Write(full, kSection, "RibAlleggs");
        CIniFile ini("shapes.ini", 1);
        // Copies the section key by key and leaves one out, so that key is truly absent rather
        // than present with an empty value.
        for (const auto& [name, key] : full.Store().Sections().at(kSection)->Keys()) {
            if (key.m_name.str() != missing)
                ini.WriteString(kSection, key.m_name, key.m_value);
        }
        CAlleggShapeList read;
        ASSERT_EQ(read.Read(ini, kSection, "RibAlleggs"), 1) << missing;
        EXPECT_EQ(read.GetSize(), 2) << missing;
    }
}

TEST(AlleggShapeListCopy, CopiesEveryShapeDeeply)
{
    CAlleggShapeList list;
    FillList(list);
    CAlleggShapeList copy;
    // The target starts with a shape of its own: CopyFrom has to replace the content, giving 3
    // shapes and not 4.
    copy.AddNew();
    copy.CopyFrom(list);
    ASSERT_EQ(copy.GetSize(), 3);
    // Emptying the source's regions must not reach the copy, which needs regions of its own.
    list.GetAt(0)->m_HoleRegions.RemoveAll();
    EXPECT_GT(copy.GetAt(0)->m_HoleRegions.GetCount(), 0);
    copy.RemoveLast();
    EXPECT_EQ(copy.GetSize(), 2);
}

TEST(AlleggShapeListCutInto, CutsTheHolesOutOfTheOutlines)
{
    CTLXCurves outlines;
    ribfixture::AddBox(outlines, 0, 0, 100, 20);
    CAlleggShapeList list;
    list.AddNew()->SetRectangle({50, 10}, 10, 10, 0.0);
    EXPECT_TRUE(list.CutInto(outlines, 40));
    EXPECT_NEAR(TotalArea(outlines), 2000.0 - 100.0, 1e-6);
    ASSERT_GT(outlines.GetCount(), 0);
    // The second argument of CutInto ends up as the fill colour of the cut outline.
    EXPECT_EQ(outlines.GetItem(0)->GetFillColor(), 40);
}

TEST(AlleggShapeListCutInto, LeavesAShapedHoleThatDoesNotFitUncut)
{
    CTLXCurves outlines;
    ribfixture::AddBox(outlines, 0, 0, 100, 20);
    CAlleggShapeList list;
    // Over the part's edge band only: it misses the outline inset by T.
    list.AddNew()->SetShape({20, 18.5}, {40, 18.5}, {40, 30}, {20, 30}, 2.0, 0, 3, 0);
    // The shape has a hole, yet it cannot be cut: the inset part ends at y = 20 - 2 = 18, below
    // the hole's lower edge at 18.5. CutInto clears m_IsCuttable and still returns true.
    ASSERT_EQ(list.GetAt(0)->m_HasHoles, 1);
    EXPECT_TRUE(list.CutInto(outlines, 40));
    EXPECT_EQ(list.GetAt(0)->m_IsCuttable, 0);
    EXPECT_NEAR(TotalArea(outlines), 2000.0, 1e-6);
}

// Each hole is measured against the least area on its own, a mirrored
// shape's two holes as much as a single one.
TEST(AlleggShapeListCutInto, CutsOnlyHolesOfTheLeastArea)
{
    struct Case
    {
        int mirrored;
        double leastArea;
        double cut;
    };
    // A hole here measures 10 x 10 = 100, and a least area of exactly 100 still cuts it. The 150
    // row lies between one hole's 100 and the pair's 200, so it would cut if the two were summed.
    for (const Case c : {Case{0, 99.0, 100.0}, Case{0, 100.0, 100.0}, Case{0, 101.0, 0.0},
                         Case{1, 99.0, 200.0}, Case{1, 100.0, 200.0}, Case{1, 150.0, 0.0}}) {
        SCOPED_TRACE(testing::Message() << "mirrored " << c.mirrored << ", least " << c.leastArea);
        CTLXCurves outlines;
        // The box reaches equally far on both sides of x = 0, so the mirrored hole around x = -50
        // also lies inside it. Its area is 200 x 20 = 4000.
        ribfixture::AddBox(outlines, -100, 0, 100, 20);
        CAlleggShapeList list;
        CAlleggShape& rectangle = *list.AddNew();
        rectangle.m_AlsoXMirrored = c.mirrored;
        rectangle.SetRectangle({50, 10}, 10, 10, 0.0);
        EXPECT_TRUE(list.CutInto(outlines, 40, c.leastArea));
        EXPECT_NEAR(TotalArea(outlines), 4000.0 - c.cut, 1e-6);
    }
}

} // namespace
