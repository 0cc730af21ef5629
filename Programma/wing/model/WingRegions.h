#pragma once

// The region steps the wing's outlines share.

class CTLXCurve;
class CTLXCurves;

// A region of the closed source appended to the target; false, nothing
// appended, when the source makes none.
bool AppendRegionOf(CTLXCurve& source, CTLXCurves& target);

// The closed entity (a region, or a closed curve taken as one) offset
// inwards by the distance (outwards when negative), as regions appended to
// the target; false when nothing was added. A convex region without holes
// is shrunk directly.
bool AppendInset(CTLXCurve& entity, double distance, CTLXCurves& target);

// A region without holes whose outline is convex, shrunk inwards by the
// distance: lines moved in, arcs' radii changed about their centres and
// neighbours meeting where their insets cross, as the library's offset gives
// it at many times the cost. Nearly convex outlines (corners turning back a
// little, slightly hollow arcs) are shrunk the same way, a hair inside the
// exact offset. False, nothing appended, for any other region and where a
// span vanishes.
bool AppendShrunkConvex(CTLXCurve& region, double distance, CTLXCurves& target);

// A region without holes whose outline is convex, grown outwards by the
// distance: every span moved out, an arc of the distance round each corner,
// as the library's offset gives it at many times the cost. Corners turning
// back a little join their grown spans where these cross. False, nothing
// appended, for any other region.
bool AppendGrownConvex(CTLXCurve& region, double distance, CTLXCurves& target);

// The region grown outwards by the distance, as AppendInset with the
// distance negated; a convex outline without holes is grown directly.
bool AppendOutset(CTLXCurve& region, double distance, CTLXCurves& target);

// Every entity of the list inset by the distance, as AppendInset.
void AppendInsets(CTLXCurves& list, double distance, CTLXCurves& target);

// The region of largest area, or null.
CTLXCurve* LargestRegion(const CTLXCurves& regions);
