#pragma once

#include "wing/model/ElementSpanWing.h"
#include "wing/model/Pannello.h"

#include "core/PtrArray.h"

#include "platform/CString.h"

#include <cstdint>

class IWingProject;

// The half wing's panels from the root outwards, owned. The wing tip, when
// present, is the last panel and carries no ribs.
class CPannelli : public CPtrArrayEx<CPannello>, public IElementSpanWing
{
public:
    // The items point back at the list: it stays where it was made.
    CPannelli() = default;
    CPannelli(const CPannelli&) = delete;
    CPannelli& operator=(const CPannelli&) = delete;

    // More points per airfoil side than any section needs: longer chords
    // are taken as damage, not as a reason to allocate.
    static constexpr int kMaxSectionPoints = 20000;

    IWingProject* GetProject() const { return m_pProject; }
    void SetProject(IWingProject* project) { m_pProject = project; }

    int32_t GetMaxId() const;
    int FindIndexById(int32_t id) const;
    CPannello* GetById(int32_t id) const;
    int FindIndex(const CPannello* panel) const;
    CPannello* AddNew();
    CPannello* InsertNew(int index);
    CPannello* GetLast() const;
    // -1 when no panel carries ribs.
    int GetLastRibbedIndex() const;
    CPannello* GetLastRibbedPanel() const;
    // "A", "B", ... with "T" after the wing tip's letter; "X" off the list.
    CString GetPanelName(int index) const;
    // The larger of the longest chord of the ribbed panels and the wanted
    // count, made even and bounded.
    int GetSectionPointCount(int numPuntiProfilo) const;

    // IElementSpanWing
    int GetPanelCount() const override { return GetSize(); }
    bool IsWingTip(int panel) const override;
    int32_t GetPanelId(int panel) const override;
    int FindPanelIndexById(int32_t id) const override { return FindIndexById(id); }
    int GetRibCount(int panel) const override;
    int32_t GetRibId(int panel, int rib) const override;
    int GetAngledRibCount(int panel) const override;
    int32_t GetAngledRibId(int panel, int rib) const override;
    bool IsSolidWing() const override;

private:
    CPannello* Adopt(std::unique_ptr<CPannello> panel, int index);

    IWingProject* m_pProject = nullptr;
};
