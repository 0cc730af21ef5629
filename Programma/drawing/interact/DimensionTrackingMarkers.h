#pragma once

class CTLXCurve;
class CTrackingMarkerSet;

// The tracking markers of dimensions and leaders (kinds 17-23): for a
// dragged primary grip, and for an acquired secondary grip.
void AddDimensionGripMarkers(CTLXCurve& entity, int grip, CTrackingMarkerSet& m);
void AddDimensionAcquiredMarkers(CTLXCurve& entity, int grip, CTrackingMarkerSet& m);
