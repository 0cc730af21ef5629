#include "core/ElementRef.h"

#include "core/Pannelli.h"

#include <algorithm>

int CElementRef::UpdateKeys(const CPannelli* panels)
{
    if (!panels || m_ElementIndex < 0 || m_ElementIndex > panels->GetLastRibbedIndex())
        return 0;
    const CPannello* panel = panels->GetItem(m_ElementIndex);
    if (!panel)
        return 0;
    const CCentina* rib = panel->GetRibs().GetItem(m_SubElementIndex);
    if (!rib)
        return 0;
    m_ElementKey = panel->GetId();
    m_SubElementKey = rib->GetId();
    return 1;
}

int CElementRef::UpdateIndices(const CPannelli* panels)
{
    if (!panels || panels->GetSize() == 0)
        return 0;
    int highest = panels->GetSize() - 1;
    if (panels->GetLast() && panels->GetLast()->IsWingTip())
        --highest;
    if (highest < 0)
        return 0;

    const int found = panels->FindIndexById(m_ElementKey);
    m_ElementIndex = found >= 0 ? found : std::clamp(m_ElementIndex, 0, highest);
    const CPannello* panel = panels->GetItem(m_ElementIndex);
    if (!panel)
        return 0;
    m_ElementKey = panel->GetId();

    // A panel without ribs has no rib to take an id from: the rib part stays.
    const CCentine& ribs = panel->GetRibs();
    if (ribs.GetSize() == 0)
        return 1;
    const int foundRib = ribs.FindIndexById(m_SubElementKey);
    m_SubElementIndex = foundRib >= 0 ? foundRib : std::clamp(m_SubElementIndex, 0, ribs.GetSize() - 1);
    if (const CCentina* rib = ribs.GetItem(m_SubElementIndex))
        m_SubElementKey = rib->GetId();
    return 1;
}
