#include "cad/ui/CadPicture.h"

#include "core/WorkerPool.h"
#include "platform/gui/CDC.h"
#include "platform/gui/MemoryDC.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

// The cache spans this many panes each way; each failed try shrinks it.
constexpr double kCacheFactor = 1.5;
constexpr double kCacheShrink = 0.75;
// The device pixel ratios taken; beyond them a target's is held at the bound.
constexpr double kLeastRatio = 0.25;
constexpr double kMostRatio = 8.0;
// The scales of a quick zoom to the cached picture's: strictly between
// these, and not the same.
constexpr double kLeastStretch = 0.2;
constexpr double kMostStretch = 5.0;
constexpr double kSameStretch = 1e-7;
// The entities filed this many device pixels beyond a part of the cache
// are drawn into it too, so that wide pens and point marks reach across
// the seam of two parts; the drawing adds those sized as a share of the
// picture wherever they are filed.
constexpr int kPartReach = 32;
// Drawings of fewer entities are drawn whole: starting the bands would cost
// about what they save.
constexpr int64_t kLeastBandedEntities = 2000;

bool SameScale(const CViewTransform& a, const CViewTransform& b)
{
    return std::fabs(a.scaleX - b.scaleX) <= std::fabs(b.scaleX) * 1e-12 &&
           std::fabs(a.scaleY - b.scaleY) <= std::fabs(b.scaleY) * 1e-12;
}

CBoundingBox BoxOf(const CViewTransform& transform, const CRect& pixels)
{
    CBoundingBox box;
    box.SetFromCorners(transform.ToWorldX(pixels.left), transform.ToWorldY(pixels.bottom),
                       transform.ToWorldX(pixels.right), transform.ToWorldY(pixels.top));
    return box;
}

CBoundingBox BoxOf(const CViewTransform& transform, int width, int height)
{
    return BoxOf(transform, CRect{0, 0, width, height});
}

}  // namespace

CPoint CCadPicture::CacheOrigin(const CViewTransform& transform) const
{
    return CPoint{static_cast<int32_t>(std::lround((m_cacheTransform.offsetX - transform.offsetX) * transform.scaleX)),
                  static_cast<int32_t>(std::lround((m_cacheTransform.offsetY - transform.offsetY) * transform.scaleY))};
}

bool CCadPicture::Covers(int width, int height, const CViewTransform& transform) const
{
    if (!m_valid || m_cache.IsEmpty() || !SameScale(m_cacheTransform, transform))
        return false;
    const CPoint origin = CacheOrigin(transform);
    return origin.x <= 0 && origin.y <= 0 && origin.x + m_cache.GetWidth() >= width &&
           origin.y + m_cache.GetHeight() >= height;
}

bool CCadPicture::MakeCache(int width, int height)
{
    for (double factor = kCacheFactor; factor >= 1.0; factor *= kCacheShrink) {
        const int w = static_cast<int>(width * factor), h = static_cast<int>(height * factor);
        if (int64_t{w} * h > maxCachePixels)
            continue;
        if (m_cache.GetWidth() == w && m_cache.GetHeight() == h)
            return true;
        m_cache = CBitmap(w, h);
        if (!m_cache.IsEmpty())
            return true;
    }
    m_cache = CBitmap();
    m_marginRender = nullptr;
    return false;
}

void CCadPicture::Invalidate()
{
    m_valid = false;
    m_marginRender = nullptr;
}

bool CCadPicture::ShowsPane(int width, int height, const CViewTransform& transform) const
{
    if (!Covers(width, height, transform))
        return false;
    const CPoint origin = CacheOrigin(transform);
    return m_rendered.left <= -origin.x && m_rendered.top <= -origin.y && m_rendered.right >= width - origin.x &&
           m_rendered.bottom >= height - origin.y;
}

// The cache is centred on the pane; only the pane's part is rendered now.
void CCadPicture::RenderCache(int width, int height, const CViewTransform& transform, COLORREF background,
                              const Render& render)
{
    const int left = (m_cache.GetWidth() - width) / 2, top = (m_cache.GetHeight() - height) / 2;
    m_cacheTransform = transform;
    m_cacheTransform.offsetX -= left / transform.scaleX;
    m_cacheTransform.offsetY -= top / transform.scaleY;
    m_background = background;
    m_marginRender = nullptr;
    m_rendered = CRect{left, top, left + width, top + height};
    ++m_renders;
    RenderPart(m_rendered, render);
    m_valid = true;
    if (m_rendered != CRect{0, 0, m_cache.GetWidth(), m_cache.GetHeight()})
        m_marginRender = render;
}

