#include "drawing/entities/TLXCurves.h"

#include "drawing/entities/BridgeList.h"
#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/TLXCurve.h"

#include <algorithm>

CTLXCurves::CTLXCurves()
    : m_ownLayers(std::make_unique<CTLXLayers>()), m_layers(m_ownLayers.get()), m_tableOwner(this)
{
}

CTLXCurves::CTLXCurves(CTLXCurves& tableOwner)
    : m_layers(&tableOwner.GetTableOwner().GetLayers()), m_tableOwner(&tableOwner.GetTableOwner())
{
}

CTLXCurves::~CTLXCurves() = default;

CTLXCurve* CTLXCurves::AddNew()
{
    const int index = m_curves.Add(std::make_unique<CTLXCurve>(m_nextId++));
    return m_curves.GetAt(index);
}

void CTLXCurves::RemoveAll()
{
    m_curves.RemoveAll();
}

int CTLXCurves::SelectAll(bool select, int mode)
{
    for (int i = 0; i < GetCount(); ++i) {
        CTLXCurve& curve = *m_curves.GetAt(i);
        if (curve.IsErased() || curve.GetKind() == CTLXCurve::kPrintArea)
            continue;
        if (select) {
            if (!m_layers->GetLayer(curve.GetLayer()).IsEditable() ||
                !curve.MatchesKindFilter(m_kindFilter))
                continue;
        } else if (CCurveCamData* cam = curve.GetCamData(false)) {
            cam->m_bridges.DeselectAll();
        }
        curve.SetSelected(select, mode);
    }
    return GetCount();
}

void CTLXCurves::CopyAllFrom(const CTLXCurves& other)
{
    if (&other == this)
        return;
    RemoveAll();
    if (m_ownLayers)
        m_ownLayers->CopyFrom(other.GetLayers());
    int32_t largestId = 0;
    for (int i = 0; i < other.GetCount(); ++i) {
        const CTLXCurve& source = *other.m_curves.GetAt(i);
        auto copy = std::make_unique<CTLXCurve>(source.GetId());
        copy->CopyFrom(source);
        largestId = std::max(largestId, source.GetId());
        m_curves.Add(std::move(copy));
    }
    m_nextId = std::max(largestId + 1, other.m_nextId);
    m_kindFilter = other.m_kindFilter;
}
