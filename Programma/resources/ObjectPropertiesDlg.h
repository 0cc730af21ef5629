#pragma once

#include "resources/ObjectTypeGroup.h"

#include "ui/ContextDialog.h"
#include "ui/PropertyGrid.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ComboBox.h"

#include <functional>
#include <vector>

class CDrawingObject;
class CPropertyEditItem;

// "Selected object(s) properties": the selection sorted into groups of one
// type (and "All selected objects"), one group at a time in a property
// tree whose rows show "** VARIES **" where the group's entities differ;
// Apply writes the rows the user changed into the group's entities.
class CObjectPropertiesDlg : public CContextDialog, public CPropertyTreeOwner {
public:
    // The view is redrawn after an apply that changed entities.
    CObjectPropertiesDlg(CDrawingObject& drawing, std::function<void()> redrawView, CWnd* parent = nullptr);

    // 1 when an apply changed an entity while the dialog was open.
    int GetResult() const { return m_result; }
    const std::vector<CObjectTypeGroup>& GetGroups() const { return m_groups; }
    // The rows, keyed by property number.
    CPropertyGrid& GetTree() { return m_tree; }

    static constexpr UINT kTreeId = 1046;
    // The row value of "** VARIES **" in the lists.
    static constexpr int kVaries = -99;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void OnSize(UINT type, int cx, int cy) override;
    intptr_t OnPropertyTreeNotify(const PropertyTreeNotify& notify) override;

private:
    CObjectTypeGroup* Shown();
    CString GroupName(const CObjectTypeGroup& group) const;
    void FillTypeList();
    void OnTypeChosen();
    void ShowGroup(int entry);
    void BuildGeneral(const CObjectTypeGroup& group, CPropertyItem* section);
    void BuildCircle(const CObjectTypeGroup& group);
    void BuildMeasures(CObjectTypeGroup& group);
    CPropertyItem* AddList(CPropertyItem* section, int row, unsigned labelId, bool image);
    CPropertyEditItem* AddNumber(CPropertyItem* section, int row, const CString& label, bool readOnly);
    void ShowNumber(CPropertyEditItem* item, bool common, double value, int decimals);
    // Marks the rows the user changed; with `write` their values go into the
    // group's model. True when any row is changed.
    bool CheckChanges(bool write);
    void FollowCircleRows(int editedRow);
    bool Apply();
    bool AskToDrop();
    void PlaceTree();

    CDrawingObject& m_drawing;
    std::function<void()> m_redrawView;
    std::vector<CObjectTypeGroup> m_groups;
    CComboBox m_typeList;
    CButton m_apply;
    CPropertyGrid m_tree;
    int m_shownEntry = -1;
    int m_result = 0;
    bool m_building = false;
};
