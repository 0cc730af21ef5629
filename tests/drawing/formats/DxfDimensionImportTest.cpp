// DXF DIMENSION and LEADER entities into the drawing's dimensions and
// leaders: each dimension type, the style by name with the overrides a
// dimension carries, and what comes in as block geometry or not at all.

#include "DxfTestSupport.h"

#include "drawing/formats/DxfDrawing.h"

#include "drawing/entities/DimData.h"
#include "drawing/entities/DimStyle.h"
#include "drawing/entities/DimStyleArray.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/styles/TextStyleArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace {

// The file gives angles in degrees and the drawing holds radians, so a rotation of 30 is expected
// as kPi / 6.
constexpr double kPi = std::numbers::pi;

// A whole BLOCKS section whose one block, *D1, holds a single line. Tests can tell from the kind
// and number of curves whether a dimension was made or this block was brought in instead.
const char* const kDimBlock = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\n*D1\n0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n"
                              "0\nENDBLK\n0\nENDSEC\n";

// A file of the dimension pairs given, each dimension drawn by block *D1.
std::string DimensionFile(const std::string& dimensions, const std::string& tables = "")
{
    // Without tables the section is left out entirely rather than written empty. With them it
    // comes first, so styles are already defined when the dimensions that name them are read.
    const std::string tableSection = tables.empty() ? "" : "0\nSECTION\n2\nTABLES\n" + tables + "0\nENDSEC\n";
    return tableSection + kDimBlock + "0\nSECTION\n2\nENTITIES\n" + dimensions + "0\nENDSEC\n0\nEOF\n";
}

std::string Dimension(const std::string& pairs)
{
    return "0\nDIMENSION\n2\n*D1\n" + pairs;
}

// One dimension and what it must measure: a length in drawing units, or radians for the angular
// kind.
struct KindCase {
    const char* name;
    std::string pairs;
    int kind;
    double measurement;
};

// The same measured object given as each type writes it.
TEST(DxfDimensionImport, EachTypeBecomesTheDimensionOfItsKind)
{
    // Group 70 holds the type in its low bits, plus 32 for the block bit, 64 for an x ordinate and
    // 128 for text placed by the user: 163 is 128 + 32 + 3, a diameter, and 102 is 64 + 32 + 6.
    // The points (0, 0) and (30, 40) measure 30 across, 40 upright and 50 aligned. The radius runs
    // from (5, 5) to (8, 9), sides 3 and 4, so 5; the diameter from (2, 5) to (8, 13), sides 6 and
    // 8, so 10.
    const KindCase cases[] = {
        {"horizontal", "70\n0\n13\n0\n23\n0\n14\n30\n24\n40\n10\n0\n20\n50\n", CTLXCurve::kDimLinear, 30.0},
        {"vertical, block bit", "70\n32\n50\n90\n13\n0\n23\n0\n14\n30\n24\n40\n10\n50\n20\n0\n",
         CTLXCurve::kDimLinear, 40.0},
        {"rotated 30", "70\n0\n50\n30\n13\n0\n23\n0\n14\n10\n24\n0\n10\n0\n20\n20\n", CTLXCurve::kDimLinear,
         10.0 * std::cos(kPi / 6.0)},
        {"aligned", "70\n33\n13\n0\n23\n0\n14\n30\n24\n40\n10\n-8\n20\n6\n", CTLXCurve::kDimLinear, 50.0},
        {"angular, three points", "70\n37\n15\n0\n25\n0\n13\n10\n23\n0\n14\n0\n24\n10\n10\n5\n20\n5\n",
         CTLXCurve::kDimAngular, kPi / 2.0},
        {"angular, two lines", "70\n2\n13\n-10\n23\n0\n14\n-20\n24\n0\n15\n0\n25\n5\n10\n0\n20\n10\n16\n-5\n26\n5\n",
         CTLXCurve::kDimAngular, kPi / 2.0},
        {"radius", "70\n4\n10\n5\n20\n5\n15\n8\n25\n9\n11\n20\n21\n20\n", CTLXCurve::kDimRadial, 5.0},
        {"radius, text by user", "70\n132\n10\n5\n20\n5\n15\n8\n25\n9\n11\n20\n21\n20\n", CTLXCurve::kDimRadial,
         5.0},
        {"diameter", "70\n163\n10\n2\n20\n5\n15\n8\n25\n13\n11\n20\n21\n20\n", CTLXCurve::kDimRadial, 10.0},
        {"ordinate y", "70\n38\n10\n0\n20\n0\n13\n7\n23\n12\n14\n30\n24\n12\n", CTLXCurve::kDimOrdinate, 12.0},
        {"ordinate x", "70\n102\n10\n0\n20\n0\n13\n7\n23\n12\n14\n7\n24\n30\n", CTLXCurve::kDimOrdinate, 7.0},
    };
    for (const KindCase& c : cases) {
        // A failed ASSERT leaves the whole test, not just this round, so the trace is what names
        // the case that stopped it.
        SCOPED_TRACE(c.name);
        auto imported = ImportDrawing(DimensionFile(Dimension(c.pairs)));
        ASSERT_EQ(imported->result, 1);
        // Exactly one curve: the dimension must not come in together with its block.
        ASSERT_EQ(imported->curves.GetCount(), 1);
        CTLXCurve& dim = imported->At(0);
        EXPECT_EQ(dim.GetKind(), c.kind);
        // Starts false, so an angular dimension has to set it for the check below to pass.
        bool isAngle = false;
        // Only the size is compared, as the sign is not part of what this test fixes.
        EXPECT_NEAR(std::fabs(dim.GetDimMeasurement(isAngle)), c.measurement, 1e-6);
        EXPECT_EQ(isAngle, c.kind == CTLXCurve::kDimAngular);
    }
}

