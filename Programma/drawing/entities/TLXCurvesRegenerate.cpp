/*
 * Rebuilds what entities derive from block definitions and referenced drawings, and collects the
 * symbols that labelled points name. ReloadXRefs descends into each referenced collection in turn,
 * so one call covers the whole tree of drawings.
 */
#include "drawing/entities/TLXCurves.h"

#include "drawing/entities/DrawingGlobals.h"
#include "drawing/entities/SymbolLibrary.h"
#include "drawing/entities/TLXCurve.h"

int CTLXCurves::RegenerateAll()
{
    auto lock = LockEntities();
    for (int i = 0; i < GetCount(); ++i) {
        CTLXCurve& curve = *m_curves.GetAt(i);
        curve.InvalidateCaches();
        if (curve.GetKind() == CTLXCurve::kBlock)
            curve.ExpandBlockReference(nullptr, 0, -1, -1, -1, nullptr);
        curve.ReloadXRef("");
    }
    // Erased entities are counted too: this is the size of the collection.
    return GetCount();
}

void CTLXCurves::ReloadXRefs()
{
    // This lock stays held during the descent, so a nested collection is locked while its parents
    // still are.
    auto lock = LockEntities();
    for (int i = 0; i < GetCount(); ++i) {
        CTLXCurve& curve = *m_curves.GetAt(i);
        curve.ResetXRefLayerStates();
        // Loops are refused when references load, so this ends.
        if (CTLXCurves* referenced = curve.GetXRefCurves())
            referenced->ReloadXRefs();
    }
}

void CTLXCurves::CollectLabelledPoints(CSymbolLibrary& library) const
{
    // Emptying the program's own library would lose every symbol it holds.
    if (&library == &g_SymbolLibrary)
        return;
    library.RemoveAll();
    for (int i = 0; i < GetCount(); ++i) {
        const CTLXCurve& curve = *m_curves.GetAt(i);
        if (curve.IsErased() || curve.GetKind() != CTLXCurve::kPoint || curve.GetPointStyle() != 1)
            continue;
        // A label unknown to g_SymbolLibrary is skipped.
        if (const CSymbol* symbol = g_SymbolLibrary.FindByName(curve.GetPointLabel()))
            library.Add(*symbol);
    }
}
