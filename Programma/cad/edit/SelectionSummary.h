#pragma once

class CTLXCurves;

// What the menu states and the Format toolbar read of a selection, taken in
// one walk when the selection or its entities change, so that their updates
// cost nothing per entity.
struct CSelectionSummary {
    // The selected entities differ in the property.
    static constexpr int kMixed = -99;

    // A property over the selection: the first value, or kMixed once two differ.
    struct CommonValue {
        int value = 0;
        bool seen = false;

        void Take(int v)
        {
            if (!seen)
                value = v;
            else if (value != v)
                value = kMixed;
            seen = true;
        }
        // The common value, or fallback when no entity had the property.
        int Or(int fallback) const { return seen ? value : fallback; }
    };

    static CSelectionSummary Of(const CTLXCurves& curves);

    // Selected entities other than print areas: those the clipboard and
    // property commands act on.
    int editable = 0;
    // Selected entities of every kind.
    int selected = 0;
    // Over the editable ones; fill colour and transparency over regions only.
    CommonValue lineColor;
    CommonValue layer;
    CommonValue lineType;
    CommonValue lineWeight;
    CommonValue fillColor;
    CommonValue transparency;
};