TEST(DxfDimensionImport, LinearModesFollowTheRotation)
{
    // The first two differ only in group 50. A rotation of 90 gives the upright mode 2, while 30
    // gives mode 4, which needs the angle kept in m_rotation. The third is type 1, aligned, and
    // gives mode 3.
    auto imported = ImportDrawing(DimensionFile(Dimension("70\n0\n50\n90\n13\n0\n23\n0\n14\n5\n24\n5\n10\n9\n20\n0\n") +
                                         Dimension("70\n0\n50\n30\n13\n0\n23\n0\n14\n5\n24\n5\n10\n9\n20\n0\n") +
                                         Dimension("70\n1\n13\n0\n23\n0\n14\n5\n24\n5\n10\n9\n20\n0\n")));
    ASSERT_EQ(imported->curves.GetCount(), 3);
    EXPECT_EQ(imported->At(0).GetLinearDimData()->m_mode, 2);
    EXPECT_EQ(imported->At(1).GetLinearDimData()->m_mode, 4);
    EXPECT_NEAR(imported->At(1).GetLinearDimData()->m_rotation, kPi / 6.0, 1e-12);
    EXPECT_EQ(imported->At(2).GetLinearDimData()->m_mode, 3);
}

TEST(DxfDimensionImport, OrdinateAxisAndDiameterCentre)
{
    // In 102 the bit 64 asks for the x ordinate, expected as axis 1. A diameter is written as two
    // opposite points on the circle, so the centre is their midpoint: (2, 5) and (8, 13) give (5,
    // 9).
    auto imported = ImportDrawing(DimensionFile(Dimension("70\n102\n10\n0\n20\n0\n13\n7\n23\n12\n14\n7\n24\n30\n") +
                                         Dimension("70\n3\n10\n2\n20\n5\n15\n8\n25\n13\n11\n20\n21\n20\n")));
    ASSERT_EQ(imported->curves.GetCount(), 2);
    EXPECT_EQ(imported->At(0).GetOrdinateDimData()->m_axis, 1);
    const CDimRadialData* radial = imported->At(1).GetRadialDimData();
    EXPECT_EQ(radial->m_diameter, 1);
    EXPECT_NEAR(radial->m_centre.x, 5.0, 1e-12);
    EXPECT_NEAR(radial->m_centre.y, 9.0, 1e-12);
}

