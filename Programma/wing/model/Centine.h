#pragma once

#include "wing/model/Centina.h"

#include "core/PtrArray.h"

#include "platform/CString.h"

#include <cstdint>

class CIniFile;
class CPannello;

// The ribs of one panel, owned, each pointing back at the list; Ids are
// the largest Id + 1. A panel keeps a second, unsaved list: a copy of its
// ribs completed with auxiliary ribs for the lofting.
class CCentine : public CPtrArrayEx<CCentina>
{
public:
    // More ribs than any panel holds: a stored count beyond it is damage.
    static constexpr int kMaxStoredRibs = 1000;
    // More ribs than the lofting of any panel needs: a list this long takes
    // no more auxiliary ribs, whatever spacing damaged values give.
    static constexpr int kMaxLoftRibs = 4000;

    // The ribs point back at the list: it stays where it was made.
    CCentine() = default;
    CCentine(const CCentine&) = delete;
    CCentine& operator=(const CCentine&) = delete;

    CPannello* GetOwner() const { return m_pOwner; }
    void SetOwner(CPannello* owner) { m_pOwner = owner; }

    // Section "<panel section>_Centine", key "Num", then every rib. A count
    // out of range leaves the list as it was and answers 0.
    int Load(CIniFile& ini, const char* panelSection);
    void Save(CIniFile& ini, const char* panelSection);

    // Not below 0.
    int32_t GetMaxId() const;
    int FindIndexById(int32_t id) const;
    CCentina* GetById(int32_t id) const;
    CCentina* AddNew();
    CCentina* InsertNew(int index);
    void RemoveById(int32_t id);
    void SortByPosition();
    // "%s-%i" with the panel's name; "X" for a rib off the list or a
    // missing owner chain.
    CString GetRibName(int panelIndex, int ribIndex) const;

    // Every member of every rib, the copies keeping the source's owner.
    void CopyFrom(const CCentine& other);
    // The stored settings only, owned by this list.
    void CopyPlacementFrom(const CCentine& other);
    void CopyHoleSettingsFrom(const CCentine& other);
    void CopyBuildingTabsFrom(const CCentine& other);

    // Places every rib and names it "%c-%i"; 1 when all were placed.
    int RebuildRibs(int panelIndex);
    // Each rib's holes, then the section's hole shapes; 1 when all
    // succeeded. With showProgress the reporter hears 2 steps per rib.
    int ApplyLighteningHoles(int panelIndex, bool showProgress);
    // Every rib's washout views; 1 when all were built.
    int BuildWashoutViews(int panelIndex);
    // Every rib's building tabs; 1 when all were built. With showProgress
    // the reporter hears a step per rib.
    int ApplyBuildingTabs(int panelIndex, bool showProgress);

    // Replaces the auxiliary ribs: the panel's ends only for a straight,
    // untwisted panel, else also ribs spaced by spacingFactor times the
    // half-wing length between the ribs.
    void BuildAuxiliaryRibs(double spacingFactor, bool odd);
    // Ribs spread evenly between the stations a and b, the count made odd
    // with odd; the number inserted.
    int InsertEvenly(double spacing, double a, double b, bool odd);
    // One auxiliary rib at the station unless a rib lies within its own
    // thickness of it or the list is full.
    void InsertAuxiliaryRib(double stationMM);

private:
    CCentina* Adopt(int index);
    // Appends a rib per source rib while this list is empty; 0 when the
    // counts then differ.
    bool MatchCount(const CCentine& other);

    CPannello* m_pOwner = nullptr;
};
