/*
 * Rasterises one-pixel-wide lines into a QImage's 32-bit pixels. The constructor fixes the clip,
 * colour, operation and pixel pointer; Draw then takes the longer axis as the major one, cuts the
 * step range to the clip and lets MinorWalk supply the other coordinate. A patterned line asks
 * PenDownAt and goes through Plot for each step, while a solid one writes straight through the bit
 * pointer. The phase carries over between Draw calls, so the order of lines matters once a pattern
 * is set.
 */
#include "platform/gui/PixelLines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace {

// Results get full alpha. At alpha 255 straight and premultiplied colours are the same number, so
// one write path serves the three formats CanDrawOn accepts.
constexpr QRgb kOpaque = 0xFF000000u;

// The minor coordinate along a line: minor0 + round(i x d / steps), halves
// upwards, stepped with an integer remainder (|d| <= steps) so that any
// 32-bit coordinates stay exact.
class MinorWalk
{
public:
    static constexpr int64_t kNarrowSteps = int64_t{1} << 30;

    MinorWalk(int64_t minor0, int64_t i, int64_t d, int64_t steps) : m_twiceD(2 * d), m_divisor(2 * steps)
    {
        int64_t q = 0, r = 0;
        if (i == 0) {
            // A line starting inside the clip: steps / (2 steps) is 0 rest steps.
            r = steps;
        } else if (steps <= kNarrowSteps) {
            // 2 i d + steps stays far inside 64 bits.
            const int64_t numerator = 2 * i * d + steps;
            q = numerator / m_divisor;
            r = numerator % m_divisor;
        } else {
            const __int128 numerator = 2 * __int128(i) * d + steps;
            q = int64_t(numerator / m_divisor);
            r = int64_t(numerator % m_divisor);
        }
        // Division truncates towards zero; this turns it into floor division. With steps 4, d -3
        // and i 1 the numerator is -2, and q 0, r -2 become q -1, r 6. Flooring also makes a line
        // drawn backwards meet the same pixels between its ends.
        if (r < 0) {
            r += m_divisor;
            --q;
        }
        m_minor = minor0 + q;
        m_remainder = r;
    }
    int64_t Minor() const { return m_minor; }
    void Step()
    {
        // The remainder stays within 0 to m_divisor - 1. As |2d| is at most the divisor, one
        // correction per step is enough.
        m_remainder += m_twiceD;
        if (m_remainder >= m_divisor) {
            m_remainder -= m_divisor;
            ++m_minor;
        } else if (m_remainder < 0) {
            m_remainder += m_divisor;
            --m_minor;
        }
    }

private:
    int64_t m_twiceD;
    int64_t m_divisor;
    int64_t m_minor = 0;
    int64_t m_remainder = 0;
};

}  // namespace

CPixelLines::CPixelLines(QImage& image, QRect clip, QRgb color, Op op, std::vector<int> pattern,
                         bool drawOpaqueGaps, QRgb gapColor)
    : m_image(image),
      m_clip(clip.intersected(image.rect())),
      m_color(color | kOpaque),
      m_op(op),
      m_pattern(std::move(pattern)),
      m_opaqueGaps(drawOpaqueGaps),
      m_gapColor(gapColor | kOpaque)
{
    // Summed from the member, since the parameter has been moved from by now.
    m_patternLength = std::accumulate(m_pattern.begin(), m_pattern.end(), 0);
    // bits() detaches an image that shares its pixels. The pointer is kept, so the image must not
    // be detached or reallocated while this object draws.
    m_bits = m_image.bits();
    m_stride = m_image.bytesPerLine();
}

bool CPixelLines::CanDrawOn(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32 ||
           image.format() == QImage::Format_ARGB32_Premultiplied;
}

bool CPixelLines::PenDownAt(int64_t step) const
{
    if (m_patternLength <= 0)
        return true;
    // With pattern {3, 1}, phase 2 and step 1, at is 3: past the three on pixels, so it falls to 0
    // in entry 1, an off pixel.
    int64_t at = (m_phase + step) % m_patternLength;
    for (size_t i = 0; i < m_pattern.size(); ++i) {
        if (at < m_pattern[i])
            return i % 2 == 0;
        at -= m_pattern[i];
    }
    return true;
}