TEST(DxfDimensionImport, TextsAndTextAngles)
{
    auto imported = ImportDrawing(DimensionFile(Dimension("70\n0\n1\nSpan %%c4\n53\n45\n13\n0\n23\n0\n14\n5\n24\n0\n10\n0\n20\n5\n") +
                                         Dimension("70\n0\n1\n<>\n13\n0\n23\n0\n14\n5\n24\n0\n10\n0\n20\n5\n") +
                                         Dimension("70\n4\n10\n5\n20\n5\n15\n8\n25\n9\n11\n20\n21\n20\n")));
    ASSERT_EQ(imported->curves.GetCount(), 3);
    // %%c becomes the diameter sign, two bytes in UTF-8. The literal is split before the 4 because
    // a hex escape takes every hex digit that follows and would swallow it.
    EXPECT_EQ(imported->At(0).GetDimText(), CString("Span \xC3\x98" "4"));
    EXPECT_NEAR(imported->At(0).GetLinearDimData()->m_textAngle, kPi / 4.0, 1e-12);
    // An angle given in group 53 marks the text angle as fixed; the third dimension has no such
    // group and its flag stays 0.
    EXPECT_EQ(imported->At(0).GetLinearDimData()->m_textAngleFixed, 1);
    // The text <> stands for the measured value itself, so it comes in as no text of its own.
    EXPECT_TRUE(imported->At(1).GetDimText().IsEmpty());
    EXPECT_EQ(imported->At(2).GetRadialDimData()->m_textAngleFixed, 0);
}

// The two dimension styles differ in arrow size, 1.5 against 5, so a mix-up between them shows.
// Only Big sets a text height.
const char* const kStyles =
    "0\nTABLE\n2\nSTYLE\n70\n1\n"
    "0\nSTYLE\n2\nStandard\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\ntxt.shx\n"
    "0\nENDTAB\n"
    "0\nTABLE\n2\nDIMSTYLE\n70\n2\n"
    "0\nDIMSTYLE\n2\nFirst\n70\n0\n41\n1.5\n340\n11\n"
    "0\nDIMSTYLE\n2\nBig\n70\n0\n41\n5\n140\n7\n340\n11\n"
    "0\nENDTAB\n";

TEST(DxfDimensionImport, StyleByNameWithTheDimensionsOverrides)
{
    // Overrides travel as extended data under ACAD, between braces after DSTYLE. A 1070 holds the
    // group code and the next item its value: 176 with 256 sets the dimension line colour, 77 with
    // 2 the vertical text place, and 41 with 3.25 the arrow size.
    const std::string overridden = Dimension(
        "3\nBig\n70\n0\n13\n0\n23\n0\n14\n5\n24\n0\n10\n0\n20\n5\n"
        "1001\nACAD\n1000\nDSTYLE\n1002\n{\n1070\n176\n1070\n256\n1070\n77\n1070\n2\n1070\n41\n1040\n3.25\n1002\n}\n");
    const std::string unknown = Dimension("3\nNoSuch\n70\n0\n13\n0\n23\n0\n14\n5\n24\n0\n10\n0\n20\n5\n");
    auto imported = ImportDrawing(DimensionFile(overridden + unknown, kStyles));
    ASSERT_EQ(imported->curves.GetCount(), 2);
    const CDimStyle* big = imported->At(0).GetDimStyle();
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->m_name, CString("Big"));
    EXPECT_FLOAT_EQ(big->m_arrowSize, 3.25f);
    // The height is not overridden, so it must still be the 7 of Big: the overrides are laid over
    // the named style and do not replace it.
    EXPECT_FLOAT_EQ(big->m_textHeight, 7.0f);
    // Colour 256, by layer, is held as -1.
    EXPECT_EQ(big->m_dimLineColor, -1);
    EXPECT_EQ(big->m_textVertical, 1);
    const CDimStyle* fallback = imported->At(1).GetDimStyle();
    ASSERT_NE(fallback, nullptr);
    // A style name the file does not define falls back to the first style of the drawing, with its
    // values as well as its name.
    EXPECT_EQ(fallback->m_name, imported->curves.GetDimensionStyles().GetAt(0)->m_name);
    EXPECT_FLOAT_EQ(fallback->m_arrowSize, imported->curves.GetDimensionStyles().GetAt(0)->m_arrowSize);
    // The drawing's style itself is not changed by an override.
    EXPECT_FLOAT_EQ(imported->curves.GetDimensionStyles().FindByName("Big")->m_arrowSize, 5.0f);
}

