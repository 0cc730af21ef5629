// The placement frame of texts and attributes: the rectangle their content
// takes, which extents, picking, snapping and the stream use.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/CurveAttributeData.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/TextMetrics.h"

#include "geomlib/gk_curve.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace {

struct AlignmentOffsets
{
    double frameX = 0.0;    // frame origin from the insertion point
    double frameY = 0.0;
    double originDrop = 0.0;  // the drawing origin below the insertion point
};

// The alignment code's column: left 0, centre 1, right 2.
int AlignmentColumn(int32_t code)
{
    switch (code) {
    case 3: case 4: case 8: case 11: case 14: return 1;
    case 5: case 9: case 12: case 15: return 2;
    default: return 0;
    }
}

AlignmentOffsets OffsetsFor(int32_t code, double width, double height, const CTextMetrics& font)
{
    const double ascent = font.ascent * height;
    const double descent = font.descent * height;
    AlignmentOffsets offsets;
    offsets.frameX = -0.5 * width * AlignmentColumn(code);
    switch (code) {
    case 4:
        offsets.frameY = -(descent + 0.4 * ascent);
        offsets.originDrop = 0.4 * ascent;
        break;
    case 7: case 8: case 9: offsets.frameY = -(descent + ascent); break;
    case 10: case 11: case 12:
        offsets.frameY = -(descent + 0.5 * ascent);
        offsets.originDrop = 0.5 * ascent;
        break;
    case 13: case 14: case 15: break;
    default: offsets.frameY = -descent; break;
    }
    return offsets;
}

bool IsUsable(double value)
{
    return std::isfinite(value) && value > 0.0;
}

// Code 0 scales the height and code 1 the width factor to span the fit
// length; code 6 spreads the characters over it; the others take the length
// from the text. A fit that cannot be had keeps the measured length.
void FitToLength(int32_t code, double measured, float& height, float& widthFactor, double& fitLength)
{
    const double natural = std::fabs(height / 100.0) * measured;
    if (code == 0 && IsUsable(natural * widthFactor) && IsUsable(fitLength)) {
        height = static_cast<float>(height * fitLength / natural / widthFactor);
        return;
    }
    if (code == 1 && IsUsable(natural) && IsUsable(fitLength)) {
        widthFactor = static_cast<float>(fitLength / natural);
        return;
    }
    if (code == 6 && IsUsable(fitLength))
        return;
    fitLength = natural * widthFactor;
}

CPoint2D Placed(const CPoint2D& base, double x, double y, double cosine, double sine)
{
    return CPoint2D(base.x + x * cosine - y * sine, base.y + x * sine + y * cosine, 1);
}

// Without fonts to measure with, a text keeps its length (a fit would
// change its height or width by the estimate) and only one without a
// length takes the estimate.
template <typename Record>
GK_CURVE* BuildFrame(Record& record, const CString& text)
{
    CTextStyle& style = record.m_style;
    const std::optional<CTextMetrics> measured = MeasureText(text, style);
    const CTextMetrics font = measured.value_or(NominalTextMetrics(text));
    if (measured)
        FitToLength(record.m_alignment, font.width, style.m_height, style.m_widthFactor, record.m_width);
    else if (!IsUsable(record.m_width))
        record.m_width = std::fabs(style.m_height / 100.0) * style.m_widthFactor * font.width;
    const double height = style.m_height;
    AlignmentOffsets offsets = OffsetsFor(record.m_alignment, record.m_width, height, font);
    const double flipX = style.m_backwards ? -1.0 : 1.0;
    const double flipY = style.m_upsideDown ? -1.0 : 1.0;
    // Most texts are not turned (+0), and cos 0 and sin +0 are exactly 1 and +0.
    const bool turned = std::bit_cast<uint64_t>(record.m_rotation) != 0;
    const double cosine = turned ? std::cos(record.m_rotation) : 1.0;
    const double sine = turned ? std::sin(record.m_rotation) : 0.0;
    const bool underlined = text.view().find("%%u") != std::string_view::npos;
    record.m_second = Placed(record.m_insertion, underlined ? flipX * offsets.frameX : 0.0,
                             -flipY * offsets.originDrop, cosine, sine);

    const CPoint2D origin = Placed(record.m_insertion, flipX * offsets.frameX, flipY * offsets.frameY, cosine, sine);
    const double w = flipX * record.m_width;
    const double h = flipY * (1.0 + font.descent) * height;
    const CPoint2D corners[] = {origin, Placed(origin, w, 0, cosine, sine), Placed(origin, w, h, cosine, sine),
                                Placed(origin, 0, h, cosine, sine), origin};
    GK_POINT points[std::size(corners)];
    for (size_t i = 0; i < std::size(corners); ++i) {
        if (!std::isfinite(corners[i].x) || !std::isfinite(corners[i].y))
            return nullptr;
        points[i] = GK_POINT{corners[i].x, corners[i].y};
    }
    return gk_pline_new_from(points, static_cast<int32_t>(std::size(points)));
}

} // namespace

void CTLXCurve::BuildTextFrame()
{
    GK_CURVE* frame = nullptr;
    if (auto* text = GetKindDataAs<CCurveTextData>(); text && m_kind == kText) {
        frame = BuildFrame(*text, text->m_text);
    } else if (auto* attribute = GetKindDataAs<CCurveAttributeData>(); attribute && m_kind == kAttribute) {
        // What the attribute shows: its value once set, else its tag.
        frame = BuildFrame(*attribute, attribute->m_flags[0] == 1 ? attribute->m_value : attribute->m_tag);
    } else {
        return;
    }
    if (frame)
        SetGeometry(frame, false, -1);
    else
        FreeGeometry();
}
