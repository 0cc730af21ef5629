/*
 * Checks how dimension entities lay themselves out: which axis or angle they measure, where lines,
 * arrows and texts land, and what text is drawn. The Make helpers fill a parameter struct and pass
 * it to the entity's setter, which computes the layout. GenerateDimCurves then fills the generated
 * set that Texts and MainText read, while Vertices reads the outline. Tests that write record
 * fields directly must call the matching rebuild or placement method before checking results.
 * Snapshots compare a transformed dimension with the same one saved and read back.
 */
#include "drawing/entities/AngleHelpers.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/DimData.h"
#include "drawing/entities/DimGeometry.h"
#include "drawing/entities/DimStyle.h"
#include "drawing/entities/PatternPath.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TextMetrics.h"

#include "CurveTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// The expected positions depend on these nominal widths: "30.0000" has 7 characters, so at a text
// height of 5 it is 7 x 0.6 x 5 = 21 wide. A measurer left over from another test would shift
// them.
class DimLayoutTest : public ::testing::Test
{
protected:
    // Nominal text sizes: every character 0.6 of the height wide.
    void SetUp() override { SetTextMeasurer(nullptr); }
};

// Reads what is already generated and does not regenerate, so it can show whether an edit
// refreshed the texts. The pointers are borrowed from the dimension: use them before it is
// regenerated or destroyed. An entity without dimension data gives an empty list.
std::vector<CTLXCurve*> Texts(const CTLXCurve& dim)
{
    std::vector<CTLXCurve*> texts;
    const auto* data = dim.GetKindDataAs<CDimData>();
    if (!data || !data->m_generated)
        return texts;
    for (int i = 0; i < data->m_generated->GetCount(); ++i)
        if (CTLXCurve* c = data->m_generated->GetItem(i); c->GetKind() == CTLXCurve::kText)
            texts.push_back(c);
    return texts;
}

// Regenerates first, then takes the first text curve as the main one; a dimension that draws no
// text gives an empty string.
std::string MainText(CTLXCurve& dim)
{
    EXPECT_TRUE(dim.GenerateDimCurves(CDimPens()));
    const auto texts = Texts(dim);
    if (texts.empty())
        return {};
    return std::string(texts.front()->GetKindDataAs<CCurveTextData>()->m_text);
}

// Copies the points out, so a list taken before an edit can be compared with one taken after it.
std::vector<CPoint2D> Vertices(CTLXCurve& entity)
{
    CPointArray points;
    entity.GetVertexArray(points, entity.GetGeometry(1));
    std::vector<CPoint2D> out;
    for (int i = 0; i < points.GetSize(); ++i)
        out.push_back(*points.GetAt(i));
    return out;
}

void ExpectPoint(const CPoint2D& p, double x, double y, double tol = 1e-9)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

// No mode is given, so the location decides between horizontal and vertical. A null style is
// passed on as it is.
void MakeLinear(CTLXCurve& dim, CPoint2D a, CPoint2D b, CPoint2D location, const CDimStyle* style = nullptr)
{
    CDimLinearParams p;
    p.first = a;
    p.second = b;
    p.location = location;
    p.style = style;
    dim.SetLinearDim(p);
}

// A quarter circle of radius 10, so the length is 10 x pi / 2 = 15.7080. The style is passed by
// address and must outlive the setter call; a temporary argument does, since it lasts to the end
// of the caller's full expression.
void MakeArcLength(CTLXCurve& dim, const CDimStyle& style)
{
    CDimArcLengthParams p;
    p.centre = {0, 0};
    p.startAngle = 0.0;
    p.endAngle = kPi / 2.0;
    p.radius = 10.0;
    p.location = {12, 12};
    p.style = &style;
    dim.SetArcLengthDim(p);
}

// The circle point (6, 8) is 10 from the centre, which gives a radius of 10 and a diameter of 20.
void MakeRadial(CTLXCurve& dim, bool diameter)
{
    CDimRadialParams p;
    p.centre = {0, 0};
    p.circlePoint = {6, 8};
    p.textPosition = {20, 20};
    p.diameter = diameter ? 1 : 0;
    dim.SetRadialDim(p);
}

// The two rays run along +x and +y. A location between them measures 90 degrees, one outside
// measures the remaining 270.
void MakeAngular(CTLXCurve& dim, CPoint2D location, double textAngle = 0.0, bool fixed = false)
{
    CDimAngularParams p;
    p.vertex = {0, 0};
    p.first = {10, 0};
    p.second = {0, 10};
    p.location = location;
    p.textAngle = textAngle;
    p.textAngleFixed = fixed ? 1 : 0;
    dim.SetAngularDim(p);
}

