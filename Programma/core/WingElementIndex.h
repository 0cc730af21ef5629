#pragma once

// What an element reference needs to know of the wing's panels and their ribs:
// the panel list implements it, so that references in this library need not
// know the wing model. The wing tip, when there is one, is the last panel.
class IWingElementIndex
{
public:
    virtual ~IWingElementIndex() = default;

    virtual int GetPanelCount() const = 0;
    virtual int GetPanelId(int panel) const = 0;
    virtual bool IsWingTip(int panel) const = 0;
    virtual int GetRibCount(int panel) const = 0;
    virtual int GetRibId(int panel, int rib) const = 0;

    // Index of the panel with that id, or -1.
    int FindPanelById(int id) const;
    // Index of the rib with that id in the panel, or -1.
    int FindRibById(int panel, int id) const;
    // Index of the last panel that is not the wing tip, or -1.
    int GetLastRibbedIndex() const;
};