// A dimension needs no block to be laid out; one that cannot be made comes
// in as its block, and with neither it is not kept half-made.
TEST(DxfDimensionImport, WithoutABlockTheDimensionOtherwiseTheBlockWhenNoDimensionCanBeMade)
{
    // The first dimension names a block that is not defined and has no definition point, yet is
    // made from its two measured points. The second has type 7, which gives no dimension, so *D1
    // comes in. The third is an angle between two parallel lines, y = 0 and y = 1, which have no
    // crossing point, so again *D1 comes in. The fourth has type 7 and an undefined block and is
    // dropped: four entities, three curves.
    auto imported = ImportDrawing(DimensionFile("0\nDIMENSION\n2\n*D9\n70\n0\n13\n0\n23\n0\n14\n5\n24\n0\n" +
                                         Dimension("70\n7\n13\n0\n23\n0\n14\n5\n24\n0\n") +
                                         Dimension("70\n2\n13\n0\n23\n0\n14\n5\n24\n0\n15\n0\n25\n1\n10\n5\n20\n1\n") +
                                         "0\nDIMENSION\n2\n*D9\n70\n7\n13\n0\n23\n0\n14\n5\n24\n0\n"));
    ASSERT_EQ(imported->result, 1);
    ASSERT_EQ(imported->curves.GetCount(), 3);
    EXPECT_EQ(imported->At(0).GetKind(), CTLXCurve::kDimLinear);
    bool isAngle = true;
    EXPECT_NEAR(imported->At(0).GetDimMeasurement(isAngle), 5.0, 1e-9);
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(imported->At(i).GetKind(), CTLXCurve::kBlock);
        EXPECT_EQ(imported->At(i).GetBlockName(), CString("*D1"));
    }
}

TEST(DxfDimensionImport, LeadersWithTheirArrowSize)
{
    const std::string header = "0\nSECTION\n2\nHEADER\n9\n$DIMASZ\n40\n2.5\n0\nENDSEC\n";
    // The first leader carries an arrow size of 4 in its extended data and group 72 for a spline.
    // The second has neither and takes 2.5 from $DIMASZ in the header. The third has a single
    // vertex, too few for a leader, and is left out.
    auto imported = ImportDrawing(header + EntitiesFile(
        "0\nLEADER\n72\n1\n10\n0\n20\n0\n10\n5\n20\n5\n10\n10\n20\n5\n1001\nACAD\n1040\n4\n"
        "0\nLEADER\n10\n0\n20\n0\n10\n5\n20\n5\n"
        "0\nLEADER\n10\n0\n20\n0\n"));
    ASSERT_EQ(imported->result, 1);
    ASSERT_EQ(imported->curves.GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        CTLXCurve& leader = imported->At(i);
        EXPECT_EQ(leader.GetKind(), CTLXCurve::kDimLeader);
        // The two arrow sizes checked below differ, so leaders cannot share one set of style
        // values.
        ASSERT_NE(leader.GetDimStyle(), nullptr);
        EXPECT_EQ(leader.GetDimStyle()->m_leaderArrow, 1);
    }
    EXPECT_FLOAT_EQ(imported->At(0).GetDimStyle()->m_arrowSize, 4.0f);
    EXPECT_FLOAT_EQ(imported->At(1).GetDimStyle()->m_arrowSize, 2.5f);
    const auto* first = imported->At(0).GetKindDataAs<CDimLeaderData>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_spline, 1);
    // Vertices come as repeated 10 and 20 pairs; three of them must arrive as three vertices, not
    // as the last one alone.
    EXPECT_EQ(first->m_vertices.GetSize(), 3);
    EXPECT_EQ(imported->At(1).GetKindDataAs<CDimLeaderData>()->m_spline, 0);
}

TEST(DxfDimensionImport, LeaderWithoutAnyArrowSizeTakesTheDrawingsDefault)
{
    // Neither the leader nor a header gives a size here, so the expected 1.0 comes from the
    // drawing.
    auto imported = ImportDrawing(EntitiesFile("0\nLEADER\n10\n0\n20\n0\n10\n5\n20\n5\n"));
    ASSERT_EQ(imported->curves.GetCount(), 1);
    EXPECT_FLOAT_EQ(imported->At(0).GetDimStyle()->m_arrowSize, 1.0f);
}