// The feature is 30 across and 10 up from the datum, so the measured value tells which axis was
// chosen.
void MakeOrdinate(CTLXCurve& dim, CPoint2D leaderEnd)
{
    CDimOrdinateParams p;
    p.datum = {0, 0};
    p.feature = {30, 10};
    p.leaderEnd = leaderEnd;
    dim.SetOrdinateDim(p);
}

// One filled symbol gives the smallest frame that still draws something: a single cell.
CDimFrameText CharacteristicOnly()
{
    CDimFrameText text;
    text.m_characteristic[0] = 'a';
    return text;
}

// Builds a leader that ends with a segment to the right. The lines and the frame text go straight
// into the record after SetLeader, so RebuildLeader has to run for the layout to take them in.
void MakeLeader(CTLXCurve& dim)
{
    CPointArray vertices;
    vertices.AddXY(0, 0);
    vertices.AddXY(10, 10);
    vertices.AddXY(20, 10);
    dim.SetLeader(vertices, false, CDimStyle(), CLeaderSettings());
    auto* d = dim.GetKindDataAs<CDimLeaderData>();
    d->m_lines = {CString("FIRST"), CString("SECOND")};
    d->m_frameText = CharacteristicOnly();
    dim.RebuildLeader();
}

TEST_F(DimLayoutTest, ArcLengthShowsItsMarkWhereTheStyleSays)
{
    // Mark 0 puts the sign before the value, 1 after it, and 2 leaves it out.
    const struct { int16_t mark; const char* text; } cases[] = {
        {0, "A15.7080"}, {1, "15.7080A"}, {2, "15.7080"}};
    for (const auto& c : cases) {
        CDimStyle style;
        style.m_arcSymbolPosition = c.mark;
        CTLXCurve dim(1);
        MakeArcLength(dim, style);
        EXPECT_EQ(MainText(dim), c.text) << c.mark;
        // Starts at the opposite of the expected result, so the check fails if the call leaves the
        // flag unwritten.
        bool angle = true;
        EXPECT_NEAR(dim.GetDimMeasurement(angle), 5.0 * kPi, 1e-12);
        EXPECT_FALSE(angle);
    }
}

TEST_F(DimLayoutTest, RadialTextsLeadWithRadiusOrDiameterSign)
{
    CTLXCurve radius(1), diameter(2);
    MakeRadial(radius, false);
    MakeRadial(diameter, true);
    EXPECT_EQ(MainText(radius), "R10.0000");
    // The literal is split because a hex escape takes in the hex digits that follow it; joined,
    // the "20" would become part of the escape.
    EXPECT_EQ(MainText(diameter), "\xC3\x98" "20.0000");
    // The arrowhead sits on the circle, the dimension line running out to
    // the height of the text.
    ExpectPoint(diameter.GetRadialDimArcPoint(), 6.0, 8.0);
    // On the ray through (6, 8) the height 20 is reached at x = 15, which is 25 from the centre
    // and well outside the circle.
    EXPECT_NEAR(diameter.GetRadialDimLineEnd().y, 20.0, 1e-9);
}

TEST_F(DimLayoutTest, AutomaticLinearDimensionBecomesHorizontal)
{
    CTLXCurve dim(1);
    // The location lies above the segment and within its x range, which selects mode 1.
    MakeLinear(dim, {0, 0}, {100, 0}, {50, 20});
    const CDimLinearData* d = dim.GetLinearDimData();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->m_mode, 1);
    ExpectPoint(d->m_dimLineStart, 0, 20);
    ExpectPoint(d->m_dimLineEnd, 100, 20);
    EXPECT_EQ(MainText(dim), "100.0000");
    EXPECT_NEAR(d->m_measuredValue, 100.0, 1e-12);
    const auto outline = Vertices(dim);
    // The outline runs up the first extension line, along the dimension line and down the second
    // extension line.
    ASSERT_EQ(outline.size(), 4u);
    ExpectPoint(outline[0], 0, 0);
    ExpectPoint(outline[1], 0, 20);
    ExpectPoint(outline[2], 100, 20);
    ExpectPoint(outline[3], 100, 0);

    // Beside the segment the dimension turns vertical and measures y.
    CTLXCurve beside(1);
    // x = 150 is past the segment's end at 100 while y = 15 lies within 0 to 30, so the y distance
    // is measured: 30 - 0.
    MakeLinear(beside, {0, 0}, {100, 30}, {150, 15});
    EXPECT_EQ(beside.GetLinearDimData()->m_mode, 2);
    EXPECT_NEAR(beside.GetLinearDimData()->m_measuredValue, 30.0, 1e-9);
    EXPECT_NEAR(beside.GetLinearDimData()->m_rotation, kPi / 2.0, 1e-12);
}

