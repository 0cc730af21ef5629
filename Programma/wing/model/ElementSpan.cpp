/*
 * Keeps the two ends of an element's span, each a panel and a rib, in step as list indices and as
 * Ids. IdsFromIndices trusts the indices and refreshes the Ids; IndicesFromIds looks the Ids up in
 * the current lists, falls back on the stored indices, and then rereads the Ids. The plain and
 * angled forms differ in the rib list they read. The span's fields are also stored in ini
 * sections, and curves are tagged with their owner.
 */
#include "wing/model/ElementSpan.h"

#include "wing/model/ElementSpanWing.h"

#include "drawing/entities/TLXCurve.h"

#include <algorithm>
#include <utility>

namespace {

int RibCount(const IElementSpanWing& wing, int panel, bool angled)
{
    return angled ? wing.GetAngledRibCount(panel) : wing.GetRibCount(panel);
}

// -1 for an end past its list: an empty list has no rib to name.
int32_t RibId(const IElementSpanWing& wing, int panel, int rib, bool angled)
{
    if (rib < 0 || rib >= RibCount(wing, panel, angled))
        return -1;
    return angled ? wing.GetAngledRibId(panel, rib) : wing.GetRibId(panel, rib);
}

int FindRib(const IElementSpanWing& wing, int panel, int32_t id, bool angled)
{
    const int count = RibCount(wing, panel, angled);
    for (int i = 0; i < count; ++i) {
        if (RibId(wing, panel, i, angled) == id)
            return i;
    }
    return -1;
}

int LastRibbedPanel(const IElementSpanWing& wing)
{
    const int count = wing.GetPanelCount();
    // A tip at the end of the list is left out: 4 panels give 2 with a tip and 3 without. No
    // panels, or a lone tip, give -1.
    return count > 0 && wing.IsWingTip(count - 1) ? count - 2 : count - 1;
}

int Clamped(int value, int last)
{
    // An empty list passes last as -1; the inner max raises it to 0, since std::clamp needs an
    // upper bound not below the lower one.
    return std::clamp(value, 0, std::max(last, 0));
}

} // namespace

void CElementSpan::Load(CIniFile& ini, const char* section)
{
    VisitStoredFields(*this, StoredFields::Reader(ini, section));
}

void CElementSpan::Save(CIniFile& ini, const char* section) const
{
    VisitStoredFields(*this, StoredFields::Writer(ini, section));
}

bool CElementSpan::UpdateIdsFromIndices(const IElementSpanWing& wing)
{
    return IdsFromIndices(wing, false);
}

bool CElementSpan::UpdateIdsFromIndicesAngled(const IElementSpanWing& wing)
{
    return IdsFromIndices(wing, true);
}

bool CElementSpan::UpdateIndicesFromIds(const IElementSpanWing& wing)
{
    if (wing.GetPanelCount() == 0)
        return false;
    // A solid wing counts as success with the stored values untouched; the angled form has no such
    // shortcut.
    if (wing.IsSolidWing())
        return true;
    return IndicesFromIds(wing, false);
}

bool CElementSpan::UpdateIndicesFromIdsAngled(const IElementSpanWing& wing)
{
    return IndicesFromIds(wing, true);
}

bool CElementSpan::IdsFromIndices(const IElementSpanWing& wing, bool angled)
{
    const int last = LastRibbedPanel(wing);
    if (m_IndPannelloFrom < 0 || m_IndPannelloFrom > last || m_IndPannelloTo < 0 ||
        m_IndPannelloTo > last)
        return false;
    m_IdPannelloFrom = wing.GetPanelId(m_IndPannelloFrom);
    m_IdPannelloTo = wing.GetPanelId(m_IndPannelloTo);
    // The panels must have been checked before their ribs are counted. A failure here leaves the
    // panel Ids refreshed and the rib Ids as they were.
    if (m_IndCentinaFrom < 0 || m_IndCentinaFrom >= RibCount(wing, m_IndPannelloFrom, angled) ||
        m_IndCentinaTo < 0 || m_IndCentinaTo >= RibCount(wing, m_IndPannelloTo, angled))
        return false;
    m_IdCentinaFrom = RibId(wing, m_IndPannelloFrom, m_IndCentinaFrom, angled);
    m_IdCentinaTo = RibId(wing, m_IndPannelloTo, m_IndCentinaTo, angled);
    return true;
}

bool CElementSpan::IndicesFromIds(const IElementSpanWing& wing, bool angled)
{
    if (wing.GetPanelCount() == 0)
        return false;
    const int last = LastRibbedPanel(wing);
    if (last < 0)
        return false;
    auto panelIndex = [&](int32_t id, int stored) {
        const int found = wing.FindPanelIndexById(id);
        // A panel that is gone, or lies past the last ribbed one, gives way to the stored index
        // held in range: 5 with last 3 becomes 3.
        return found >= 0 && found <= last ? found : Clamped(stored, last);
    };
    const int from = panelIndex(m_IdPannelloFrom, m_IndPannelloFrom);
    const int to = panelIndex(m_IdPannelloTo, m_IndPannelloTo);
    // Each rib end belongs to its panel: reversed ends swap whole, so that
    // no rib Id is looked for in the other panel's list.
    if (from > to) {
        std::swap(m_IdCentinaFrom, m_IdCentinaTo);
        std::swap(m_IndCentinaFrom, m_IndCentinaTo);
    }
    m_IndPannelloFrom = std::min(from, to);
    m_IndPannelloTo = std::max(from, to);
    m_IdPannelloFrom = wing.GetPanelId(m_IndPannelloFrom);
    m_IdPannelloTo = wing.GetPanelId(m_IndPannelloTo);
    auto ribIndex = [&](int panel, int32_t id, int stored) {
        const int found = FindRib(wing, panel, id, angled);
        return found >= 0 ? found : Clamped(stored, RibCount(wing, panel, angled) - 1);
    };
    int ribFrom = ribIndex(m_IndPannelloFrom, m_IdCentinaFrom, m_IndCentinaFrom);
    int ribTo = ribIndex(m_IndPannelloTo, m_IdCentinaTo, m_IndCentinaTo);
    // Within one panel swapping the indices is enough, as the rib Ids are reread from them below.
    if (m_IndPannelloFrom == m_IndPannelloTo && ribFrom > ribTo)
        std::swap(ribFrom, ribTo);
    m_IndCentinaFrom = ribFrom;
    m_IndCentinaTo = ribTo;
    // In a panel without ribs the index is 0 and the Id becomes -1.
    m_IdCentinaFrom = RibId(wing, m_IndPannelloFrom, m_IndCentinaFrom, angled);
    m_IdCentinaTo = RibId(wing, m_IndPannelloTo, m_IndCentinaTo, angled);
    return true;
}

CTLXCurve& CElementSpan::SetEntityOwnerKey(CTLXCurve& entity, int32_t owner, int32_t key)
{
    // The same two words that CElementGeometry::AddOffsetCopy fills, so both ways of tagging must
    // stay alike.
    entity.GetOwnerState().linkWords[1] = owner;
    entity.GetOwnerState().linkWords[2] = key;
    return entity;
}

CTLXCurve& CElementSpan::SetEntityOwnerToRib(CTLXCurve& entity, int32_t panelId, int32_t ribId)
{
    return SetEntityOwnerKey(entity, panelId, ribId);
}
