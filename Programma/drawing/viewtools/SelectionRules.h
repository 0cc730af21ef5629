#pragma once

#include "core/Point2D.h"
#include "platform/CString.h"

#include <cstdint>
#include <vector>

class CDrawingOptions;
class CEntitySpatialIndex;
class CSortedGripArray;
class CTLXCurve;
class CTLXCurves;
struct CHitList;
struct CViewTransform;

// How the view selects: by click, by window and by polygon. Selection modes
// are CTLXCurve::SetSelected's (1 with grips, 0 plain).

// The click and press aperture in drawing units: "PickBoxSizePixel" + 1
// pixels at the view's scale, times "MagnifyFactor" while Ctrl is held.
double ClickAperture(const CViewTransform& view, const CDrawingOptions& options, bool ctrl);

// Which entity of several under a click the user means. The view shows a
// list of them; the chooser answers the position in the hit list, or -1
// when the user cancelled.
class IObjectChooser
{
public:
    virtual ~IObjectChooser() = default;
    virtual int Choose(const CTLXCurves& curves, const CHitList& hits) = 0;
};

// The lines a chooser's list shows, one per hit: kind, id and layer.
std::vector<CString> ObjectChooserLines(const CTLXCurves& curves, const CHitList& hits);

// What a click selected: the entity's id, the span hit and the point on it
// (curve parameter, 0), all -1 when nothing was taken.
struct CClickPick
{
    int32_t id = -1;
    int32_t vertex = -1;
    CPoint2D point{-1.0, -1.0};
};

// Click selection within the aperture (drawing units; the click aperture
// with "MagnifyFactor" applied while Ctrl is held is the caller's): none
// hit gives 0; one is taken; several go to the chooser (-1 when it
// cancels, nothing changed). Without toggle the entity is selected in the
// mode, with toggle its selection is inverted; an entity left unselected
// loses its grips from gripPoints (when given). 1 when one was taken.
// index: the drawing's spatial index, or null to test every entity.
int SelectByClick(CTLXCurves& curves, const CEntitySpatialIndex* index, const CPoint2D& point, double aperture,
                  bool toggle, int mode, IObjectChooser& chooser, CSortedGripArray* gripPoints, CClickPick& pick);

// Window selection between two corners: from left to right (first x below
// the second) only entities lying wholly inside, otherwise also those that
// cross the border. The number selected afterwards.
int SelectByWindow(CTLXCurves& curves, const CPoint2D& first, const CPoint2D& second, bool toggle, int mode);
// Whether the window from first towards the cursor selects crossing entities.
bool IsCrossingWindow(const CPoint2D& first, const CPoint2D& cursor);

// How the window rubber region is drawn: a crossing selection window in the
// selection colour over fill colour 1, a window from left to right over
// fill colour 5, a zoom window over fill colour 2.
struct CWindowRegionStyle
{
    int16_t fillColor = 5;
    bool selected = false;  // drawn in the selection colour (plain mode)
    int transparency = 85;
    int16_t lineColor = 1;
};
CWindowRegionStyle WindowRegionStyle(const CPoint2D& first, const CPoint2D& cursor, bool zoomWindow);

// Polygon selection over the outline's vertices (a closing copy of the
// first vertex at the end is dropped): with fewer than three distinct
// vertices nothing happens. The inside form (WPOLYGON) takes the pickable
// entities lying inside the polygon, the crossing form (CPOLYGON) also
// those crossing its outline; each taken one is selected with grips, or
// with invert (Shift) has its selection inverted. Grips go when more than
// ten entities show them. The number of entities taken.
int SelectByPolygon(CTLXCurves& curves, const CEntitySpatialIndex* index, const std::vector<CPoint2D>& vertices,
                    bool insideForm, bool invert);