TEST_F(DimLayoutTest, ShortLinearDimensionMovesArrowsOutWhenTheTextAloneFits)
{
    // "30.0000" is 21 wide plus the gaps: it fits on 30, text and arrows do not.
    CTLXCurve dim(1);
    MakeLinear(dim, {0, 0}, {30, 0}, {15, 5});
    const CDimLinearData* d = dim.GetLinearDimData();
    ExpectPoint(d->m_textPoint, 15, 5);
    // With the arrows outside, the pieces are stubs that end 4 beyond the extension lines: 0 - 4
    // and 30 + 4.
    ExpectPoint(d->m_pieceEnd1, -4, 5);
    ExpectPoint(d->m_pieceEnd2, 34, 5);

    // The same span as above, differing just in this style flag: arrows that do not fit are
    // dropped instead of moved out.
    CDimStyle suppress;
    suppress.m_suppressArrowsNotFitting = 1;
    CTLXCurve bare(1);
    MakeLinear(bare, {0, 0}, {30, 0}, {15, 5}, &suppress);
    EXPECT_TRUE(LinearArrowsSuppressed(*bare.GetLinearDimData(), suppress));
    CDimArrow first, second;
    EXPECT_EQ(bare.ComputeDimArrows(first, second), 0);
    // Reuses both arrows after the suppressed case, so the values checked next come from this
    // call.
    EXPECT_EQ(dim.ComputeDimArrows(first, second), 2);
    ExpectPoint(first.tip, 0, 5);
    EXPECT_NEAR(first.direction, 0.0, 1e-12);  // from the stub towards the start
}

TEST_F(DimLayoutTest, TextMovedOutsideKeepsItsBoxOffTheDimensionLine)
{
    // Too short for the text: it goes beyond the end with a leader.
    CTLXCurve dim(1);
    // "6.0000" is 6 x 0.6 x 5 = 18 wide on a span of 6, so it cannot stand between the extension
    // lines even without arrows.
    MakeLinear(dim, {0, 0}, {6, 0}, {3, 5});
    ASSERT_TRUE(dim.GenerateDimCurves(CDimPens()));
    const CDimLinearData* d = dim.GetLinearDimData();
    EXPECT_GT(d->m_textPoint.x, 6.0);
    CBoundingBox box;
    box.SetEmpty();
    const auto* record = d->m_textBox.get();
    ASSERT_NE(record, nullptr);
    CTLXCurve boxEntity(2);
    // The dimension keeps its own text box, so the helper entity gets a copy; sharing the record
    // would give it two owners.
    boxEntity.SetGeometry(gk_curve_copy(record), false, CTLXCurve::kPolyline);
    boxEntity.GetExtents(box);
    EXPECT_GE(box.left, 6.0 - 1e-9);
}

TEST_F(DimLayoutTest, OrdinateChoosesItsAxisFromTheLeaderEnd)
{
    CTLXCurve up(1), side(2), down(3);
    // The leader end is straight above the feature at (30, 10), so x is measured. The next one
    // lies 30 across and 30 up, an exact tie, which goes to axis 2 and measures y. The last points
    // downwards and keeps x.
    MakeOrdinate(up, {30, 40});
    MakeOrdinate(side, {60, 40});
    MakeOrdinate(down, {30, -20});
    const CDimOrdinateData* d = up.GetOrdinateDimData();
    EXPECT_EQ(d->m_axis, 1);
    EXPECT_NEAR(d->m_measuredValue, 30.0, 1e-12);
    EXPECT_NEAR(d->m_textAngle, kPi / 2.0, 1e-9);
    const auto leader = Vertices(up);
    ASSERT_EQ(leader.size(), 4u);
    ExpectPoint(leader[0], 30, 11);  // offset from origin above the feature
    EXPECT_NEAR(leader[1].x, 30.0, 1e-9);
    EXPECT_GT(leader[1].y, leader[0].y);
    EXPECT_GT(leader[3].y, leader[2].y);
    EXPECT_EQ(side.GetOrdinateDimData()->m_axis, 2);
    EXPECT_NEAR(side.GetOrdinateDimData()->m_measuredValue, 10.0, 1e-12);
    const auto downward = Vertices(down);
    // The leader turns downwards with its end, but the text keeps its angle of +90 degrees and
    // still reads the same way.
    EXPECT_LT(downward[1].y, downward[0].y);
    EXPECT_NEAR(down.GetOrdinateDimData()->m_textAngle, kPi / 2.0, 1e-9);
}

