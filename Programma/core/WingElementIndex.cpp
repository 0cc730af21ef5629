/*
 * Linear searches through the virtual accessors, with nothing cached, so each answer follows the
 * list as it stands; among equal ids the lowest index wins.
 */
#include "core/WingElementIndex.h"

int IWingElementIndex::FindPanelById(int id) const
{
    for (int i = 0; i < GetPanelCount(); ++i)
        if (GetPanelId(i) == id)
            return i;
    return -1;
}

int IWingElementIndex::FindRibById(int panel, int id) const
{
    for (int i = 0; i < GetRibCount(panel); ++i)
        if (GetRibId(panel, i) == id)
            return i;
    return -1;
}

int IWingElementIndex::GetLastRibbedIndex() const
{
    for (int i = GetPanelCount() - 1; i >= 0; --i)
        if (!IsWingTip(i))
            return i;
    return -1;
}
