/*
 * Lays a text along a curve by walking a distance along the path, one character width plus a gap
 * at a time, and storing each place as a glyph in a pattern path. The drawing half asks for that
 * path only when the entity holds none, then draws it through the pattern path code with the
 * text's style set in the context. Alignment codes decide both where the walk starts and in which
 * direction it goes, so the two helpers that read them must agree.
 */
#include "drawing/render/TextPathDrawing.h"

#include "drawing/render/DrawContext.h"
#include "drawing/render/GeometryDrawing.h"
#include "drawing/render/PatternPathDrawing.h"
#include "drawing/render/TextDrawing.h"
#include "drawing/render/TextMeasure.h"

#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/PatternPath.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/styles/TextStyle.h"

#include "core/ViewTransform.h"
#include "platform/TextCodec.h"
#include "platform/gui/CDC.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kLeastPathTextPixels = 8.0;
// Characters are measured at least this high, then scaled back.
constexpr double kLeastMeasuredHeight = 30.0;
// Beyond this many characters a path text places no more.
constexpr size_t kMostPathCharacters = 10000;

// The text's characters as Windows-1252 codes, which the pattern path keeps.
std::string Codes(const CString& text)
{
    // Cutting after the conversion is harmless to the characters, as each is a single byte here.
    std::string codes = Utf8ToCp1252(text.view());
    if (codes.size() > kMostPathCharacters)
        codes.resize(kMostPathCharacters);
    return codes;
}

// Doubles until the measured height reaches 30: height 2.5 gives factor 16 and is measured at 40.
// Extents come in whole pixels, so small heights would round badly. The upper bound ends the loop
// for zero and negative heights.
double MeasureHeightFactor(double height)
{
    double factor = 1.0;
    while (height * factor < kLeastMeasuredHeight && factor < 1e12)
        factor *= 2.0;
    return factor;
}

// These are the codes for which StartDistance answers the path's end; a code added to one list
// belongs in the other.
bool RunsBackwards(int32_t code)
{
    return code == 5 || code == 9 || code == 12 || code == 15;
}

// Needs a count of at least 1, because count - 1 is unsigned; the caller leaves earlier on an
// empty text. For code 1, a fit of 100 and 5 characters start at 0.4 * 25 = 10 on an open path and
// at 0.4 * 20 = 8 on a closed one, where the last gap leads back to the start.
double StartDistance(int32_t code, double length, double fit, size_t count, bool closed)
{
    switch (code) {
    case 1: {
        const double gaps = double(closed ? count : count - 1);
        return gaps > 0 ? 0.4 * (fit / gaps) : 0.0;
    }
    case 3: case 4: case 8: case 11: case 14: return (length - fit) / 2.0;
    case 5: case 9: case 12: case 15: return length;
    default: return 0.0;
    }
}

// The character places along the path into glyphs.
void AddText14Glyphs(const CTLXCurve& entity, const CCurveTextData* text, const GK_CURVE* path,
                     CPatternPath& glyphs)
{
    const CTextStyle& style = text->m_style;
    const std::string codes = Codes(text->m_text);
    if (codes.empty())
        return;
    const double height = style.m_height;
    const double factor = MeasureHeightFactor(height);
    std::vector<double> widths;
    double total = 0.0;
    for (const char code : codes) {
        const CString character = Cp1252ToUtf8(std::string_view(&code, 1));
        widths.push_back(MeasureStyledText(character, style, height * factor).cx / factor * style.m_widthFactor);
        total += widths.back();
    }
    const double length = entity.PathLength();
    const double fit = text->m_width;
    // Spreads what the widths leave of the fit over the characters: fit 100, total 80 and 10
    // characters give a gap of 2. It turns negative when the characters are wider than the fit,
    // which pushes them together.
    double gap = (fit - total) / double(codes.size());
    const bool backwards = RunsBackwards(text->m_alignment);
    double distance = StartDistance(text->m_alignment, length, fit, codes.size(), entity.IsClosed());
    // With negative widths and gap the same loop walks from the end towards the start.
    if (backwards) {
        gap = -gap;
        for (double& width : widths)
            width = -width;
    }
    // The last character is placed first when either the style or the walk is reversed; when both
    // are, the two cancel out. An ordinary text walked from the end thus still reads along the
    // path's direction.
    const bool lastFirst = (style.m_backwards != 0) != backwards;
    const double offset = text->m_second.y;
    for (size_t n = 0; n < codes.size(); ++n) {
        const size_t i = lastFirst ? codes.size() - 1 - n : n;
        const double centre = distance + widths[i] / 2.0;
        // Advanced before the point is looked up, so a character that is skipped still takes its
        // room and the others keep their places.
        distance += widths[i] + gap;
        double x = 0.0, y = 0.0, angle = 0.0;
        if (!std::isfinite(centre) || !entity.PointAtDistance(centre, x, y, angle, path))
            continue;
        // Moves the point at right angles to the path, to the left of its direction for a positive
        // offset: at angle 0 an offset of 2 adds 2 to y.
        x -= offset * std::sin(angle);
        y += offset * std::cos(angle);
        glyphs.AddTypedPoint(uint8_t(codes[i]), x, y, angle);
    }
}

}  // namespace