// The datum stays where it was: the moved feature lies 5 further along x.
TEST_F(DimLayoutTest, MovedOrdinateMeasuresFromItsDatumAtOnce)
{
    CTLXCurve dim(1);
    MakeOrdinate(dim, {30, 40});
    EXPECT_EQ(MainText(dim), "30.0000");
    dim.MoveBy(5, 2);
    const CDimOrdinateData* d = dim.GetOrdinateDimData();
    ExpectPoint(d->m_datumPoint, 0, 0);
    ExpectPoint(d->m_featurePoint, 35, 12);
    bool isAngle = true;
    EXPECT_NEAR(dim.GetDimMeasurement(isAngle), 35.0, 1e-12);
    EXPECT_FALSE(isAngle);
    // Read without regenerating, so "35.0000" proves that MoveBy itself refreshed the texts;
    // MainText would hide a stale set.
    const auto texts = Texts(dim);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(std::string(texts.front()->GetKindDataAs<CCurveTextData>()->m_text), "35.0000");
    EXPECT_EQ(MainText(dim), "35.0000");
    // The outline starts 1 above the moved feature: 12 + 1 = 13.
    ExpectPoint(Vertices(dim).front(), 35, 13);
}

TEST_F(DimLayoutTest, AngularMeasuresTheAngleOnTheLocationsSide)
{
    CTLXCurve inside(1), outside(2), fixed(3);
    MakeAngular(inside, {5, 5});
    MakeAngular(outside, {-5, -5});
    // A fixed angle of 135 degrees would read upside down, so it is stored turned by half a turn:
    // 135 - 180 = -45.
    MakeAngular(fixed, {5, 5}, 3.0 * kPi / 4.0, true);
    bool isAngle = false;
    EXPECT_NEAR(inside.GetDimMeasurement(isAngle), kPi / 2.0, 1e-12);
    EXPECT_TRUE(isAngle);
    EXPECT_NEAR(outside.GetDimMeasurement(isAngle), 3.0 * kPi / 2.0, 1e-12);
    EXPECT_NEAR(fixed.GetAngularDimData()->m_textAngle, -kPi / 4.0, 1e-12);
    // The arc passes through the location, so its radius is the distance from the vertex.
    EXPECT_NEAR(inside.GetAngularDimData()->m_radius, std::hypot(5.0, 5.0), 1e-12);
    EXPECT_EQ(MainText(inside), "90.00\xC2\xB0");
}

TEST_F(DimLayoutTest, TwoLineAngularMeasuresTheOtherSideOnlyWhenAsked)
{
    for (bool otherSide : {false, true}) {
        CTLXCurve dim(1);
        MakeAngular(dim, {5, 5});
        auto* d = dim.GetAngularDimData();
        // Switches the record from vertex and rays to two lines by hand. PlaceAngularDim must
        // follow, as it derives the centre, the angles and the measured value from these fields.
        d->m_mode = 2;
        d->m_line1Start = {1, 0};
        d->m_line1End = {10, 0};
        d->m_line2Start = {0, 1};
        d->m_line2End = {0, 10};
        dim.PlaceAngularDim({5, 5}, otherSide);
        ExpectPoint(d->m_centre, 0, 0);
        // The other side is the rest of the full turn: 2 pi - pi / 2 = 1.5 pi.
        EXPECT_NEAR(d->m_measuredValue, otherSide ? 1.5 * kPi : kPi / 2.0, 1e-12) << otherSide;
    }
}

// Lines at 0 and 60 degrees cross at the origin: of the four angles between
// them, the one that holds the location is measured and its arc passes there.
TEST_F(DimLayoutTest, TwoLineAngularMeasuresTheAngleOfTheLocationsSector)
{
    const struct
    {
        double location;  // degrees about the crossing
        // The lines divide the turn into sectors 0-60, 60-180, 180-240 and 240-360 degrees, and
        // each case places its location in a different one: 210 falls in the third, which spans
        // 60.
        double measured;
    } cases[] = {{30, 60}, {120, 120}, {210, 60}, {300, 120}};
    for (const auto& c : cases) {
        CTLXCurve dim(1);
        MakeAngular(dim, {5, 5});
        auto* d = dim.GetAngularDimData();
        d->m_mode = 2;
        d->m_line1Start = {1, 0};
        d->m_line1End = {10, 0};
        d->m_line2Start = {0.5, 0.5 * std::sqrt(3.0)};
        d->m_line2End = {5, 5 * std::sqrt(3.0)};
        const double at = c.location * kPi / 180.0;
        dim.PlaceAngularDim({10 * std::cos(at), 10 * std::sin(at)}, false);
        EXPECT_NEAR(d->m_measuredValue, c.measured * kPi / 180.0, 1e-12) << c.location;
        double direction = at;
        // Brings the direction into the turn that begins at the start angle, so its offset can be
        // compared with the sweep even where the sector crosses zero.
        NormalizeAngleFrom(direction, d->m_startAngle);
        EXPECT_LT(direction - d->m_startAngle, d->m_endAngle - d->m_startAngle) << c.location;
    }
}

