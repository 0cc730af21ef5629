#include "cad/ui/CadPicture.h"

#include "platform/gui/CDC.h"
#include "platform/gui/MemoryDC.h"

#include <cmath>

namespace {

// The cache spans this many panes each way; each failed try shrinks it.
constexpr double kCacheFactor = 1.5;
constexpr double kCacheShrink = 0.75;

bool SameScale(const CViewTransform& a, const CViewTransform& b)
{
    return std::fabs(a.scaleX - b.scaleX) <= std::fabs(b.scaleX) * 1e-12 &&
           std::fabs(a.scaleY - b.scaleY) <= std::fabs(b.scaleY) * 1e-12;
}

CBoundingBox BoxOf(const CViewTransform& transform, int width, int height)
{
    CBoundingBox box;
    box.SetFromCorners(transform.ToWorldX(0), transform.ToWorldY(height), transform.ToWorldX(width),
                       transform.ToWorldY(0));
    return box;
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
    return false;
}

// The cache is centred on the pane.
void CCadPicture::RenderCache(int width, int height, const CViewTransform& transform, COLORREF background,
                              const Render& render)
{
    const int left = (m_cache.GetWidth() - width) / 2, top = (m_cache.GetHeight() - height) / 2;
    m_cacheTransform = transform;
    m_cacheTransform.offsetX -= left / transform.scaleX;
    m_cacheTransform.offsetY -= top / transform.scaleY;
    m_cache.Fill(background);
    CMemoryDC dc(m_cache);
    render(dc, m_cacheTransform, BoxOf(m_cacheTransform, m_cache.GetWidth(), m_cache.GetHeight()));
    dc.Flush();
    m_valid = true;
    ++m_renders;
}

void CCadPicture::Paint(CDC& target, int width, int height, const CViewTransform& transform, COLORREF background,
                        const Render& render, const Overlay& overlay)
{
    if (width <= 0 || height <= 0)
        return;
    if (m_composition.GetWidth() != width || m_composition.GetHeight() != height)
        m_composition = CBitmap(width, height);
    if (!Covers(width, height, transform) && MakeCache(width, height))
        RenderCache(width, height, transform, background, render);
    if (m_composition.IsEmpty()) {
        // Nothing to compose on: the drawing straight onto the window.
        render(target, transform, BoxOf(transform, width, height));
        overlay(target);
        ++m_renders;
        return;
    }
    // A cache covering the pane paints every pixel of the composition.
    if (!Covers(width, height, transform))
        m_composition.Fill(background);
    CMemoryDC composition(m_composition);
    if (m_cache.IsEmpty()) {
        render(composition, transform, BoxOf(transform, width, height));
        ++m_renders;
    } else {
        CMemoryDC cache(m_cache);
        const CPoint origin = CacheOrigin(transform);
        composition.BitBlt(origin.x, origin.y, m_cache.GetWidth(), m_cache.GetHeight(), &cache, 0, 0, SRCCOPY);
    }
    overlay(composition);
    composition.Flush();
    target.BitBlt(0, 0, width, height, &composition, 0, 0, SRCCOPY);
}
