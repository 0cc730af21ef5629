/*
 * Draws text and attribute entities with GDI fonts, or their frame when the text cannot or should
 * not be shown. DrawText reduces both kinds to one ShownText, selects the font, sets colour and
 * alignment, and writes the runs either at a device point or under a text transform. Engraving
 * faces and marked selected texts are written inside a path bracket instead, so their glyphs are
 * collected and then stroked or used as a clip region. That route is enclosed by SaveDC and
 * RestoreDC, which take the path's side effects back.
 */
#include "drawing/render/TextDrawing.h"

#include "drawing/render/DrawContext.h"
#include "drawing/render/GeometryDrawing.h"
#include "drawing/render/ShownDeviceRect.h"

#include "drawing/entities/CurveAttributeData.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/TextControlCodes.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/styles/TextStyle.h"

#include "core/BoundingBox.h"
#include "core/Tolerances.h"
#include "core/ViewTransform.h"
#include "platform/gui/CDC.h"
#include "platform/gui/CRect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

namespace {

constexpr std::array<uint8_t, 8> kCheckerboard = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

// What the drawing needs of a text or an attribute.
struct ShownText
{
    // The style is a pointer into the entity's own record, so a ShownText must not outlive the
    // entity it was taken from.
    CString text;
    CPoint2D origin;      // the drawing origin of the frame builder
    double rotation = 0.0;
    double fitLength = 0.0;
    int32_t alignment = 0;
    const CTextStyle* style = nullptr;
};

// Works for both record types because they name these members alike; only the string to show
// differs and is passed separately.
template <typename Record>
ShownText ShownFrom(const Record& record, const CString& text)
{
    return {text, record.m_second, record.m_rotation, record.m_width, record.m_alignment, &record.m_style};
}

bool GetShownText(const CTLXCurve& entity, ShownText& shown)
{
    if (entity.GetKind() == CTLXCurve::kText) {
        if (const auto* text = entity.GetKindDataAs<CCurveTextData>()) {
            shown = ShownFrom(*text, text->m_text);
            return true;
        }
    } else if (entity.GetKind() == CTLXCurve::kAttribute) {
        if (const auto* attribute = entity.GetKindDataAs<CCurveAttributeData>()) {
            // An attribute shows its value only when the first flag is 1, and its tag otherwise.
            shown = ShownFrom(*attribute, attribute->m_flags[0] == 1 ? attribute->m_value : attribute->m_tag);
            return true;
        }
    }
    return false;
}

void DrawFrame(CDrawContext& context, const CTLXCurve& entity)
{
    DrawGeometry(*context.Settings().dc, *context.Settings().view, entity.GetGeometry(1));
}

bool Beyond(double value) { return std::fabs(value) > kAngleTolRad; }

// A slant, a width factor other than 1, mirroring or rotation is left to a world transform;
// without them the text can be written straight at its device point.
bool NeedsTextTransform(const ShownText& shown)
{
    const CTextStyle& style = *shown.style;
    return Beyond(style.m_obliqueAngle) || Beyond(style.m_widthFactor - 1.0) || style.m_backwards ||
           style.m_upsideDown || Beyond(shown.rotation);
}

int CountCharacters(std::string_view text)
{
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter such
    // as é counts once.
    int count = 0;
    for (const char ch : text)
        count += (static_cast<unsigned char>(ch) & 0xC0u) != 0x80u;
    return count;
}

// Code 6 spreads the characters over the fit length.
int SpreadExtra(CDrawContext& context, const ShownText& shown)
{
    // The codes are not drawn, so they must count neither as characters nor towards the natural
    // width.
    const CString plain = RemoveUnderlineCodes(shown.text);
    const int characters = CountCharacters(plain.view());
    // At least two characters are needed, as the gaps between them are the divisor.
    if (shown.alignment != 6 || characters < 2)
        return 0;
    const double fit = std::fabs(double(context.Settings().view->ToDeviceLengthX(shown.fitLength)));
    const double natural = context.Settings().dc->GetTextExtent(plain, plain.GetLength()).cx;
    // A fit of 200 pixels with a natural width of 164 and 10 characters gives 36 / 9 = 4 extra
    // pixels per gap. Text wider than the fit gets a negative value and is drawn tighter. The
    // clamp comes before the cast because converting an out-of-range double to int is undefined.
    const double extra = (fit - natural) / (characters - 1);
    return std::isfinite(extra) ? int(std::clamp(extra, -1e6, 1e6)) : 0;
}

// Single-stroke engraving glyphs come as closed outlines whose way back
// runs over the way out; leaving out each closing segment that would retrace
// draws them as open strokes. A figure of three points, or one turning the
// way the mirror flags make retraced strokes turn, loses its closing segment.
void DrawTextPath(CDC& dc, const CTextStyle& style)
{
    // Flattening turns curves into line segments, so the loop below meets only moves and lines.
    dc.FlattenPath();
    std::vector<CPoint> points;
    std::vector<uint8_t> types;
    if (dc.GetPath(points, types) <= 0)
        return;
    // The points are copied by now; the path is dropped and the strokes are drawn directly with
    // the current pen.
    dc.AbortPath();
    const bool flipped = style.IsSingleFlipped() != 0;
    size_t figureStart = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        // The close flag is combined with the point type, so it is masked off before the type is
        // compared.
        const uint8_t kind = types[i] & ~PT_CLOSEFIGURE;
        if (kind == PT_MOVETO) {
            figureStart = i;
            dc.MoveTo(points[i]);
            continue;
        }
        const bool closes = types[i] & PT_CLOSEFIGURE;
        if (!closes) {
            dc.LineTo(points[i]);
            continue;
        }
        double twiceArea = 0.0;
        // Shoelace sum over the figure, the last point joined to the first: (0, 0), (10, 0), (10,
        // 10) gives 0 + 100 + 0 = 100. The products are taken in double so that large device
        // coordinates cannot overflow an int.
        for (size_t k = figureStart; k <= i; ++k) {
            const CPoint& a = points[k];
            const CPoint& b = points[k == i ? figureStart : k + 1];
            twiceArea += double(a.x) * b.y - double(b.x) * a.y;
        }
        // An open stroke ends on the point before the closing one.
        const bool open = i - figureStart + 1 == 3 || (twiceArea > 0.0) != flipped;
        // An open figure skips both the line to its last point and the line back to the start: of
        // points A, B, C only A-B is drawn.
        if (!open) {
            dc.LineTo(points[i]);
            dc.LineTo(points[figureStart]);
        }
    }
}

}  // namespace