TEST_F(DimLayoutTest, FrameRowsAreOneAndSevenTenthsOfTheTextHeight)
{
    const CDimStyle style;
    const double h = style.m_textHeight;
    CTLXCurve one(1);
    one.SetFrameDim({0, 0}, 0.0, CharacteristicOnly(), style);
    const auto outline = Vertices(one);
    // The anchor is the middle of the left side of the first row, so the row reaches half of 1.7
    // h, or 0.85 h, above and below it.
    ASSERT_EQ(outline.size(), 6u);
    const double cell = h + 0.6 * h;  // two gaps of h/2 around the symbol
    ExpectPoint(outline[1], 0, 0.85 * h);
    ExpectPoint(outline[2], cell, 0.85 * h);
    ExpectPoint(outline[3], cell, -0.85 * h);
    ExpectPoint(outline[4], 0, -0.85 * h);

    CDimFrameText rows13 = CharacteristicOnly();
    // Fills the third row and leaves the second empty. The empty row takes no space, so the bottom
    // edge lies one row height below that of row 1.
    rows13.m_zoneHeight = "12";
    CTLXCurve two(2);
    two.SetFrameDim({0, 0}, 0.0, rows13, style);
    const auto staircase = Vertices(two);
    ASSERT_EQ(staircase.size(), 8u);
    EXPECT_NEAR(staircase[5].y, -1.7 * h - 0.85 * h, 1e-9);  // row 3 directly under row 1
    // One text for the symbol and one for the zone height.
    EXPECT_EQ(Texts(two).size(), 2u);

    CTLXCurve empty(3);
    empty.SetFrameDim({1, 2}, 0.0, CDimFrameText(), style);
    EXPECT_TRUE(Texts(empty).empty());
}

TEST_F(DimLayoutTest, CommonAccessorsKeepToTheirKinds)
{
    CTLXCurve frame(1);
    frame.SetFrameDim({0, 0}, 0.0, CharacteristicOnly(), CDimStyle());
    // A frame measures nothing and takes no forced text: the call is ignored, the measurement is 0
    // and it is not an angle.
    frame.SetDimText("forced");
    EXPECT_TRUE(frame.GetDimText().IsEmpty());
    bool isAngle = true;
    EXPECT_EQ(frame.GetDimMeasurement(isAngle), 0.0);
    EXPECT_FALSE(isAngle);
    CTLXCurve line(2);
    line.SetLine({0, 0}, {1, 1}, CTLXCurve::kLine);
    EXPECT_TRUE(line.GetDimStyleName().IsEmpty());
    EXPECT_EQ(line.GetDimStyle(), nullptr);

    CTLXCurve dim(1);
    MakeLinear(dim, {0, 0}, {100, 0}, {50, 20});
    dim.SetDimText("%%c12");
    // Works on a copy of the style, so the dimension is not handed a reference to the one it
    // holds.
    CDimStyle restyle = *dim.GetDimStyle();
    dim.SetDimStyle(restyle);
    // The caller's text is kept as given; its codes are replaced in the text drawn.
    EXPECT_EQ(std::string(dim.GetDimText()), "%%c12");
    EXPECT_EQ(MainText(dim), "\xC3\xB8" "12");
    CTLXCurve coded(3);
    CDimLinearParams p;
    p.first = {0, 0};
    p.second = {10, 0};
    p.location = {5, 5};
    p.text = "%%c12%%%";
    coded.SetLinearDim(p);
    // Text given through the parameters gets a different sign for the same code than text set by
    // SetDimText above. Of the three closing percent signs one is drawn.
    EXPECT_EQ(MainText(coded), "\xC3\x98" "12%");
}

// Every kind, with its measured texts and their placements and its outline.
struct Snapshot
{
    std::vector<std::string> texts;
    std::vector<CPoint2D> insertions;
    std::vector<double> rotations;
    std::vector<CPoint2D> outline;
};

