#pragma once

#include <cstdint>

class CTLXCurve;
class CTLXCurves;
struct CBoundingBox;
struct CPoint2D;

// Selections over a collection that picking and the selection commands make.

// At most this many entities show their grips at once.
constexpr int kMaxGripEntities = 10;

// Whether picking and window selection may take the entity: live, not a
// print area, on a layer that is on and selectable (by the layer table's
// GetLayer), of a kind the collection's filter passes.
bool IsPickable(CTLXCurves& curves, const CTLXCurve& curve);
// Selecting: the live entities of the layer, print areas excepted, with no
// layer state or filter test; deselecting: those of every layer.
void SelectLayer(CTLXCurves& curves, int layer, bool select, int mode);
// Toggles the selection (grips shown) of every live entity but print areas;
// erased entities keep theirs, so an undo does not bring them back selected.
void InvertSelection(CTLXCurves& curves);
// Window selection (insideOnly: the box holds the entity's extents) or
// crossing selection (also entities that cross the box's edges) of the
// pickable entities; with toggle each switches its selection. Ends with
// LimitGripSelection(kMaxGripEntities).
void SelectInBox(CTLXCurves& curves, const CBoundingBox& box, bool insideOnly, bool toggle, int mode);
// With more than n entities showing grips, all stay selected and none shows grips.
void LimitGripSelection(CTLXCurves& curves, int n);
void SetSelectionMode(CTLXCurves& curves, int mode);
// Every live entity's CAM bridges but print areas'; selecting only those of
// pickable entities.
void SelectAllBridges(CTLXCurves& curves, bool select);
// Selects the CAM bridges inside the box of the two corners, on the
// pickable entities whose extents meet that box.
void SelectBridgesInWindow(CTLXCurves& curves, const CPoint2D& corner1, const CPoint2D& corner2);
