#pragma once

#include "core/BoundingBox.h"
#include "core/ViewTransform.h"
#include "platform/ColorRef.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/CRect.h"

#include <cstdint>
#include <functional>

class CDC;

// The two pictures a CAD view paints from: the drawing rendered into a
// cache larger than the pane, only when the view's scale changed, the cache
// no longer covers the pane or the drawing changed, the pane's part first
// and the margin around it later (on RenderMargin, or before a paint shows
// any of it), so that a new view is shown sooner; and the composition of
// the pane's size, the cached drawing copied in and the dynamic elements
// drawn over it, which goes to the window in one copy. A pan inside the
// cache renders nothing. A cache that cannot be made is tried smaller, and
// the drawing is rendered straight into the composition when none can be.
// With no dynamic elements (an empty overlay) the cache is copied straight
// to the window, so that a pan frame copies the pane's pixels once.
// Both pictures have the target's device pixels, so that a screen of high
// density shows the drawing at its own resolution; the dynamic elements are
// still drawn in the pane's logical pixels.
// A part of the cache may be drawn in horizontal bands at once on the
// shared worker threads, each band through its own surface clipped to its
// rows, with the same transform: the picture is the same pixel for pixel.
class CCadPicture {
public:
    // Draws the drawing on the surface through the transform, leaving out
    // what lies outside the visible box; only the entities near the part
    // box are visited, the surface being clipped to the part. With bands it
    // is called for each band, several at once.
    using Render = std::function<void(CDC& dc, const CViewTransform& transform, const CBoundingBox& visible,
                                      const CBoundingBox& part)>;
    // Draws the dynamic elements on the composition; empty when there are none.
    using Overlay = std::function<void(CDC& dc)>;

    // The next paint renders the drawing again.
    void Invalidate();
    // Paints the pane of the size, seen through the transform, onto the surface.
    void Paint(CDC& target, int width, int height, const CViewTransform& transform, COLORREF background,
               const Render& render, const Overlay& overlay);
    // A quick zoom: the cached picture stretched to the transform's scale,
    // without rendering and without the dynamic elements. False, nothing
    // painted, when there is no valid cache or its scale is the same, or is
    // 5 or more times or a fifth or less of the transform's.
    bool PaintStretched(CDC& target, int width, int height, const CViewTransform& transform, COLORREF background);

    // Renders the cache's margin left by the last render, through the
    // render of that paint; false when none is left.
    bool RenderMargin();
    bool MarginPending() const { return static_cast<bool>(m_marginRender); }

    // The transform's scale to that of the cached picture; 0 without a
    // valid cache.
    double ScaleToCache(const CViewTransform& transform) const;

    // The renders begun: a margin rendered later belongs to the render
    // before it.
    int RenderCount() const { return m_renders; }
    // The parts of the cache rendered, a render's pane and margin each one.
    int PartCount() const { return m_parts; }
    bool IsCached() const { return !m_cache.IsEmpty(); }
    // A composition was needed: a paint had dynamic elements, or no cache.
    bool HasComposition() const { return !m_composition.IsEmpty(); }
    int CacheWidth() const { return m_cache.GetWidth(); }
    int CacheHeight() const { return m_cache.GetHeight(); }
    // Of the target of the last paint.
    double DevicePixelRatio() const { return m_ratio; }
    // The most pixels a cache may have: a larger one counts as not made.
    int64_t maxCachePixels = int64_t{1} << 28;
    // The most bands a part is drawn in at once, on the shared workers and
    // the caller (1: whole, on the caller), each at least leastBandRows high.
    int bands = 1;
    int leastBandRows = 64;
    // The bands for a drawing of so many entities: several only where the
    // drawing outweighs starting them, and only while bandedRendering is on.
    static int BandsFor(int64_t entities);
    // Bands are on unless the setting (VELMORA_BANDED_RENDERING) is "0".
    static bool BandedBySetting(const char* setting);
    static bool bandedRendering;

private:
    bool Covers(int width, int height, const CViewTransform& transform) const;
    bool MakeCache(int width, int height);
    void RenderCache(int width, int height, const CViewTransform& transform, COLORREF background,
                     const Render& render);
    // Fills the cache's part with the background and draws into it alone.
    void RenderPart(const CRect& part, const Render& render);
    void RenderBand(CBitmap& pixels, const CRect& band, const Render& render) const;
    int BandCount(const CRect& part) const;
    // Whether the cache's rendered part covers the pane.
    bool ShowsPane(int width, int height, const CViewTransform& transform) const;
    // Where the cache's top-left corner lies in the pane.
    CPoint CacheOrigin(const CViewTransform& transform) const;
    // The composition of the pane's device size, made when missing.
    bool MakeComposition(int width, int height);
    // The pane's sizes and transform in the target's device pixels.
    void TakeDensity(const CDC& target);
    int Dense(int pixels) const;
    CViewTransform Dense(const CViewTransform& transform) const;
    void DrawOverlay(CDC& composition, const Overlay& overlay) const;
    void Present(CDC& target, CDC& composition, int width, int height) const;

    CBitmap m_cache;
    CBitmap m_composition;
    bool m_valid = false;
    // The cache's pixels rendered; the margin around them is to come
    // through m_marginRender.
    CRect m_rendered;
    Render m_marginRender;
    COLORREF m_background = 0;
    // The transform the cache was rendered through, with its pixel (0, 0).
    CViewTransform m_cacheTransform;
    int m_renders = 0;
    int m_parts = 0;
    double m_ratio = 1.0;
};
