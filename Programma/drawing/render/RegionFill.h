#pragma once

class CDrawContext;
class CTLXCurve;

// The inside of a region (kind 12), drawn before its outline: a solid fill,
// a transparent one blended over what is there, or the hatch pattern the
// region names, clipped to the outline less the holes. Nothing when the
// context's region fills are off, the region is smaller on screen than the
// "Minimal area for Region rendering" setting or its pattern is missing.
// The context's pen is stale afterwards.
void DrawRegionFill(CDrawContext& context, const CTLXCurve& region);

// The clip region of the device becomes the region's area (outline less
// holes), cut to the context's clip rectangle.
void ClipToRegion(CDrawContext& context, const CTLXCurve& region);

// The region's outline, then each hole, with the current pen.
void DrawRegionBoundaries(CDrawContext& context, const CTLXCurve& region);
