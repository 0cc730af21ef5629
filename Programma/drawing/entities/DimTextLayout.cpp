/*
 * Measures a dimension's texts and places them as one block turned about a point. MeasureDimText
 * fills slots 0 to 3 with the primary main, upper, lower and trailing texts, 4 to 7 with the
 * alternate ones, and puts the size of the whole block in slot 8. DimTextRect turns that total
 * into the surrounding rectangle, while AddDimTextBlock derives the position of each text from the
 * single sizes. GenerateDimTexts runs these steps for an entity; BeginDimRebuild clears texts and
 * box left from an earlier build, so it belongs before them.
 */
#include "drawing/entities/DimTextLayout.h"

#include "drawing/entities/DimStyle.h"
#include "drawing/entities/PatternPath.h"
#include "drawing/entities/PolylineRecordBuild.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TextMetrics.h"

#include <algorithm>
#include <cmath>

namespace {

// Text alignment codes: horizontally centred, vertically middle, top, bottom.
constexpr int kMiddleCentre = 4;
constexpr int kTopCentre = 8;
constexpr int kBottomCentre = 14;

CString WithoutUnderline(const CString& text)
{
    // The code %%u switches underlining and draws nothing itself, so it must not add to the width.
    CString copy = text;
    copy.Replace("%%u", "");
    return copy;
}

void MeasureOne(const CDimStyle& style, const CString& text, double k, double factor, double& width,
                double& height)
{
    width = height = 0.0;
    if (text.IsEmpty())
        return;
    const CString drawn = WithoutUnderline(text);
    const CTextMetrics metrics = MeasureText(drawn, style.m_textStyle).value_or(NominalTextMetrics(drawn));
    const double cx = metrics.width;
    // The 100 cancels the 0.01 in k: with a scaled text height of 5, k is 0.05, and an ascent +
    // descent of 1.2 gives 120 * 0.05 = 6.
    const double cy = (metrics.ascent + metrics.descent) * 100.0;
    width = style.m_textStyle.m_widthFactor * factor * cx * k;
    height = factor * cy * k;
    if (!std::isfinite(width) || width < 0.0)
        width = 0.0;
    if (!std::isfinite(height) || height < 0.0)
        height = 0.0;
}

struct LineSizes
{
    double width;
    double height;
};

LineSizes LineSize(const CDimTextSizes& s, int first)
{
    const double* w = s.width + first;
    const double* h = s.height + first;
    // The tolerances are stacked, so only the wider one adds width. Widths 20, 6, 8 and 4 give 32;
    // heights 5, 3 and 3 give max(5, 6) = 6.
    return {w[0] + std::max(w[1], w[2]) + w[3], std::max(h[0], h[1] + h[2])};
}

// Places texts relative to the block's centre, turning each offset by the block's angle. It holds
// references, so the curve list and the style must outlive it.
class BlockWriter
{
public:
    BlockWriter(CTLXCurves& into, const CDimStyle& style, const CPoint2D& point, double angle)
        : m_into(into), m_style(style), m_point(point), m_angle(angle),
          m_c(std::cos(angle)), m_s(std::sin(angle))
    {
    }

    void Place(const CString& text, double dx, double dy, int code, double height) const
    {
        CTLXCurve* entity = m_into.AddNew();
        if (!entity)
            return;
        const CPoint2D at{m_point.x + dx * m_c - dy * m_s, m_point.y + dx * m_s + dy * m_c};
        entity->SetText(text, at, m_angle, 0.0, height, code, m_style.m_textStyle);
    }