uint32_t TextAlignFlags(int32_t code, bool underlined)
{
    // Codes outside 7-9 and 13-15 stay on the baseline. Code 9, for example, gives TA_TOP with
    // TA_RIGHT, or TA_TOP with TA_LEFT when the text has underline codes.
    uint32_t vertical = TA_BASELINE;
    if (code >= 7 && code <= 9)
        vertical = TA_TOP;
    else if (code >= 13 && code <= 15)
        vertical = TA_BOTTOM;
    uint32_t horizontal = TA_LEFT;
    switch (code) {
    case 3: case 4: case 8: case 11: case 14: horizontal = TA_CENTER; break;
    case 5: case 9: case 12: case 15: horizontal = TA_RIGHT; break;
    default: break;
    }
    return vertical | (underlined ? TA_LEFT : horizontal);
}

void DrawTextRuns(CDrawContext& context, int32_t x, int32_t y, const CString& text)
{
    CDC& dc = *context.Settings().dc;
    if (!HasUnderlineCodes(text)) {
        dc.TextOut(x, y, text, text.GetLength());
        return;
    }
    const uint32_t align = dc.GetTextAlign();
    // With TA_UPDATECP, GDI ignores the coordinates given to TextOut and writes at the current
    // position, then advances it; each run thus starts where the last one ended.
    dc.SetTextAlign(align | TA_UPDATECP);
    dc.MoveTo(x, y);
    const std::string_view all = text.view();
    bool underline = false;
    size_t start = 0;
    for (;;) {
        // "ab%%ucd%%uef" is written as "ab", "cd" underlined, and "ef". Codes at either end or
        // side by side leave empty runs, which are skipped.
        const size_t code = all.find("%%u", start);
        const std::string_view run = all.substr(start, code == std::string_view::npos ? code : code - start);
        if (!run.empty())
            dc.TextOut(0, 0, run.data(), int(run.size()));
        if (code == std::string_view::npos)
            break;
        underline = !underline;
        context.SetFontUnderline(underline);
        start = code + 3;
    }
    // An odd number of codes leaves underlining on, and it must not carry over to the next text.
    if (underline)
        context.SetFontUnderline(false);
    dc.SetTextAlign(align);
}

