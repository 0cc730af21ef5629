#pragma once

#include "platform/CString.h"

#include <cstdint>

class CCentine;
class CPannello;
class IWingProject;

// One rib of a wing panel: where it stands, how thick it is, and the
// settings the rib passes read.
class CCentina
{
public:
    CCentina() = default;
    virtual ~CCentina() = default;
    CCentina(const CCentina&) = delete;
    CCentina& operator=(const CCentina&) = delete;

    int32_t GetId() const { return m_Id; }
    void SetId(int32_t id) { m_Id = id; }

    // Null when the rib is in no list.
    CCentine* GetOwner() const { return m_pOwner; }
    void SetOwner(CCentine* owner) { m_pOwner = owner; }
    // Through the owner chain; null when a link is missing.
    CPannello* GetPanel() const;
    IWingProject* GetProject() const;

    // Fraction 0 .. 1 of the panel length from its root end.
    double m_PosizioneDefPerc = 0.0;
    double m_SpessoreMM = 2.0;
    // Position and section station from the panel's root end, mm.
    double m_PositionMM = 0.0;
    double m_SectionStationMM = 0.0;
    CString m_Name;
    int32_t m_IsAuxiliary = 0;

private:
    CCentine* m_pOwner = nullptr;
    int32_t m_Id = -1;
};