const CPatternPath* BuildText14Glyphs(const CTLXCurve& entity)
{
    const CPatternPath* kept = entity.GetPatternPath();
    const auto* text = entity.GetKindDataAs<CCurveTextData>();
    const GK_CURVE* path = entity.GetGeometry(1);
    if (entity.GetKind() != CTLXCurve::kTextPath || !text || !path)
        return kept;
    auto built = std::make_unique<CPatternPath>();
    AddText14Glyphs(entity, text, path, *built);
    // The new path is moved away here, so callers must go on with the returned pointer.
    return entity.RemakePatternPath(kept, std::move(built));
}

void DrawText14(CDrawContext& context, const CTLXCurve& entity)
{
    const auto* text = entity.GetKindDataAs<CCurveTextData>();
    if (!text)
        return;
    CDC& dc = *context.Settings().dc;
    const CViewTransform& view = *context.Settings().view;
    const CTextStyle& style = text->m_style;
    const double pixels = std::fabs(view.scaleX * style.m_height);
    // The font is asked for last, so none is selected for texts that are off or too small. With
    // scale 2 a height of 3 gives 6 pixels and shows the path alone, a height of 4 gives 8 and
    // shows characters. The negation sends NaN to the path as well.
    if (!context.Settings().showTexts || !(pixels >= kLeastPathTextPixels) || !context.SelectTextFont(style)) {
        DrawGeometry(dc, view, entity.GetGeometry(1));
        return;
    }
    const CPatternPath* glyphs = entity.GetPatternPath();
    if (!glyphs)
        glyphs = BuildText14Glyphs(entity);
    if (!glyphs)
        return;
    dc.SetTextColor(context.ResolveColor(entity));
    dc.SetBkMode(TRANSPARENT);
    // The stored points lie on the path or its offset, so the alignment decides which part of a
    // character touches them: its top for codes 7 to 9, its baseline for the rest.
    const bool top = text->m_alignment >= 7 && text->m_alignment <= 9;
    dc.SetTextAlign(TA_CENTER | (top ? TA_TOP : TA_BASELINE));
    const bool selected = entity.IsSelected();
    const bool withPath = selected && context.Settings().markSelectedTexts && !style.IsEngraving();
    // Drawn before BeginPath, otherwise the curve would become part of the recorded character
    // outlines.
    if (selected)
        DrawGeometry(dc, view, entity.GetGeometry(1));
    int saved = 0;
    if (withPath) {
        saved = dc.SaveDC();
        dc.BeginPath();
    }
    // The context is shared with other drawing and the style belongs to this entity, so the
    // earlier pointer is put back straight after the glyphs.
    const CTextStyle* previous = context.GetTextStyle();
    context.SetTextStyle(&style);
    DrawPatternPath(context, *glyphs, &entity);
    context.SetTextStyle(previous);
    context.ApplyWorldTransform();
    if (withPath) {
        FillSelectedTextPath(context, entity, style.m_height);
        dc.RestoreDC(saved);
    }
}
