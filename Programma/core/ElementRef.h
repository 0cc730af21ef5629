#pragma once

class IWingElementIndex;

// A reference to a wing panel and one of its ribs, held both by position and
// by stable id so that it survives edits that insert or delete panels and ribs.
class CElementRef
{
public:
    CElementRef() = default;

    // Takes the ids of the panel and rib at the stored positions. Returns 0 and
    // keeps both old ids when either position is out of range.
    int UpdateKeys(const IWingElementIndex* panels);
    // Finds the positions of the stored ids again; a position whose id is gone
    // is clamped into the valid range and takes the id found there. 0 when the
    // list is missing or has no usable panel.
    int UpdateIndices(const IWingElementIndex* panels);

    int m_ElementKey = 1;
    int m_ElementIndex = 0;
    int m_SubElementKey = 1;
    int m_SubElementIndex = 0;
};
