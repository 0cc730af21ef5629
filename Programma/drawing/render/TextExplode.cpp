/*
 * Turns a text into curves appended to a target list: regions with holes for outline faces,
 * strokes for engraving faces. A plain text is first rebuilt as a temporary text along a straight
 * baseline, so both kinds go through ExplodeTextPath. There each character of the pattern path is
 * fetched as outlines at a fixed em size, then scaled, styled and moved to its place by Place. The
 * result is 1 when at least one curve was added and 0 otherwise.
 */
#include "drawing/render/TextExplode.h"

#include "drawing/render/GlyphOutline.h"
#include "drawing/render/TextDrawing.h"
#include "drawing/render/TextPathDrawing.h"

#include "drawing/entities/CurveSignedArea.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/PatternPath.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/styles/TextStyle.h"

#include "core/BoundingBox.h"
#include "core/Tolerances.h"
#include "core/Transform2D.h"
#include "core/PointArray.h"
#include "platform/TextCodec.h"
#include "platform/gui/CDC.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

namespace {

constexpr int32_t kOutlineEmHeight = 1000;

LOGFONT OutlineFont(const CTextStyle& style)
{
    // Only face, weight and italics go into the font; width factor, slant and mirroring are
    // applied later to the curves. A negative height asks GDI for the em height rather than the
    // cell height.
    LOGFONT font;
    SetFaceName(font, style.m_face);
    font.lfHeight = -kOutlineEmHeight;
    font.lfWeight = style.m_fontStyle == kFontBold || style.m_fontStyle == kFontBoldItalic ? 900 : 0;
    font.lfItalic = style.m_fontStyle == kFontItalic || style.m_fontStyle == kFontBoldItalic ? 1 : 0;
    font.lfCharSet = 1;
    font.lfOutPrecision = 4;
    font.lfPitchAndFamily = 16;
    return font;
}

// The character a pattern path keeps by its Windows-1252 code.
uint32_t CharacterCode(uint8_t code)
{
    const char byte = char(code);
    const CString utf8 = Cp1252ToUtf8(std::string_view(&byte, 1));
    const auto* b = reinterpret_cast<const unsigned char*>(utf8.c_str());
    // Decodes one UTF-8 sequence. Three bytes are enough for the Windows-1252 characters: code
    // 0x80, the euro sign, is E2 82 AC and gives 0x2000 + 0x80 + 0x2C = 0x20AC.
    if (b[0] < 0x80)
        return b[0];
    if ((b[0] & 0xE0) == 0xC0)
        return uint32_t(b[0] & 0x1F) << 6 | (b[1] & 0x3F);
    return uint32_t(b[0] & 0x0F) << 12 | uint32_t(b[1] & 0x3F) << 6 | (b[2] & 0x3F);
}

// Adds the outlines in em units at the origin. Calling it twice on one list lays the characters
// over each other, which the height measurement in ExplodeTextPath relies on.
bool AddCharacter(CTLXCurves& into, uint32_t character, const LOGFONT& font)
{
    CGlyphOutline outline;
    outline.m_scale = 1.0;
    if (!outline.GetOutline(character, &font))
        return false;
    outline.AddPolygons(into, 0, 0);
    return true;
}

// Kind 13 laid along its baseline: the line and the path code the
// alignment comes to.
struct Baseline
{
    CPoint2D start, end;
    int32_t code;
};

Baseline BaselineOf(const CCurveTextData& text)
{
    const double w = text.m_width;
    const CPoint2D d(std::cos(text.m_rotation), std::sin(text.m_rotation));
    const CPoint2D& p = text.m_insertion;
    // A point k text widths from the insertion along the rotation; negative k lies before it.
    auto at = [&](double k) { return CPoint2D(p.x + k * w * d.x, p.y + k * w * d.y, 1); };
    switch (text.m_alignment) {
    case 0: return {at(0), at(1), 0};
    case 1: return {at(0), at(1), 1};
    case 2: return {at(0), at(1), 3};
    // The line runs a full width to both sides, so the insertion is its middle: width 40 at (100,
    // 0) without rotation gives (60, 0) to (140, 0).
    case 3: return {at(-1), at(1), 3};
    case 4: return {at(-1), at(1), 4};
    // The line ends at the insertion: with the same numbers, (60, 0) to (100, 0).
    case 5: return {at(-1), at(0), 3};
    case 8: case 11: case 14: return {at(-1), at(1), text.m_alignment};
    case 9: case 12: case 15: return {at(-1), at(0), text.m_alignment};
    default: return {at(0), at(1), text.m_alignment};
    }
}

void SortByArea(std::vector<std::unique_ptr<CTLXCurve>>& curves)
{
    // Largest first, with equal areas left in their order. The area is compared without regard to
    // what the curve will become.
    std::stable_sort(curves.begin(), curves.end(),
                     [](const auto& a, const auto& b) { return a->GetArea() > b->GetArea(); });
}

struct Placement
{
    double scale = 1.0;      // outline units to drawing units
    double capHeight = 0.0;  // scaled
};

// Moves one character's piece from outline units to its place on the path.
void Place(CTLXCurve& piece, const CTLXCurve& text, const CCurveTextData& data, const CPatternSegment& glyph,
           const CPatternPath& path, const Placement& placement, double width)
{
    const CTextStyle& style = data.m_style;
    piece.SetColor(text.GetColor());
    piece.SetFillColor(text.GetColor());
    piece.SetLayer(text.GetLayer());
    // Scaling comes first, because the width and cap height used below are already in drawing
    // units.
    piece.Scale(CPoint2D(0, 0, 1), placement.scale);
    if (std::fabs(style.m_widthFactor - 1.0) > kFactorTol)
        piece.ScaleXY(CPoint2D(0, 0, 1), style.m_widthFactor, 1.0, nullptr, nullptr, -1);
    // The point (dx, dy) is the pivot: half the width across, and on the baseline or, for codes
    // 7-9, at cap height. The mirror axes and the rotation go through it, so it stays put until
    // the final move.
    const double dx = width / 2.0;
    const bool top = data.m_alignment >= 7 && data.m_alignment <= 9;
    const double dy = top ? placement.capHeight : 0.0;
    if (style.m_backwards)
        piece.Mirror(CPoint2D(dx, 0, 1), CPoint2D(dx, 10, 1));
    if (style.m_upsideDown)
        piece.Mirror(CPoint2D(0, dy, 1), CPoint2D(10, dy, 1));
    if (std::fabs(style.m_obliqueAngle) > kAngleTolRad) {
        CTransform2D shear;
        // Mirroring upside down has already reversed the vertical direction, so the shear angle
        // changes sign with it.
        shear.ShearX(dy, style.m_upsideDown ? style.m_obliqueAngle : -style.m_obliqueAngle);
        piece.TransformInto(shear, nullptr, nullptr, -1);
    }
    if (std::fabs(glyph.m_values[4]) > kAngleTolRad)
        piece.Rotate(CPoint2D(dx, dy, 1), glyph.m_values[4]);
    // Brings the pivot onto the glyph's point: with path origin (100, 50), glyph values 12 and 0,
    // dx 3 and dy 0, the shift is (109, 50) and the pivot (3, 0) lands on (112, 50).
    piece.MoveBy(path.GetOriginX() + glyph.m_values[0] - dx, path.GetOriginY() + glyph.m_values[1] - dy);
}

// Outline faces: every clockwise contour a region, the counter-clockwise
// ones (counters) its holes where they fit.
int AddRegions(CTLXCurves& contours, CTLXCurves& target, const CTLXCurve& text, const CCurveTextData& data,
               const CPatternSegment& glyph, const CPatternPath& path, const Placement& placement, double width)
{
    std::vector<std::unique_ptr<CTLXCurve>> outlines, holes;
    for (int i = 0; i < contours.GetCount(); ++i) {
        // Copies are sorted and used up here, so the caller's contours stay as they were.
        auto copy = std::make_unique<CTLXCurve>(-1, text.GetTolerance());
        copy->CopyFrom(*contours.GetItem(i));
        (CurveSignedArea(copy->GetGeometry(1), false) < 0.0 ? holes : outlines).push_back(std::move(copy));
    }
    SortByArea(outlines);
    SortByArea(holes);
    int added = 0;
    for (const auto& outline : outlines) {
        CTLXCurve region(-1, text.GetTolerance());
        if (!region.MakeRegionFrom(*outline, false, false, 0.0))
            continue;
        // A hole goes to the first, and so largest, region that accepts it and is then reset, so
        // that no later region gets it too. Holes that no region accepts are dropped.
        for (auto& hole : holes)
            if (hole && region.AddRegionHole(*hole, true, false, 0.0))
                hole.reset();
        // Placed only once the holes are in, so that they are transformed together with the
        // outline.
        Place(region, text, data, glyph, path, placement, width);
        target.AddNew()->CopyFrom(region);
        ++added;
    }
    return added;
}

int AddStrokes(CTLXCurves& contours, CTLXCurves& target, const CTLXCurve& text, const CCurveTextData& data,
               const CPatternSegment& glyph, const CPatternPath& path, const Placement& placement, double width,
               int engraving)
{
    // Contours stay separate curves here, without holes. Only engraving 2 reopens them, by the
    // same tests of point count and turning direction as DrawTextPath.
    int added = 0;
    const bool flipped = data.m_style.IsSingleFlipped() != 0;
    for (int i = 0; i < contours.GetCount(); ++i) {
        CTLXCurve stroke(-1, text.GetTolerance());
        stroke.CopyFrom(*contours.GetItem(i));
        if (engraving == 2) {
            CPointArray vertices;
            stroke.GetVertexArray(vertices);
            const bool open = vertices.GetSize() == 3 ||
                              (CurveSignedArea(stroke.GetGeometry(1), false) < 0.0) != flipped;
            // The polyline is rebuilt from the copied vertices without the last one, so A, B, C
            // becomes A-B. With fewer than three vertices nothing could be left out without losing
            // the stroke.
            if (open && vertices.GetSize() > 2) {
                stroke.BeginPolyline(vertices.GetAt(0)->x, vertices.GetAt(0)->y);
                for (int k = 1; k + 1 < vertices.GetSize(); ++k)
                    stroke.AppendVertex(vertices.GetAt(k)->x, vertices.GetAt(k)->y);
            }
        }
        Place(stroke, text, data, glyph, path, placement, width);
        target.AddNew()->CopyFrom(stroke);
        ++added;
    }
    return added;
}

int ExplodeTextPath(CTLXCurve& text, CTLXCurves& target)
{
    const auto* data = text.GetKindDataAs<CCurveTextData>();
    if (!data)
        return 0;
    // Glyph positions are built on first need, which changes the text passed in; the path is
    // fetched again afterwards.
    if (!text.GetPatternPath() || text.GetPatternPath()->GetCount() == 0)
        BuildText14Glyphs(text);
    const CPatternPath* path = text.GetPatternPath();
    if (!path || path->GetCount() == 0)
        return 0;
    const LOGFONT font = OutlineFont(data->m_style);
    CTLXCurves capital, both;
    // P alone gives the cap height, P and p together the height from the top of the capital to the
    // bottom of the descender.
    if (!AddCharacter(capital, 'P', font) || !AddCharacter(both, 'P', font) || !AddCharacter(both, 'p', font))
        return 0;
    const double capHeight = capital.GetExtents(false).Height();
    const double height = both.GetExtents(false).Height();
    // Guards the division below and also refuses NaN.
    if (!(height > 0.0))
        return 0;
    Placement placement;
    // If P is 700 units high and p reaches 200 below the baseline, the height is 900; a style
    // height of 9 then gives scale 0.01 and a cap height of 7.
    placement.scale = data->m_style.m_height / height;
    placement.capHeight = placement.scale * capHeight;
    const int engraving = data->m_style.IsEngraving();
    int added = 0;
    for (int i = 0; i < path->GetCount(); ++i) {
        const CPatternSegment& glyph = *path->GetAt(i);
        // From kFirstCharacter on, the segment type is itself the character code; lower types are
        // not characters.
        if (glyph.m_type < CPatternSegment::kFirstCharacter)
            continue;
        CTLXCurves contours;
        if (!AddCharacter(contours, CharacterCode(glyph.m_type), font))
            continue;
        // The right edge is measured from the character's origin, so the space before the glyph
        // counts as part of the width.
        const double width = placement.scale * contours.GetExtents(false).right;
        added += engraving == 0
                     ? AddRegions(contours, target, text, *data, glyph, *path, placement, width)
                     : AddStrokes(contours, target, text, *data, glyph, *path, placement, width, engraving);
    }
    return added > 0 ? 1 : 0;
}

}  // namespace

int ExplodeText(CTLXCurve& text, CTLXCurves& target)
{
    // A text path is exploded as it stands; everything below prepares an equivalent for plain
    // text, leaving the given text unchanged.
    if (text.GetKind() == CTLXCurve::kTextPath)
        return ExplodeTextPath(text, target);
    const auto* data = text.GetKindDataAs<CCurveTextData>();
    if (text.GetKind() != CTLXCurve::kText || !data)
        return 0;
    const Baseline baseline = BaselineOf(*data);
    CTLXCurve line(-1, text.GetTolerance());
    line.SetLine(baseline.start, baseline.end, CTLXCurve::kLine);
    CTLXCurve along(-1, text.GetTolerance());
    along.SetText14(data->m_text, data->m_style.m_height, baseline.code, data->m_style, line);
    // Place reads colour and layer from the text it is handed, so the temporary one must carry
    // those of the original.
    along.SetColor(text.GetColor());
    along.SetLayer(text.GetLayer());
    return ExplodeTextPath(along, target);
}