bool CCadPicture::BandedBySetting(const char* setting)
{
    return !setting || std::string_view(setting) != "0";
}

bool CCadPicture::bandedRendering = BandedBySetting(std::getenv("VELMORA_BANDED_RENDERING"));

int CCadPicture::BandsFor(int64_t entities)
{
    return bandedRendering && entities >= kLeastBandedEntities ? CWorkerPool::Shared().Width() : 1;
}

int CCadPicture::BandCount(const CRect& part) const
{
    return std::clamp(part.Height() / std::max(leastBandRows, 1), 1, std::max(bands, 1));
}

// Bands of whole rows, of heights differing by at most one.
void CCadPicture::RenderPart(const CRect& part, const Render& render)
{
    if (part.IsRectEmpty())
        return;
    ++m_parts;
    const int count = BandCount(part);
    if (count == 1) {
        RenderBand(m_cache, part, render);
        return;
    }
    std::vector<CBitmap> surfaces;
    surfaces.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        surfaces.push_back(m_cache.SharingPixels());
    const int64_t rows = part.Height();
    CWorkerPool::Shared().Run(count, [&](int i) {
        const int top = part.top + static_cast<int>(rows * i / count);
        const int bottom = part.top + static_cast<int>(rows * (i + 1) / count);
        RenderBand(surfaces[static_cast<size_t>(i)], CRect{part.left, top, part.right, bottom}, render);
    });
}

// Every part is drawn through the whole cache's visible box, so that each
// entity drawn is culled as in a render of the whole cache.
void CCadPicture::RenderBand(CBitmap& pixels, const CRect& band, const Render& render) const
{
    CMemoryDC dc(pixels);
    dc.FillSolidRect(band, m_background);
    dc.IntersectClipRect(band.left, band.top, band.right, band.bottom);
    const CRect reach{band.left - kPartReach, band.top - kPartReach, band.right + kPartReach,
                      band.bottom + kPartReach};
    render(dc, m_cacheTransform, BoxOf(m_cacheTransform, m_cache.GetWidth(), m_cache.GetHeight()),
           BoxOf(m_cacheTransform, reach));
    dc.Flush();
}

// The bands above and below the rendered part, then those beside it.
bool CCadPicture::RenderMargin()
{
    if (!m_marginRender || m_cache.IsEmpty())
        return false;
    const Render render = std::move(m_marginRender);
    m_marginRender = nullptr;
    const int w = m_cache.GetWidth(), h = m_cache.GetHeight();
    const CRect inner = m_rendered;
    for (const CRect& band : {CRect{0, 0, w, inner.top}, CRect{0, inner.bottom, w, h},
                              CRect{0, inner.top, inner.left, inner.bottom}, CRect{inner.right, inner.top, w, inner.bottom}})
        RenderPart(band, render);
    m_rendered = CRect{0, 0, w, h};
    return true;
}

void CCadPicture::TakeDensity(const CDC& target)
{
    const double ratio = target.GetDevicePixelRatio();
    m_ratio = std::isfinite(ratio) ? std::clamp(ratio, kLeastRatio, kMostRatio) : 1.0;
}

int CCadPicture::Dense(int pixels) const { return static_cast<int>(std::lround(pixels * m_ratio)); }

CViewTransform CCadPicture::Dense(const CViewTransform& transform) const
{
    CViewTransform dense = transform;
    dense.scaleX *= m_ratio;
    dense.scaleY *= m_ratio;
    return dense;
}

bool CCadPicture::MakeComposition(int width, int height)
{
    if (m_composition.GetWidth() != width || m_composition.GetHeight() != height)
        m_composition = CBitmap(width, height);
    return !m_composition.IsEmpty();
}

// The dynamic elements keep to the pane's logical pixels, their hairlines
// one logical pixel wide.
void CCadPicture::DrawOverlay(CDC& composition, const Overlay& overlay) const
{
    if (m_ratio != 1.0) {
        composition.SetGraphicsMode(GM_ADVANCED);
        XFORM scale;
        scale.eM11 = scale.eM22 = static_cast<float>(m_ratio);
        composition.SetWorldTransform(scale);
        composition.SetLeastPenWidth(1.0);
    }
    if (overlay)
        overlay(composition);
}

void CCadPicture::Present(CDC& target, CDC& composition, int width, int height) const
{
    composition.Flush();
    if (m_ratio == 1.0)
        target.BitBlt(0, 0, width, height, &composition, 0, 0, SRCCOPY);
    else
        target.CopyDevicePixels(&composition, 0, 0, Dense(width), Dense(height));
}