// Regenerates, then collects the items that carry text data. The text, insertion and rotation
// lists grow together, so one index refers to the same text in each.
Snapshot Take(CTLXCurve& dim)
{
    Snapshot s;
    EXPECT_TRUE(dim.GenerateDimCurves(CDimPens()));
    const auto* data = dim.GetKindDataAs<CDimData>();
    for (int i = 0; data && i < data->m_generated->GetCount(); ++i) {
        CTLXCurve* c = data->m_generated->GetItem(i);
        if (const auto* t = c->GetKindDataAs<CCurveTextData>()) {
            s.texts.emplace_back(t->m_text);
            s.insertions.push_back(t->m_insertion);
            s.rotations.push_back(t->m_rotation);
        }
    }
    s.outline = Vertices(dim);
    return s;
}

// The sizes are asserted before the loops because both index b by the length of a.
void ExpectSame(const Snapshot& a, const Snapshot& b, const std::string& what)
{
    EXPECT_EQ(a.texts, b.texts) << what;
    ASSERT_EQ(a.insertions.size(), b.insertions.size()) << what;
    for (size_t i = 0; i < a.insertions.size(); ++i) {
        ExpectPoint(a.insertions[i], b.insertions[i].x, b.insertions[i].y, 1e-9);
        EXPECT_NEAR(a.rotations[i], b.rotations[i], 1e-12) << what;
    }
    ASSERT_EQ(a.outline.size(), b.outline.size()) << what;
    for (size_t i = 0; i < a.outline.size(); ++i)
        ExpectPoint(a.outline[i], b.outline[i].x, b.outline[i].y, 1e-9);
}

// The name labels failures and also singles out the frame in the transform test, where it is
// compared as a std::string because comparing two char pointers would compare addresses.
struct KindCase
{
    const char* name;
    std::function<void(CTLXCurve&)> make;
};

std::vector<KindCase> AllKinds()
{
    return {
        {"linear", [](CTLXCurve& d) { MakeLinear(d, {0, 0}, {100, 0}, {50, 20}); }},
        {"arc length", [](CTLXCurve& d) { MakeArcLength(d, CDimStyle()); }},
        {"ordinate", [](CTLXCurve& d) { MakeOrdinate(d, {30, 40}); }},
        {"angular", [](CTLXCurve& d) { MakeAngular(d, {5, 5}); }},
        {"radial", [](CTLXCurve& d) { MakeRadial(d, true); }},
        {"frame", [](CTLXCurve& d) { d.SetFrameDim({3, 4}, 0.3, CharacteristicOnly(), CDimStyle()); }},
        {"leader", [](CTLXCurve& d) { MakeLeader(d); }},
    };
}

TEST_F(DimLayoutTest, TransformedDimensionsRegenerateTheSameAfterSaving)
{
    for (const KindCase& kind : AllKinds()) {
        CTLXCurve dim(1);
        kind.make(dim);
        // The three transforms follow one another on the same entity, so the saved record has to
        // carry their combined effect.
        dim.Mirror({0, -50}, {0, 50});
        dim.Rotate({10, 10}, kPi / 2.0);
        dim.Scale({0, 0}, 2.0);
        const Snapshot before = Take(dim);
        EXPECT_FALSE(before.texts.empty()) << kind.name;
        // A frame turns as a whole with its angle; the other kinds keep
        // their texts upright.
        for (double rotation : kind.name == std::string("frame") ? std::vector<double>() : before.rotations) {
            // Upright means between -90 and +90 degrees, with both ends allowed.
            EXPECT_LE(rotation, kPi / 2.0 + 1e-12) << kind.name;
            EXPECT_GE(rotation, -kPi / 2.0 - 1e-12) << kind.name;
        }
        CTLXCurve read(2);
        // The stream holds the definition and not the generated curves, so Take has to lay the
        // texts out anew from the values that were read.
        ASSERT_EQ(ReadFromMemory(read, WriteToMemory(dim, false), false), 1) << kind.name;
        ExpectSame(Take(read), before, kind.name);
    }
}

TEST_F(DimLayoutTest, TransformsLayTheDimensionOutAgain)
{
    CTLXCurve dim(1);
    MakeLinear(dim, {0, 0}, {100, 0}, {50, 20});
    // A quarter turn about the origin takes the text from (50, 20) to (-20, 50) and makes the
    // horizontal dimension a vertical one. The checks after Scale still read through d, so a
    // transform must keep the same record object.
    dim.Rotate({0, 0}, kPi / 2.0);
    const CDimLinearData* d = dim.GetLinearDimData();
    EXPECT_EQ(d->m_mode, 2);
    EXPECT_NEAR(d->m_measuredValue, 100.0, 1e-9);
    ExpectPoint(d->m_textPoint, -20, 50, 1e-9);
    dim.Scale({0, 0}, 2.0);
    EXPECT_NEAR(d->m_measuredValue, 200.0, 1e-9);
    // Compares the product, because the drawn height is what doubles, from 5 to 10, whichever of
    // the two factors carries the change.
    EXPECT_NEAR(dim.GetDimStyle()->m_textHeight * dim.GetDimStyle()->m_overallScale, 10.0, 1e-6);
    EXPECT_EQ(MainText(dim), "200.0000");

    CTLXCurve angular(2);
    MakeAngular(angular, {5, 5});
    // Mirroring reverses the order of the rays; the dimension must still measure the 90 degrees
    // between them and not the 270 outside.
    angular.Mirror({0, 0}, {1, 0});
    bool isAngle = false;
    EXPECT_NEAR(angular.GetDimMeasurement(isAngle), kPi / 2.0, 1e-12);
}

