#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/CurveXRefData.h"
#include "drawing/entities/PolylineVertices.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayers.h"
#include "drawing/entities/XRefLoading.h"

#include "core/BoundingBox.h"
#include "core/Globals.h"
#include "core/Transform2D.h"
#include "platform/File.h"

#include <memory>
#include <string>

namespace {

// The referenced drawing read into a new collection with its base point;
// null when the file cannot be opened or read.
std::unique_ptr<CTLXCurves> LoadReferencedDrawing(const std::string& path, CPoint2D& basePoint)
{
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary))
        return nullptr;
    auto curves = std::make_unique<CTLXCurves>();
    if (!GetXRefDrawingLoader()(file, *curves, basePoint))
        return nullptr;
    return curves;
}

} // namespace

void CTLXCurve::UnloadXRef()
{
    if (auto* xref = GetKindDataAs<CCurveXRefData>(); m_kind == kXRef && xref)
        xref->Unload();
}

void CTLXCurve::ReloadXRef(const char* baseFile)
{
    auto* xref = GetKindDataAs<CCurveXRefData>();
    if (m_kind != kXRef || !xref)
        return;
    xref->Unload();
    xref->m_unresolved = 0;
    if (xref->m_path.IsEmpty())
        return;
    const std::string base = baseFile && *baseFile ? baseFile : g_CadDocumentPath.str();
    if (xref->m_nestedSkip == 1 && CXRefLoadChain::InsideReference())
        return;

    std::string path = xref->m_resolvedPath.str();
    if (path.empty())
        path = ResolveXRefPath(*xref, base).value_or(std::string());
    CFileStatus status;
    // A FIFO or a device named by a drawing would block its load.
    if (path.empty() || !CFile::GetStatus(path.c_str(), status) || !status.m_isRegular) {
        xref->m_unresolved = 1;
        return;
    }
    const CXRefLoadChain chain(base, path);
    CPoint2D basePoint;
    std::unique_ptr<CTLXCurves> loaded =
        chain.Accepted() ? LoadReferencedDrawing(path, basePoint) : nullptr;
    if (!loaded) {
        xref->m_unresolved = 1;
        return;
    }
    xref->m_curves = std::move(loaded);
    xref->SetTolerance(m_tolerance);
    xref->m_basePoint = basePoint;
    xref->m_loaded = 1;
    xref->m_resolvedPath = path;
    xref->m_fileTime = static_cast<int32_t>(status.m_mtime);
    ApplyXRefLayerStates();
    xref->m_curves->TransformAll(xref->GetTransform());
    RebuildXRefOutline();
}

CTransform2D CTLXCurve::GetXRefTransform() const
{
    const auto* xref = m_kind == kXRef ? GetKindDataAs<CCurveXRefData>() : nullptr;
    return xref ? xref->GetTransform() : CTransform2D();
}

void CTLXCurve::RebuildXRefOutline()
{
    CTLXCurves* referenced = GetXRefCurves();
    if (!referenced)
        return;
    referenced->RecalcExtents(false);
    const CBoundingBox box = referenced->GetExtents(false);
    SetGeometry(NewBoxOutline(box.left, box.bottom, box.right, box.top), false, -1);
}

void CTLXCurve::ApplyXRefLayerStates()
{
    auto* xref = GetKindDataAs<CCurveXRefData>();
    if (m_kind != kXRef || !xref || !xref->m_curves)
        return;
    CTLXLayers& states = *xref->m_layerStates;
    CTLXLayers& referenced = xref->m_curves->GetLayers();
    for (int i = 0; i < states.GetCount(); ++i) {
        const CTLXLayer& state = states.GetLayer(i);
        bool found = false;
        const int index = referenced.FindIndexByName(state.m_name, found);
        if (state.m_name.IsEmpty() || !found)
            continue;
        CTLXLayer& layer = referenced.GetLayer(index);
        layer.m_on = state.m_on;
        layer.m_snap = state.m_snap;
        layer.m_print = state.m_print;
    }
}
