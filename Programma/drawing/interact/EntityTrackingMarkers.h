#pragma once

class CSnapSettings;
class CTLXCurve;
class CTrackingMarkerArray;

// The tracking markers an entity offers while its grip is dragged, by kind:
// tangent and perpendicular rays, extension lines and circles of the spans
// at the grip, Ortho pairs (with ortho, or always for points and texts) and
// 45-degree pairs when the snap settings' smart-polar-45 switch is on.
// Nothing without a marker array.
void AddGripTrackingMarkers(CTLXCurve& entity, int grip, CTrackingMarkerArray* markers, bool ortho,
                            const CSnapSettings& settings);
// The markers of an acquired grip point: the entry of that index in the
// entity's secondary grip list (filled by the caller). Nothing when the
// index is not below the list's count.
void AddAcquiredTrackingMarkers(CTLXCurve& entity, int grip, CTrackingMarkerArray* markers, bool ortho,
                                const CSnapSettings& settings);