QRgb CPixelLines::Apply(QRgb pixel) const
{
    switch (m_op) {
    case Op::Copy: return m_color;
    case Op::Xor: return (pixel ^ m_color) | kOpaque;
    case Op::NotXor: return ~(pixel ^ m_color) | kOpaque;
    case Op::Not: return ~pixel | kOpaque;
    case Op::And: return (pixel & m_color) | kOpaque;
    case Op::Or: return pixel | m_color;
    }
    return pixel;
}

void CPixelLines::Plot(int x, int y, bool penDown)
{
    if (!m_clip.contains(x, y))
        return;
    QRgb& pixel = reinterpret_cast<QRgb*>(m_bits + y * m_stride)[x];
    if (penDown)
        pixel = Apply(pixel);
    else if (m_opaqueGaps)
        pixel = m_gapColor;
}

void CPixelLines::Draw(QPoint from, QPoint to)
{
    const int64_t dx = int64_t(to.x()) - from.x();
    const int64_t dy = int64_t(to.y()) - from.y();
    const int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
    if (steps == 0 || m_clip.isEmpty())
        return;
    const bool alongX = std::llabs(dx) >= std::llabs(dy);
    // Only the steps whose major coordinate lies within the clip are walked.
    const int64_t major0 = alongX ? from.x() : from.y();
    const int64_t direction = (alongX ? dx : dy) > 0 ? 1 : -1;
    const int64_t low = alongX ? m_clip.left() : m_clip.top();
    const int64_t high = alongX ? m_clip.right() : m_clip.bottom();
    int64_t first = direction > 0 ? low - major0 : major0 - high;
    int64_t last = direction > 0 ? high - major0 : major0 - low;
    // For a line from x -5 to 10 and a clip of 0 to 7, the range becomes 5 to 12. The cap at steps
    // - 1 below leaves out the end pixel. A line wholly beside the clip gives first > last and
    // draws nothing.
    first = std::max<int64_t>(first, 0);
    last = std::min<int64_t>(last, steps - 1);
    MinorWalk minor(alongX ? from.y() : from.x(), first, alongX ? dy : dx, steps);
    if (m_patternLength > 0) {
        for (int64_t i = first; i <= last; ++i, minor.Step()) {
            const int64_t major = major0 + direction * i;
            const bool penDown = PenDownAt(i);
            if (alongX)
                Plot(int(major), int(minor.Minor()), penDown);
            else
                Plot(int(minor.Minor()), int(major), penDown);
        }
        // Advances by the full length, clipped steps included, so the dashes do not shift with the
        // clip.
        m_phase = int((m_phase + steps) % m_patternLength);
        return;
    }
    // A solid pen: the major coordinate is inside the clip already, only
    // the minor one is tested.
    const int64_t minorLow = alongX ? m_clip.top() : m_clip.left();
    const int64_t minorHigh = alongX ? m_clip.bottom() : m_clip.right();
    // Walks by reference on minor and uses it up, so it can run once per Draw. The continue below
    // still steps minor, as that happens in the loop header.
    const auto walk = [&](auto paint) {
        for (int64_t i = first; i <= last; ++i, minor.Step()) {
            const int64_t m = minor.Minor();
            if (m < minorLow || m > minorHigh)
                continue;
            const int64_t major = major0 + direction * i;
            const int64_t x = alongX ? major : m, y = alongX ? m : major;
            paint(reinterpret_cast<QRgb*>(m_bits + y * m_stride)[x]);
        }
    };
    // A copy only stores, so that the misses of a line's pixels overlap
    // instead of each waiting for its pixel's read.
    if (m_op == Op::Copy) {
        const QRgb color = m_color;
        walk([color](QRgb& pixel) { pixel = color; });
    } else {
        walk([this](QRgb& pixel) { pixel = Apply(pixel); });
    }
}
