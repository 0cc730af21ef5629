/*
 * Loads the drawing that an external reference names, puts it in place and gives the reference a
 * box outline as its own geometry. ReloadXRef leads the work: it drops the old contents, finds and
 * reads the file, lays the stored layer states over it, transforms its entities and measures the
 * outline. The layer states are held apart from the loaded collection; one method copies them out
 * of it and another writes them back.
 */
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
    // A failed read discards the partly filled collection, so the caller gets a whole drawing or
    // null.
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
    // Unloading comes first, so a reload that fails leaves the reference empty. An empty path or a
    // skipped nested reference also ends empty, but is not marked unresolved.
    xref->Unload();
    xref->m_unresolved = 0;
    if (xref->m_path.IsEmpty())
        return;
    const std::string base = baseFile && *baseFile ? baseFile : g_CadDocumentPath.str();
    if (xref->m_nestedSkip == 1 && CXRefLoadChain::InsideReference())
        return;

    // A path found earlier is used again; the search relative to the base file runs only when
    // there is none.
    CString located = xref->m_resolvedPath;
    if (located.IsEmpty())
        located = ResolveXRefPath(*xref, base).value_or(std::string()).c_str();
    CFileStatus status;
    if (located.IsEmpty() || !ResolveReferencedFile(located) || !CFile::GetStatus(located, status)) {
        xref->m_unresolved = 1;
        return;
    }
    const std::string path = located.str();
    // The chain object stays alive during the load, and a refusal by it is treated like a failed
    // read.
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
    // The entities themselves are moved into place, so the outline must be measured after this
    // step.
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
    // GetExtents returns stored extents unless they are null, so they are measured afresh first.
    referenced->RecalcExtents(false);
    const CBoundingBox box = referenced->GetExtents(false);
    SetGeometry(NewBoxOutline(box.left, box.bottom, box.right, box.top), false, -1);
}

int CTLXCurve::ResolveReferencedFile(const CString& path)
{
    CFileStatus status;
    CFile readable;
    // A FIFO or a device named by a drawing would block its load.
    return CFile::GetStatus(path, status) && status.m_isRegular && readable.Open(path, CFile::modeRead) ? 1 : 0;
}

void CTLXCurve::ResetXRefLayerStates()
{
    auto* xref = GetKindDataAs<CCurveXRefData>();
    if (m_kind != kXRef || !xref || !xref->m_loaded || !xref->m_curves)
        return;
    xref->m_layerStates->CopyFrom(xref->m_curves->GetLayers());
}

void CTLXCurve::ApplyXRefLayerStates()
{
    auto* xref = GetKindDataAs<CCurveXRefData>();
    if (m_kind != kXRef || !xref || !xref->m_curves)
        return;
    CTLXLayers& states = *xref->m_layerStates;
    CTLXLayers& referenced = xref->m_curves->GetLayers();
    // Layers are matched by name because indices may differ between the two tables. States without
    // a match are skipped, and only the on, snap and print flags are carried over.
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
