/*
 * Loads marker shapes from a DXF file into a collection shared by the whole program. Each entity
 * read is converted in a scratch curve and copied into the collection only if its kind is
 * supported. Its layer name is then resolved to an index, adding the layer on first use. File, DXF
 * entities and converted curves are held by owning pointers, so early returns and skipped entities
 * release them too.
 */
#include "drawing/entities/SnapMarkerShapes.h"

#include "drawing/entities/GkCurvePtr.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayers.h"

#include "geomlib/gk_curve.h"
#include "geomlib/gk_dxf_reader.h"
#include "geomlib/gk_record.h"
#include "platform/Reporter.h"
#include "platform/StringTable.h"

#include <memory>

namespace {

constexpr unsigned IDS_IMPOSSIBLE_TO_OPEN_FILE = 63908;

struct DxfFileClose
{
    void operator()(GK_DXF_FILE* file) const { gk_dxf_close(file); }
};
struct DxfEntityFree
{
    void operator()(GK_DXF_ENTITY* entity) const { gk_dxf_free_entity(entity); }
};

int LayerIndex(CTLXCurves& markers, const char* name)
{
    bool found = false;
    const int index = markers.GetLayers().FindIndexByName(name, found);
    return found ? index : markers.GetLayers().AddLayer(CTLXLayer(name));
}

// The entity a DXF entity becomes, or nothing for the kinds left out.
bool Convert(const GK_DXF_ENTITY& dxf, CTLXCurve& entity)
{
    GkCurvePtr curve(gk_dxf_entity_to_curve(&dxf));
    if (!curve)
        return false;
    switch (dxf.kind) {
    case GK_DXF_LINE: {
        GK_POINT a, b;
        // A line is rebuilt from its two end points; the library curve is freed on return.
        if (!gk_curve_start_point(curve.get(), &a) || !gk_curve_end_point(curve.get(), &b))
            return false;
        entity.SetLine(CPoint2D(a.x, a.y), CPoint2D(b.x, b.y), CTLXCurve::kLine);
        return true;
    }
    case GK_DXF_CIRCLE:
        // release() hands the curve over to the entity; without it the curve would also be freed
        // on leaving this function.
        entity.SetGeometry(curve.release(), false, CTLXCurve::kCircle);
        return true;
    case GK_DXF_ARC: {
        GK_POINT centre;
        double radius = 0.0, start = 0.0, sweep = 0.0;
        int32_t direction = 1;
        if (!gk_arc_get(curve.get(), &centre, &radius, &start, &sweep, &direction))
            return false;
        // The sweep is given the sign of the direction: 1.5 with direction -1 is passed on as
        // -1.5.
        entity.SetArc(CPoint2D(centre.x, centre.y), radius, start, direction < 0 ? -sweep : sweep, direction);
        return true;
    }
    case GK_DXF_TRACE:
    case GK_DXF_SOLID:
    case GK_DXF_POLYLINE:
    case GK_DXF_3DLINE:
    case GK_DXF_3DFACE:
        entity.SetGeometry(curve.release(), false, CTLXCurve::kPolyline);
        return true;
    default: return false;
    }
}

}  // namespace

CTLXCurves& SnapMarkerShapes()
{
    // Built on the first call and kept until the program ends, so the reference stays valid for
    // callers.
    static CTLXCurves markers;
    return markers;
}

int LoadSnapMarkerShapes(CTLXCurves& markers, const char* path)
{
    // Opening comes before the collection is cleared, so a failed load keeps the previous shapes.
    const std::unique_ptr<GK_DXF_FILE, DxfFileClose> file(gk_dxf_open(path, 4));
    if (!file) {
        Reporter().ShowMessage(LoadResString(IDS_IMPOSSIBLE_TO_OPEN_FILE) + (path ? path : ""), MessageKind::Error);
        return 0;
    }
    markers.RemoveAll();
    // The layers go as well, so the indexes LayerIndex hands out refer only to layers added after
    // this point.
    markers.GetLayers().RemoveAll();
    if (gk_dxf_seek(file.get(), nullptr, 0)) {
        // The owning pointer is made anew on every pass, so each entity is freed before the next
        // is read, also after continue. A null entity ends the loop.
        while (const std::unique_ptr<GK_DXF_ENTITY, DxfEntityFree> dxf{gk_dxf_read_entity(file.get(), nullptr)}) {
            // Converting into a scratch curve first means a rejected entity leaves no empty item
            // in the collection.
            CTLXCurve scratch(0);
            if (!Convert(*dxf, scratch))
                continue;
            CTLXCurve& entity = *markers.AddNew();
            entity.CopyFrom(scratch);
            entity.InvalidateCaches();
            entity.SetLayer(int16_t(LayerIndex(markers, gk_dxf_entity_layer(dxf.get()))));
            entity.SetColor(int16_t(gk_dxf_entity_color(dxf.get())));
        }
    }
    // Done once after the loop, when every shape is in place.
    markers.RecalcExtents(false);
    return 1;
}