    // One line of main, tolerance and trailing texts with its anchor.
    void Line(const CDimTextSizes& s, int first, double ax, double ay, double H, double Ht) const
    {
        const CString* t = s.text + first;
        const double* w = s.width + first;
        const double* h = s.height + first;
        // The anchor ax, ay is the centre of the whole line. With widths 20, 8 and 4 about ax = 0,
        // the line spans -16 to 16, and the centres fall at -6 for main, 8 for the tolerances and
        // 14 for the trailing text.
        const double m = std::max(w[1], w[2]);
        const double Hp = std::max(h[0], h[1] + h[2]);
        if (!t[0].IsEmpty() && t[1].IsEmpty() && t[2].IsEmpty()) {
            Place(t[0], ax - w[3] / 2.0, ay, kMiddleCentre, H);
        } else if (t[0].IsEmpty() && !t[1].IsEmpty()) {
            // Tolerance texts without a main text, as limits give when there is no lead text: they
            // are stacked half an upper text height above and below the centre.
            Place(t[1], ax - w[3] / 2.0, ay + h[1] / 2.0, kMiddleCentre, Ht);
            Place(t[2], ax - w[3] / 2.0, ay - h[1] / 2.0, kMiddleCentre, Ht);
        } else {
            if (!t[0].IsEmpty())
                Place(t[0], ax - m / 2.0 - w[3] / 2.0, ay, kMiddleCentre, H);
            const double tx = ax + w[0] / 2.0 - w[3] / 2.0;
            if (!t[1].IsEmpty()) {
                // A pair is pinned to the top and bottom of the line height. m_toleranceVertical
                // matters only to a lone upper text: 0 sets it low, 2 high, any other value in the
                // middle.
                if (!t[2].IsEmpty())
                    Place(t[1], tx, ay + Hp / 2.0, kTopCentre, Ht);
                else if (m_style.m_toleranceVertical == 0)
                    Place(t[1], tx, ay - 0.4 * Hp, kBottomCentre, Ht);
                else if (m_style.m_toleranceVertical == 2)
                    Place(t[1], tx, ay + 0.5 * Hp, kTopCentre, Ht);
                else
                    Place(t[1], tx, ay, kMiddleCentre, Ht);
            }
            if (!t[2].IsEmpty())
                Place(t[2], tx, ay - Hp / 2.0, kBottomCentre, Ht);
        }
        if (!t[3].IsEmpty())
            Place(t[3], ax + (w[0] + m) / 2.0, ay, kMiddleCentre, H);
    }

private:
    CTLXCurves& m_into;
    const CDimStyle& m_style;
    CPoint2D m_point;
    double m_angle;
    double m_c;
    double m_s;
};

} // namespace

double DimScaled(const CDimStyle& style, double size)
{
    const double scaled = size * style.m_overallScale;
    // Negative, infinite and NaN results become 0, so that callers get a finite, non-negative
    // size.
    return std::isfinite(scaled) && scaled > 0.0 ? scaled : 0.0;
}

CDimTextSizes MeasureDimText(const CDimStyle& style, const CString& forcedText, double value, bool isLength)
{
    CDimTextSizes s;
    const CDimTexts primary = isLength ? style.FormatDimText(forcedText, value)
                                       : style.FormatDimAngleText(forcedText, value);
    s.text[0] = primary.main;
    s.text[1] = primary.upper;
    s.text[2] = primary.lower;
    s.text[3] = primary.trailing;
    if (isLength) {
        const CDimTexts alt = style.FormatDimAltText(forcedText, value);
        s.text[4] = alt.main;
        s.text[5] = alt.upper;
        s.text[6] = alt.lower;
        s.text[7] = alt.trailing;
    }
    const double k = 0.01 * DimScaled(style, style.m_textHeight);
    const double f = std::isfinite(style.m_toleranceHeightFactor) ? std::max(0.0f, style.m_toleranceHeightFactor)
                                                                  : 1.0;
    // Angles leave slots 4 to 7 empty, and empty texts measure 0, so the sums below need no
    // special case.
    for (int i = 0; i < 8; ++i) {
        const bool tolerance = i == 1 || i == 2 || i == 5 || i == 6;
        MeasureOne(style, s.text[i], k, tolerance ? f : 1.0, s.width[i], s.height[i]);
    }
    const LineSizes p = LineSize(s, 0);
    const LineSizes a = LineSize(s, 4);
    if (style.m_altTextPlacement == 1) {
        s.width[8] = std::max(p.width, a.width);
        s.height[8] = p.height + a.height;
    } else {
        s.width[8] = p.width + a.width;
        s.height[8] = p.height;
    }
    return s;
}