TEST_F(DimLayoutTest, BadInputKeepsTheLastGoodGeometry)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CTLXCurve dim(1);
    MakeLinear(dim, {0, 0}, {100, 0}, {50, 20});
    const auto before = Vertices(dim);
    // A location that is not a number must leave the outline as the last valid layout built it.
    dim.BuildLinearDimOutline({nan, 3});
    const auto after = Vertices(dim);
    ASSERT_EQ(after.size(), before.size());
    ExpectPoint(after[1], before[1].x, before[1].y);

    CTLXCurve untouched(2);
    untouched.SetLine({0, 0}, {1, 0}, CTLXCurve::kLine);
    CDimLinearParams p;
    p.location = {nan, 0};
    // Refused parameters must not turn the entity into a dimension: it stays the line it was.
    untouched.SetLinearDim(p);
    EXPECT_EQ(untouched.GetKind(), CTLXCurve::kLine);

    // Sizes of zero or below and a precision far beyond a double's digits, combined with
    // coincident points: generating must still succeed.
    CDimStyle broken;
    broken.m_textHeight = 0.0f;
    broken.m_arrowSize = -2.0f;
    broken.m_textGap = -1.0f;
    broken.m_precision = 300;
    CTLXCurve coincident(1);
    MakeLinear(coincident, {5, 5}, {5, 5}, {5, 5}, &broken);
    EXPECT_TRUE(coincident.GenerateDimCurves(CDimPens()));
    EXPECT_EQ(coincident.GetLinearDimData()->m_measuredValue, 0.0);

    CDimStyle tiny;
    CTLXCurve zeroArc(3);
    CDimArcLengthParams arc;
    arc.location = {0, 0};
    arc.style = &broken;
    zeroArc.SetArcLengthDim(arc);
    EXPECT_TRUE(zeroArc.GenerateDimCurves(CDimPens()));
    // The angular and radial cases leave their points at the parameters' defaults, so there is no
    // direction or radius to lay out from.
    CTLXCurve zeroAngle(4);
    CDimAngularParams angular;
    angular.style = &broken;
    zeroAngle.SetAngularDim(angular);
    EXPECT_TRUE(zeroAngle.GenerateDimCurves(CDimPens()));
    CTLXCurve zeroRadius(5);
    CDimRadialParams radial;
    radial.style = &tiny;
    zeroRadius.SetRadialDim(radial);
    EXPECT_TRUE(zeroRadius.GenerateDimCurves(CDimPens()));
}

TEST_F(DimLayoutTest, LeaderHangsItsTextOnTheSideItEnds)
{
    CTLXCurve right(1);
    MakeLeader(right);
    EXPECT_TRUE(right.IsLeaderRightSide());
    ASSERT_TRUE(right.GenerateDimCurves(CDimPens()));
    const auto texts = Texts(right);
    // Just the two lines are drawn as texts, although MakeLeader also sets a frame text.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_GT(texts[0]->GetKindDataAs<CCurveTextData>()->m_insertion.x, 20.0);

    CPointArray up;
    up.AddXY(0, 0);
    up.AddXY(0, 10);
    CTLXCurve vertical(2);
    vertical.SetLeader(up, false, CDimStyle(), CLeaderSettings());
    EXPECT_FALSE(vertical.IsLeaderRightSide());  // straight up counts as left

    CDimArrow first, second;
    EXPECT_EQ(right.ComputeDimArrows(first, second), 1);
    ExpectPoint(first.tip, 0, 0);
    // The arrow sits on the first vertex and points away from the second: the segment rises at 45
    // degrees, so the arrow faces 45 + 180 = 225.
    EXPECT_NEAR(first.direction, kPi / 4.0 + kPi, 1e-12);
}

