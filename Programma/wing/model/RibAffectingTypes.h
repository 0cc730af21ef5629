#pragma once

// The element kinds that cut into a rib or an angled rib; not stored.
class CRibAffectingTypes
{
public:
    virtual ~CRibAffectingTypes() = default;

    int m_Sheetings = 1;
    int m_LeadingEdges = 1;
    int m_TrailingEdges = 1;
    int m_Spars = 1;  // spars, jigs and other longitudinal elements
    int m_Decks = 1;
    int m_Slots = 1;  // slots and cuts for ailerons, flaps and similar
    int m_SplitAtRibs = 1;
    int m_SplitAtAngledRibs = 1;
};
