/*
 * Finds the most line-like dark pixel near a point and moves the point onto it.
 * SnapToBackgroundPicture builds the mapping from the picture's placement and wraps its display as
 * pixels. SnapToPictureLines reads a square of darkness values once into CDarkness, scores each
 * dark pixel in reach with Score and maps the winner back. The mapping counts rows bottom up and
 * the pixels count them top down, so the row is flipped on the way in and again on the way out.
 */
#include "drawing/viewtools/PictureLineSnap.h"

#include "drawing/document/BackgroundRaster.h"

#include "core/ViewTransform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kMaxReach = 20;
constexpr int kKernel[5][5] = {
    {0, 0, 6, 0, 0}, {0, 3, 10, 3, 0}, {6, 10, 20, 10, 6}, {0, 3, 10, 3, 0}, {0, 0, 6, 0, 0},
};
constexpr int kNeighbourBonus = 10;

// Darkness 0 (white) to 765 (black) of the pixels around the cursor's,
// 0 outside the picture.
class CDarkness
{
public:
    CDarkness(const IPicturePixels& pixels, int px, int py, int reach) : m_reach(reach), m_side(2 * reach + 1)
    {
        m_values.assign(static_cast<size_t>(m_side) * m_side, 0);
        for (int i = -reach; i <= reach; ++i)
            for (int j = -reach; j <= reach; ++j) {
                const int64_t x = int64_t{px} + i;
                const int64_t y = int64_t{py} + j;
                if (x < 0 || y < 0 || x >= pixels.Width() || y >= pixels.Height())
                    continue;
                const uint32_t rgb = pixels.Rgb(static_cast<int>(x), static_cast<int>(y));
                const int sum = static_cast<int>((rgb >> 16) & 0xFF) + static_cast<int>((rgb >> 8) & 0xFF) +
                                static_cast<int>(rgb & 0xFF);
                // Only pure white gives 0; the grey 0x808080 sums to 384 and gives 381.
                At(i, j) = 765 - sum;
                m_any = m_any || At(i, j) > 0;
            }
    }
    int operator()(int i, int j) const { return m_values[Index(i, j)]; }
    bool Any() const { return m_any; }

private:
    size_t Index(int i, int j) const { return static_cast<size_t>(i + m_reach) * m_side + (j + m_reach); }
    int& At(int i, int j) { return m_values[Index(i, j)]; }

    int m_reach;
    int m_side;
    std::vector<int> m_values;
    bool m_any = false;
};

int64_t Score(const CDarkness& dark, int i, int j)
{
    int64_t score = 0;
    for (int di = -2; di <= 2; ++di)
        for (int dj = -2; dj <= 2; ++dj)
            score += int64_t{kKernel[di + 2][dj + 2]} * dark(i + di, j + dj);
    // The product is zero along a straight horizontal or vertical line one pixel wide. A corner
    // gives 1 x 1 and adds 10, a crossing gives 2 x 2 and adds 40.
    const int vertical = (dark(i, j - 1) > 0) + (dark(i, j + 1) > 0);
    const int horizontal = (dark(i + 1, j) > 0) + (dark(i - 1, j) > 0);
    return score + int64_t{kNeighbourBonus} * vertical * horizontal;
}

}  // namespace

bool SnapToPictureLines(CPoint2D& point, double aperture, const CViewTransform& toPicture, const IPicturePixels& pixels)
{
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(aperture) || pixels.Width() <= 0 ||
        pixels.Height() <= 0)
        return false;
    // The scale is negative when the placement box is mirrored, hence the absolute value. An
    // aperture of 2 at 4 pixels per unit reaches 9 pixels, and a zero aperture still reaches the
    // neighbouring pixels.
    const double reach = std::fabs(aperture * toPicture.scaleX) + 1.0;
    if (!std::isfinite(reach) || reach < 1.0)
        return false;
    const int n = static_cast<int>(std::min(double{kMaxReach}, reach));
    const int px = toPicture.ToDeviceX(point.x);
    // In a picture 100 rows high, row 0 from the bottom becomes row 99. The clamp keeps the 64-bit
    // result within int range for the cast.
    const int py = static_cast<int>(std::clamp<int64_t>(int64_t{pixels.Height()} - toPicture.ToDeviceY(point.y) - 1,
                                                        INT32_MIN / 2, INT32_MAX / 2));
    // Two pixels more than the search on each side, because Score reads a 5 x 5 square around each
    // candidate.
    const CDarkness dark(pixels, px, py, n + 2);
    if (!dark.Any())
        return false;
    int64_t best = -1;
    int bestI = 0;
    int bestJ = 0;
    for (int i = -n; i <= n; ++i)
        for (int j = -n; j <= n; ++j) {
            if (dark(i, j) <= 0)
                continue;
            // The extra point lets the cursor's own pixel win over an equal score. Among other
            // equals, a later pixel in the cursor's row or column replaces the earlier one.
            const int64_t score = Score(dark, i, j) + (i == 0 && j == 0 ? 1 : 0);
            if (score > best || (score == best && (i == 0 || j == 0))) {
                best = score;
                bestI = i;
                bestJ = j;
            }
        }
    // Nothing was scored when the dark pixels lie only in the two outer rings, which are read for
    // scoring but hold no candidates.
    if (best <= 0)
        return false;
    const int64_t x = int64_t{px} + bestI;
    const int64_t row = int64_t{pixels.Height()} - (int64_t{py} + bestJ) - 1;
    point.x = toPicture.ToWorldX(static_cast<int32_t>(x));
    point.y = toPicture.ToWorldY(static_cast<int32_t>(row));
    return true;
}

namespace {

// Keeps a reference, so the display must outlive the adapter.
class CRasterPixels : public IPicturePixels
{
public:
    explicit CRasterPixels(const CRasterDisplay& display) : m_display(display) {}
    int Width() const override { return m_display.GetWidth(); }
    int Height() const override { return m_display.GetHeight(); }
    uint32_t Rgb(int x, int y) const override { return m_display.GetUnfadedPixel(x, y) & 0xFFFFFF; }

private:
    const CRasterDisplay& m_display;
};

}  // namespace

bool SnapToBackgroundPicture(CPoint2D& point, double aperture, const CBackgroundRaster& raster)
{
    const CRasterDisplay& display = raster.GetDisplay();
    if (!raster.HasImage() || !display.IsRendered())
        return false;
    const CBoundingBox& box = raster.Stored().placement;
    const double width = box.right - box.left;
    const double height = box.top - box.bottom;
    // Written as a negated comparison so that NaN is refused together with zero, before the
    // divisions below.
    if (!(std::fabs(width) > 0.0) || !(std::fabs(height) > 0.0))
        return false;
    // Pixels from the placement's lower left corner, rows bottom up.
    CViewTransform toPicture;
    toPicture.scaleX = display.GetWidth() / width;
    toPicture.scaleY = display.GetHeight() / height;
    toPicture.offsetX = box.left;
    toPicture.offsetY = box.bottom;
    return SnapToPictureLines(point, aperture, toPicture, CRasterPixels(display));
}