TEST_F(DimLayoutTest, RadialTextStandsBesideTheLineEndOnItsSide)
{
    const CDimStyle style;
    const double s = style.m_overallScale;
    CTLXCurve left(1), inside(2);
    CDimRadialParams p;
    p.centre = {0, 0};
    p.circlePoint = {-10, 0};
    p.textPosition = {-30, 10};
    left.SetRadialDim(p);
    // Clears the moved flag that goes with a given text position, so that the rebuild places the
    // text itself.
    left.GetRadialDimData()->m_textMoved = 0;
    left.RebuildRadialDim();
    const CDimRadialData* d = left.GetRadialDimData();
    const double w = 8 * 0.6 * style.m_textHeight;  // "R10.0000"
    const CPoint2D end = left.GetRadialDimLineEnd();
    // The text position is the centre of the text: from the line end go left by two arrow lengths
    // and the gap, both scaled, and then by half the text width.
    EXPECT_NEAR(d->m_textPosition.x, end.x - ((2.0 * style.m_arrowSize + style.m_textGap) * s + w / 2.0), 1e-9);
    EXPECT_NEAR(d->m_textPosition.y, end.y, 1e-9);

    // A location inside the circle: the arrow points outwards.
    p.circlePoint = {10, 0};
    p.textPosition = {0, 0};
    inside.SetRadialDim(p);
    // (4, 3) is 5 from the centre of a circle of radius 10, so the outline is built from a point
    // inside it.
    inside.BuildRadialDimOutline({4, 3});
    CDimArrow first, second;
    ASSERT_EQ(inside.ComputeDimArrows(first, second), 1);
    EXPECT_NEAR(first.direction, std::atan2(3.0, 4.0), 1e-12);
}

TEST_F(DimLayoutTest, LeaderAttachmentsPlaceTheBlockAtTheLastVertex)
{
    const struct { int16_t attachment; int code; } cases[] = {{0, 7}, {1, 10}, {2, 7}, {3, 10}, {4, 13}};
    for (const auto& c : cases) {
        CTLXCurve leader(1);
        CPointArray vertices;
        vertices.AddXY(0, 0);
        vertices.AddXY(20, 0);
        CLeaderSettings settings;
        // The leader runs to the right, so the right attachment is the one that counts.
        settings.m_rightAttachment = c.attachment;
        settings.m_underlineLast = 1;
        leader.SetLeader(vertices, false, CDimStyle(), settings);
        leader.GetKindDataAs<CDimLeaderData>()->m_lines = {CString("A"), CString("B"), CString("C")};
        leader.RebuildLeader();
        ASSERT_TRUE(leader.GenerateDimCurves(CDimPens()));
        const auto texts = Texts(leader);
        ASSERT_EQ(texts.size(), 3u);
        const auto* first = texts.front()->GetKindDataAs<CCurveTextData>();
        const auto* last = texts.back()->GetKindDataAs<CCurveTextData>();
        EXPECT_EQ(first->m_alignment, c.code) << c.attachment;
        // Underlining wraps the last line in its codes and leaves the first as given.
        EXPECT_EQ(std::string(last->m_text), "%%uC%%u");
        EXPECT_EQ(std::string(first->m_text), "A");
        // Attachments 3 and 4 put the last line level with the vertex, and attachment 1 the first
        // line; for 0 and 2 just the alignment code is checked.
        if (c.attachment >= 3) {
            EXPECT_NEAR(last->m_insertion.y, 0.0, 1e-9) << c.attachment;  // the last line at the vertex
        }
        if (c.attachment == 1) {
            EXPECT_NEAR(first->m_insertion.y, 0.0, 1e-9);
        }
    }
}

TEST_F(DimLayoutTest, TextOverExtensionLineLeavesTheLineWhole)
{
    CDimStyle style;
    // This setting turns the text and stands it over the second extension line, at x = 100.
    style.m_textHorizontal = 4;
    CTLXCurve dim(1);
    MakeLinear(dim, {0, 0}, {100, 0}, {50, 20}, &style);
    const CDimLinearData* d = dim.GetLinearDimData();
    // The two pieces meet in one point, so the dimension line has no gap for the text.
    EXPECT_TRUE(DimSamePoint(d->m_pieceEnd1, d->m_pieceEnd2));
    const double w = 8 * 0.6 * style.m_textHeight;
    EXPECT_NEAR(d->m_textPoint.x, 100.0, 1e-9);
    // The text is turned by 90 degrees, so its width runs along y and half of it is added above
    // the extension line's end and the gap.
    EXPECT_NEAR(d->m_textPoint.y, 20.0 + style.m_textGap + style.m_extBeyondDimLine + w / 2.0, 1e-9);
    EXPECT_NEAR(d->m_textAngle, kPi / 2.0, 1e-12);
}

} // namespace