void CCadPicture::Paint(CDC& target, int width, int height, const CViewTransform& transform, COLORREF background,
                        const Render& render, const Overlay& overlay)
{
    if (width <= 0 || height <= 0)
        return;
    TakeDensity(target);
    const int w = Dense(width), h = Dense(height);
    const CViewTransform dense = Dense(transform);
    // With nothing drawn over it, the cache goes straight to the window.
    const bool plain = !overlay;
    if (!Covers(w, h, dense)) {
        if (MakeCache(w, h))
            RenderCache(w, h, dense, background, render);
    } else if (!ShowsPane(w, h, dense)) {
        RenderMargin();
    }
    if (plain && Covers(w, h, dense)) {
        CMemoryDC cache(m_cache);
        const CPoint origin = CacheOrigin(dense);
        if (m_ratio == 1.0)
            target.BitBlt(0, 0, width, height, &cache, -origin.x, -origin.y, SRCCOPY);
        else
            target.CopyDevicePixels(&cache, -origin.x, -origin.y, w, h);
        return;
    }
    const bool composed = MakeComposition(w, h);
    if (!composed) {
        // Nothing to compose on: the drawing straight onto the window.
        const CBoundingBox box = BoxOf(transform, width, height);
        ++m_renders;
        render(target, transform, box, box);
        if (overlay)
            overlay(target);
        return;
    }
    // A cache covering the pane paints every pixel of the composition.
    if (!Covers(w, h, dense))
        m_composition.Fill(background);
    CMemoryDC composition(m_composition);
    if (m_cache.IsEmpty()) {
        const CBoundingBox box = BoxOf(dense, w, h);
        ++m_renders;
        render(composition, dense, box, box);
    } else {
        CMemoryDC cache(m_cache);
        const CPoint origin = CacheOrigin(dense);
        composition.BitBlt(origin.x, origin.y, m_cache.GetWidth(), m_cache.GetHeight(), &cache, 0, 0, SRCCOPY);
    }
    DrawOverlay(composition, overlay);
    Present(target, composition, width, height);
}

double CCadPicture::ScaleToCache(const CViewTransform& transform) const
{
    if (!m_valid || m_cache.IsEmpty() || !(m_cacheTransform.scaleX != 0.0))
        return 0.0;
    return Dense(transform).scaleX / m_cacheTransform.scaleX;
}

// Each pixel of the pane takes the cache pixel that lies under it at the
// cached scale; only the part of the cache that falls in the pane is read.
bool CCadPicture::PaintStretched(CDC& target, int width, int height, const CViewTransform& transform,
                                 COLORREF background)
{
    if (width <= 0 || height <= 0 || !m_valid || m_cache.IsEmpty())
        return false;
    TakeDensity(target);
    const double ratio = ScaleToCache(transform);
    if (!(ratio > kLeastStretch && ratio < kMostStretch) || std::fabs(ratio - 1.0) <= kSameStretch)
        return false;
    // The stretch shows the cache's margin when zooming out.
    RenderMargin();
    const CViewTransform dense = Dense(transform);
    const int w = Dense(width), h = Dense(height);
    if (!MakeComposition(w, h))
        return false;
    // The cache's top-left corner in the pane, and the cache pixels the pane shows.
    const double x0 = (m_cacheTransform.offsetX - dense.offsetX) * dense.scaleX;
    const double y0 = (m_cacheTransform.offsetY - dense.offsetY) * dense.scaleY;
    const int left = std::clamp(static_cast<int>(std::floor(-x0 / ratio)), 0, m_cache.GetWidth());
    const int top = std::clamp(static_cast<int>(std::floor(-y0 / ratio)), 0, m_cache.GetHeight());
    const int right = std::clamp(static_cast<int>(std::ceil((w - x0) / ratio)), 0, m_cache.GetWidth());
    const int bottom = std::clamp(static_cast<int>(std::ceil((h - y0) / ratio)), 0, m_cache.GetHeight());
    m_composition.Fill(background);
    CMemoryDC composition(m_composition);
    if (right > left && bottom > top) {
        CMemoryDC cache(m_cache);
        const auto at = [&](double origin, int pixel) { return static_cast<int>(std::trunc(origin + pixel * ratio)); };
        const int destLeft = at(x0, left), destTop = at(y0, top);
        composition.StretchBlt(destLeft, destTop, at(x0, right) - destLeft, at(y0, bottom) - destTop, &cache, left, top,
                               right - left, bottom - top, SRCCOPY);
    }
    Present(target, composition, width, height);
    return true;
}