// Files of another program: every dimension type it writes, the leader.
TEST(DxfDimensionImport, RealFilesBringEveryDimensionAsItsKind)
{
    struct Expected {
        const char* file;
        int leaders;
    };
    for (const Expected& e : {Expected{"acad_sample_AC1015_ascii.dxf", 1},
                              Expected{"acad_sample_AC1032_ascii.dxf", 1}}) {
        SCOPED_TRACE(e.file);
        auto imported = ImportDrawing(ReadBytes(DataFile(e.file)));
        ASSERT_EQ(imported->result, 1);
        // Indexed by kind, which relies on kDimLeader being the highest kind that IsDimension
        // accepts. A dimension kind above it needs a larger array.
        int counts[CTLXCurve::kDimLeader + 1] = {};
        for (int i = 0; i < imported->curves.GetCount(); ++i) {
            CTLXCurve& entity = imported->At(i);
            if (entity.IsDimension()) {
                ++counts[entity.GetKind()];
                // Having the right kind is not enough: each dimension must also have its geometry
                // and a style.
                EXPECT_NE(entity.GetGeometry(1), nullptr);
                EXPECT_NE(entity.GetDimStyle(), nullptr);
            }
        }
        EXPECT_EQ(counts[CTLXCurve::kDimLinear], 5);
        EXPECT_EQ(counts[CTLXCurve::kDimAngular], 2);
        EXPECT_EQ(counts[CTLXCurve::kDimRadial], 2);
        EXPECT_EQ(counts[CTLXCurve::kDimOrdinate], 2);
        EXPECT_EQ(counts[CTLXCurve::kDimLeader], e.leaders);
    }
}

// The release-12 sample was cut down without its dimension blocks: its
// dimensions come in from their definition points, each measuring what the
// file's points give (angles in radians, the two-line angle on the side of
// its arc point).
TEST(DxfDimensionImport, DimensionsWithoutTheirBlocksFromARealFile)
{
    struct Expected {
        int kind;
        double measurement;
    };
    // In the order of the file, since the loop below matches by position. An angle of 1.647568 is
    // about 94.4 degrees.
    const Expected expected[] = {
        {CTLXCurve::kDimLinear, 46.715617},   {CTLXCurve::kDimAngular, 1.647568},
        {CTLXCurve::kDimAngular, 1.647568},   {CTLXCurve::kDimRadial, 11.399402},
        {CTLXCurve::kDimRadial, 45.597607},   {CTLXCurve::kDimOrdinate, 102.594615},
        {CTLXCurve::kDimOrdinate, 353.381451}, {CTLXCurve::kDimLinear, 48.363565},
        {CTLXCurve::kDimLinear, 7.071068},    {CTLXCurve::kDimLinear, 35.123332},
        {CTLXCurve::kDimLinear, 34.945331},
    };
    auto imported = ImportDrawing(ReadBytes(DataFile("sample_r12_ascii.dxf")));
    ASSERT_EQ(imported->result, 1);
    // These pointers refer to curves owned by imported, so they hold only while it lives and its
    // curves are left as they are.
    std::vector<CTLXCurve*> dimensions;
    for (int i = 0; i < imported->curves.GetCount(); ++i)
        if (imported->At(i).IsDimension())
            dimensions.push_back(&imported->At(i));
    // Must stop the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(dimensions.size(), std::size(expected));
    for (size_t i = 0; i < dimensions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dimensions[i]->GetKind(), expected[i].kind);
        bool isAngle = false;
        // The expected values are rounded to six decimals, hence the wider tolerance than in the
        // tests with exact points.
        EXPECT_NEAR(std::fabs(dimensions[i]->GetDimMeasurement(isAngle)), expected[i].measurement, 1e-5);
        EXPECT_EQ(isAngle, expected[i].kind == CTLXCurve::kDimAngular);
        EXPECT_NE(dimensions[i]->GetGeometry(1), nullptr);
    }
    EXPECT_EQ(dimensions[4]->GetRadialDimData()->m_diameter, 1);
    // The two ordinates differ in axis, 2 for y and 1 for x, which their measurements alone would
    // not show.
    EXPECT_EQ(dimensions[5]->GetOrdinateDimData()->m_axis, 2);
    EXPECT_EQ(dimensions[6]->GetOrdinateDimData()->m_axis, 1);
}

}  // namespace
