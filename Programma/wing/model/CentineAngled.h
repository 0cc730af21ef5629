#pragma once

#include "wing/model/CentinaAngled.h"

#include "core/PtrArray.h"

#include "platform/CString.h"

#include <cstdint>

class CIniFile;
class CPannello;

// The angled ribs of one panel, owned; Ids are the largest Id + 1.
class CCentineAngled : public CPtrArrayEx<CCentinaAngled>
{
public:
    // More angled ribs than any panel holds: a stored count beyond it is damage.
    static constexpr int kMaxStoredRibs = 1000;

    // The ribs point back at the list: it stays where it was made.
    CCentineAngled() = default;
    CCentineAngled(const CCentineAngled&) = delete;
    CCentineAngled& operator=(const CCentineAngled&) = delete;

    CPannello* GetOwner() const { return m_pOwner; }
    void SetOwner(CPannello* owner) { m_pOwner = owner; }
    // Set when a rib changed: the crossings between the ribs are due again.
    int m_Dirty = 1;

    // 0 for an empty list.
    int32_t GetMaxId() const;
    int FindIndexById(int32_t id) const;
    CCentinaAngled* GetById(int32_t id) const;
    CCentinaAngled* AddNew();
    void RemoveLast();
    void RemoveById(int32_t id);

    // The stored settings of every rib; the copies need building.
    void CopyFrom(const CCentineAngled& other);
    void CopyHoleSettingsFrom(const CCentineAngled& other);

    // Section "<panel section>_CentineAngled", key "Num", then every rib.
    void Save(CIniFile& ini, const char* panelSection);
    // Reads back what Save wrote, so that the user's angled ribs survive a
    // reload. A count out of range leaves the list as it was and answers 0.
    int Load(CIniFile& ini, const char* panelSection);

    // "%s-%ia" with the panel's name; "X" for a rib off the list or a
    // missing owner chain.
    CString GetRibName(int panelIndex, int ribIndex) const;
    // The rib whose nearer end has the smallest x, and that x; null and
    // 1e8 for an empty list.
    CCentinaAngled* FindFrontmost(double& x) const;

    // Every rib's ends; 1 when all were placed (every rib is tried).
    int UpdateSpans(int panelIndex);
    // Builds every rib that needs it, then, when the list changed, fits the
    // ribs to each other and to the panel's ribs; 1 when all succeeded.
    // With showProgress the reporter hears two steps per rib.
    int CreateRibs(int panelIndex, bool showProgress);
    // Where ribs i and j cross, complementary half slots: the rib of the
    // larger angle is slotted from its middle upwards.
    void SplitAtCrossing(int i, int j);
    // Every rib's crossings, automatic holes and hole cutting; 1 when all
    // succeeded.
    int ApplyLighteningHoles(int panelIndex, bool showProgress);

private:
    CPannello* m_pOwner = nullptr;
};
