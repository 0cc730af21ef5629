// The panel list's building-tab pass and the wing's board height lines.
#include "wing/model/Pannelli.h"

#include <algorithm>
#include <cmath>

// The loops stay separate because ComputeBuildingTabHeights reads the extremes of all ribbed
// panels, so these must be complete before it runs. A failure clears the result but doesn't stop
// the pass: &= still makes the call for the panels that follow.
bool CPannelli::ApplyBuildingTabs()
{
    const int last = GetLastRibbedIndex();
    bool result = true;
    for (int i = 0; i <= last; ++i)
        result &= GetAt(i)->BuildRibWashoutViews(i) != 0;
    for (int i = 0; i <= last; ++i)
        GetAt(i)->ComputeTabExtremes();
    ComputeBuildingTabHeights();
    for (int i = 0; i <= last; ++i)
        result &= GetAt(i)->ApplyBuildingTabs(i) != 0;
    return result;
}

void CPannelli::ComputeBuildingTabHeights()
{
    for (CTabHeightLine& line : m_TabHeights)
        line = CTabHeightLine();
    const int last = GetLastRibbedIndex();
    for (int i = 0; i <= last; ++i) {
        const CPannello& panel = *GetAt(i);
        const CCentine& ribs = panel.m_Centine;
        // Without ribs there is no base height to add, and the clamp below would get an upper
        // bound of -1.
        if (ribs.IsEmpty())
            continue;
        // Turns a height in the section's frame into one in the wing: with a dihedral of 0.1 rad
        // and a base height of 20, a value of 10 becomes 9.95 + 20 = 29.95.
        const double c = std::cos(panel.m_DiedroAngoloApplicato);
        auto height = [&](double value, int rib) {
            const int index = std::clamp(rib, 0, ribs.GetSize() - 1);
            return value * c + ribs.GetAt(index)->m_Section.m_BaseY;
        };
        for (int k = 0; k < 4; ++k) {
            // Lines 0 and 1 follow the washout outline, 2 and 3 the washout
            // sheeting outline; the even ones its bottoms, the odd its tops.
            const CTabExtremes& t = panel.m_TabExtremes[k / 2];
            const bool bottom = k % 2 == 0;
            const double first = height(bottom ? t.rootBottom : t.rootTop, 0);
            const double lastValue = height(bottom ? t.tipBottom : t.tipTop, ribs.GetSize() - 1);
            const double extreme = bottom ? height(t.lowestBottom, t.lowestIndex) : height(t.highestTop, t.highestIndex);
            CTabHeightLine& line = m_TabHeights[k];
            if (i == 0)
                line.first = first;
            if (i == last)
                line.last = lastValue;
            for (double v : {first, lastValue, extreme})
                line.extreme = bottom ? std::min(line.extreme, v) : std::max(line.extreme, v);
        }
    }
}
