#include "drawing/entities/TextPlacementTransform.h"

#include "drawing/entities/AngleHelpers.h"
#include "drawing/styles/TextStyle.h"

#include "core/Transform2D.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
// A quarter turn as the texts compare with it: 1e-7 past pi / 2.
constexpr double kTextQuarterTurn = 1.570796426794897;

void Toggle(uint8_t& flag)
{
    flag = flag ? 0 : 1;
}

} // namespace

void TransformTextPlacement(TextPlacementValues& text, CTextStyle& style,
                            const CTransform2D& transform)
{
    transform.TransformPoint(text.insertion);
    double up = text.rotation + kPi / 2.0;
    double height = style.m_height;
    transform.TransformPolar(up, height);
    double baseline = text.rotation;
    double width = text.width;
    transform.TransformPolar(baseline, width);

    WrapToRange(baseline, -kPi, kPi);
    if (baseline < -kTextQuarterTurn || baseline > kTextQuarterTurn) {
        Toggle(style.m_backwards);
        baseline += kPi;
        WrapToRange(baseline, -kPi, kPi);
    }
    // Only the part of the mapped up vector across the new baseline.
    height *= std::fabs(std::cos(up - (baseline + kPi / 2.0)));

    double slant = text.rotation + kPi / 2.0 - style.m_obliqueAngle;
    transform.TransformAngle(slant);
    double k = slant - baseline - kPi / 2.0;
    WrapToRange(k, -kPi, kPi);
    if (k < -kPi / 2.0 || k > kPi / 2.0) {
        Toggle(style.m_upsideDown);
        k -= kPi;
        WrapToRange(k, -kPi, kPi);
    }
    style.m_obliqueAngle = static_cast<float>(-k);
    style.m_height = static_cast<float>(height);
    text.rotation = baseline;
    text.width = width;
}