void AddDimTextBlock(CTLXCurves& into, const CDimStyle& style, const CDimTextSizes& s, const CPoint2D& point,
                     double angle)
{
    const double H = DimScaled(style, style.m_textHeight);
    const double Ht = H * std::max(0.0f, style.m_toleranceHeightFactor);
    const LineSizes p = LineSize(s, 0);
    const LineSizes a = LineSize(s, 4);
    const bool alternate = !(s.text[4].IsEmpty() && s.text[5].IsEmpty() && s.text[6].IsEmpty() &&
                             s.text[7].IsEmpty());
    double px = 0.0, py = 0.0, ax = 0.0, ay = 0.0;
    if (alternate && style.m_altTextPlacement == 1) {
        // Each line shifts by half the other's height, which keeps the pair centred on the point:
        // heights 6 and 4 put the primary at +2 and the alternate at -3, filling -5 to 5.
        py = a.height / 2.0;
        ay = -p.height / 2.0;
    } else if (alternate) {
        // Likewise across: widths 30 and 20 put the centres at -10 and 15, filling -25 to 25.
        px = -a.width / 2.0;
        ax = p.width / 2.0;
    }
    const BlockWriter writer(into, style, point, angle);
    writer.Line(s, 0, px, py, H, Ht);
    if (!alternate)
        return;
    if (s.text[4].IsEmpty() && s.text[5].IsEmpty()) {
        if (!s.text[7].IsEmpty())
            writer.Place(s.text[7], ax + (s.width[4] + std::max(s.width[5], s.width[6])) / 2.0, ay,
                         kMiddleCentre, H);
        return;
    }
    writer.Line(s, 4, ax, ay, H, Ht);
}

CDimRect DimTextRect(const CDimStyle& style, const CDimTextSizes& sizes, const CPoint2D& point, double angle)
{
    const double gap = DimScaled(style, style.m_textGap);
    return {point, gap + sizes.width[8] / 2.0, gap + sizes.height[8] / 2.0, angle};
}

GK_CURVE* NewRectangleRecord(const CDimRect& rect)
{
    CPoint2D corners[4];
    rect.Corners(corners);
    GK_CURVE* record = NewPolylineFromPoint(corners[0]);
    // The fourth step wraps to corner 0 and closes the outline; a null record ends the loop and is
    // returned.
    for (int i = 1; i <= 4 && record; ++i)
        record = AppendPolylinePoint(record, corners[i % 4]);
    return record;
}

CString ReplaceDimControlCodes(const CString& text)
{
    CString out;
    const std::string_view in = text.view();
    for (size_t i = 0; i < in.size(); ++i) {
        // A sign needs a character after the two percent signs, so a trailing "%%" stays as it is.
        // Codes without a sign, such as %%u, are copied unchanged, while "%%%" becomes a single
        // "%".
        if (in.compare(i, 2, "%%") == 0 && i + 2 < in.size()) {
            const char code = in[i + 2];
            const char* sign = nullptr;
            switch (code) {
            case 'd': case 'D': sign = "\xC2\xB0"; break;
            case 'p': case 'P': sign = "\xC2\xB1"; break;
            case 'c': case 'C': sign = "\xC3\x98"; break;
            case '%': sign = "%"; break;
            default: break;
            }
            if (sign) {
                out += sign;
                i += 2;
                continue;
            }
        }
        out += in[i];
    }
    return out;
}

bool BeginDimRebuild(CDimData* dim)
{
    if (!dim || !dim->m_style)
        return false;
    // These texts live in the style and would otherwise carry over from the last build into
    // FormatDimText.
    dim->m_style->m_textBefore.Empty();
    dim->m_style->m_textAfter.Empty();
    dim->m_textBox.reset();
    return true;
}

GK_CURVE* NewPolylineRecord(std::initializer_list<CPoint2D> points)
{
    GK_CURVE* record = nullptr;
    for (const CPoint2D& p : points)
        record = record ? AppendPolylinePoint(record, p) : NewPolylineFromPoint(p);
    return record;
}

void GenerateDimTexts(const CTLXCurve& entity, const CDimData& dim, const CDimStyle& style, const CPoint2D& point,
                      double angle, bool isLength)
{
    // The pattern paths and the text box are mutable members, so a const dim can be refreshed;
    // existing paths are kept.
    for (auto& path : dim.m_patterns)
        if (!path)
            path = std::make_unique<CPatternPath>();
    const CDimTextSizes sizes = MeasureDimText(style, dim.m_forcedText, dim.m_measuredValue, isLength);
    dim.m_textBox.reset(NewRectangleRecord(DimTextRect(style, sizes, point, angle)));
    // Without clearing, each regeneration would add another set of texts to the old ones.
    dim.m_generated->RemoveAll();
    dim.m_generated->SetTolerance(entity.GetTolerance());
    AddDimTextBlock(*dim.m_generated, style, sizes, point, angle);
    entity.ApplyDimTextColor();
}