void MarkSelectedRect(CDC& dc, const CRect& rect, COLORREF color)
{
    const int saved = dc.SaveDC();
    const COLORREF background = color == kNoMarkColor
                                    ? RgbColor(96, 96, 96)
                                    : RgbColor(GetRValue(color) / 2, GetGValue(color) / 2, GetBValue(color) / 2);
    dc.SetBkColor(background);
    dc.SetTextColor(RgbColor(255, 255, 255));
    dc.SelectObject(CBrush::FromPattern(kCheckerboard));
    // PATINVERT combines by exclusive or, so marking the same rectangle twice with the same colour
    // brings the pixels back.
    dc.PatBlt(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, PATINVERT);
    dc.RestoreDC(saved);
}

void DrawText(CDrawContext& context, const CTLXCurve& entity)
{
    ShownText shown;
    if (!GetShownText(entity, shown))
        return;
    const CTextStyle& style = *shown.style;
    const double pixels = std::fabs(context.Settings().view->scaleX * style.m_height);
    // The font is selected last, so none is asked for when only the frame is drawn. The negated
    // comparison also sends a NaN size to the frame.
    if (!context.Settings().showTexts || !(pixels >= context.Settings().minTextPixels) || !context.SelectTextFont(style)) {
        DrawFrame(context, entity);
        return;
    }
    CDC& dc = *context.Settings().dc;
    // The background mode is the caller's: a dimension's text fill sets it.
    dc.SetTextColor(context.ResolveColor(entity));
    dc.SetTextAlign(TextAlignFlags(shown.alignment, HasUnderlineCodes(shown.text)));

    const int engraving = style.IsEngraving();
    const bool markSelected = entity.IsSelected() && context.Settings().markSelectedTexts;
    const bool withPath = engraving != 0 || markSelected;
    int saved = 0;
    if (withPath) {
        // Saved before the path begins, so that RestoreDC can undo the clip region that
        // FillSelectedTextPath sets. Inside the bracket TextOut adds glyph outlines to the path
        // instead of painting.
        saved = dc.SaveDC();
        dc.BeginPath();
    }
    // Measured after SelectTextFont, because the natural width depends on the selected font.
    const int extra = SpreadExtra(context, shown);
    if (extra != 0)
        dc.SetTextCharacterExtra(extra);
    if (NeedsTextTransform(shown)) {
        // The style is set only while the transform is made from it; the runs then go to (0, 0),
        // as the transform carries the origin.
        const CTextStyle* previous = context.GetTextStyle();
        context.SetTextStyle(&style);
        context.SetTextStyleTransform(shown.origin.x, shown.origin.y, shown.rotation);
        context.SetTextStyle(previous);
        DrawTextRuns(context, 0, 0, shown.text);
        context.ApplyWorldTransform();
    } else {
        const CViewTransform& view = *context.Settings().view;
        DrawTextRuns(context, view.ToDeviceX(shown.origin.x), view.ToDeviceY(shown.origin.y), shown.text);
    }
    // Reset by hand, since the route without a path has no RestoreDC to do it.
    if (extra != 0)
        dc.SetTextCharacterExtra(0);
    if (!withPath)
        return;
    // Widening replaces the path by the outline of its stroke, so a selected text of this kind
    // shows as hollow lines.
    if (engraving == 1) {
        dc.EndPath();
        if (entity.IsSelected())
            dc.WidenPath();
        dc.StrokePath();
    } else if (engraving == 2) {
        dc.EndPath();
        DrawTextPath(dc, style);
    } else {
        // Reached only for a marked selected text that is not engraved. The path is still open
        // here, because the called function ends it itself.
        FillSelectedTextPath(context, entity, style.m_height);
    }
    dc.RestoreDC(saved);
}

// The grown extents of the text filled with the checkerboard through the
// glyph path made the clip region.
void FillSelectedTextPath(CDrawContext& context, const CTLXCurve& entity, double height)
{
    CDC& dc = *context.Settings().dc;
    dc.EndPath();
    // RGN_COPY replaces the clip region outright and it is not put back here, so callers must have
    // saved the device context.
    dc.SelectClipPath(RGN_COPY);
    CBoundingBox extents;
    entity.GetExtents(extents);
    extents.left -= height;
    extents.right += height;
    extents.bottom -= height;
    extents.top += height;
    // The view may swap left and right, hence the min and max below.
    const CDeviceRect rect = context.Settings().view->BoxToRect(extents);
    CRect shown;
    if (!ShownDeviceRect(dc, std::min(rect.left, rect.right), rect.top, std::max(rect.left, rect.right),
                         rect.bottom, 1, shown))
        return;
    const CBrush previous = dc.SelectObject(CBrush::FromPattern(kCheckerboard));
    dc.PatBlt(shown.left, shown.top, shown.Width(), shown.Height(), PATCOPY);
    dc.SelectObject(previous);
}
