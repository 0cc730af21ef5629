#include "core/ElementRef.h"

#include "core/WingElementIndex.h"

#include <algorithm>

int CElementRef::UpdateKeys(const IWingElementIndex* panels)
{
    if (!panels || m_ElementIndex < 0 || m_ElementIndex > panels->GetLastRibbedIndex())
        return 0;
    // The panel key is taken even when the rib index is out of range (a
    // panel without ribs), so the reference still follows its panel.
    m_ElementKey = panels->GetPanelId(m_ElementIndex);
    if (m_SubElementIndex < 0 || m_SubElementIndex >= panels->GetRibCount(m_ElementIndex))
        return 0;
    m_SubElementKey = panels->GetRibId(m_ElementIndex, m_SubElementIndex);
    return 1;
}

int CElementRef::UpdateIndices(const IWingElementIndex* panels)
{
    if (!panels || panels->GetPanelCount() == 0)
        return 0;
    int highest = panels->GetPanelCount() - 1;
    if (panels->IsWingTip(highest))
        --highest;
    if (highest < 0)
        return 0;

    const int found = panels->FindPanelById(m_ElementKey);
    m_ElementIndex = found >= 0 ? found : std::clamp(m_ElementIndex, 0, highest);
    m_ElementKey = panels->GetPanelId(m_ElementIndex);

    // A panel without ribs has no rib to take an id from: the rib part stays.
    const int ribCount = panels->GetRibCount(m_ElementIndex);
    if (ribCount == 0)
        return 1;
    const int foundRib = panels->FindRibById(m_ElementIndex, m_SubElementKey);
    m_SubElementIndex = foundRib >= 0 ? foundRib : std::clamp(m_SubElementIndex, 0, ribCount - 1);
    m_SubElementKey = panels->GetRibId(m_ElementIndex, m_SubElementIndex);
    return 1;
}
