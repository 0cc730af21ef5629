#pragma once

#include "resources/ObjectPropertyRows.h"
#include "resources/ObjectTypeGroup.h"

#include "ui/ContextDialog.h"
#include "ui/PropertyGrid.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ComboBox.h"

#include "drawing/styles/TextStyle.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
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
    static constexpr int kVaries = objectrows::kVaries;
    // The commands of the section buttons.
    static constexpr UINT kModifyTextStyle = 3000;
    static constexpr UINT kModifyRichText = 3001;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void OnSize(UINT type, int cx, int cy) override;
    intptr_t OnPropertyTreeNotify(const PropertyTreeNotify& notify) override;

private:
    // A row's new value, written into the group's model when Apply commits.
    using PendingWrites = std::vector<std::pair<int, std::function<void()>>>;

    CObjectTypeGroup* Shown();
    CString GroupName(const CObjectTypeGroup& group) const;
    void FillTypeList();
    void OnTypeChosen();
    void ShowGroup(int entry);
    void BuildGeneral(const CObjectTypeGroup& group, CPropertyItem* section);
    void BuildCircle(const CObjectTypeGroup& group);
    void BuildMeasures(CObjectTypeGroup& group);
    void BuildKindSection(CObjectTypeGroup& group);
    void BuildPoint(CObjectTypeGroup& group);
    void BuildText(CObjectTypeGroup& group);
    void BuildRegion(const CObjectTypeGroup& group);
    void BuildRichText(CObjectTypeGroup& group);
    void BuildDimension(const CObjectTypeGroup& group);
    // The entity's characteristic points by island, with the direction and
    // distance from the previous vertex when asked.
    void BuildVertices(CPropertyItem* section, CTLXCurve& entity, bool withSpans);
    CPropertyItem* AddList(CPropertyItem* section, int row, unsigned labelId, bool image);
    CPropertyEditItem* AddNumber(CPropertyItem* section, int row, const CString& label, bool readOnly);
    CPropertyEditItem* AddText(CPropertyItem* section, int row, unsigned labelId);
    void AddButton(CPropertyItem* section, int row, unsigned labelId, UINT command);
    void ShowNumber(CPropertyEditItem* item, bool common, double value, int decimals);
    CString Unit() const;
    CString AreaUnit() const;
    // Marks the rows the user changed; with `write` their values go into the
    // group's model. True when any row is changed.
    bool CheckChanges(bool write);
    void CheckKindChanges(CObjectTypeGroup& group, PendingWrites& writes);
    // The list row's choice when it is a change, the rules of the general rows.
    std::optional<int> ChosenChange(const CObjectTypeGroup& group, int row, int current);
    // The numeric row's typed value in stored units when it is a change:
    // `stored` maps the typed number (none: refused), `step` is the least
    // difference that counts.
    std::optional<double> TypedChange(const CObjectTypeGroup& group, int row, double current, double step,
                                      const std::function<std::optional<double>(double)>& stored);
    std::optional<CString> TextChange(const CObjectTypeGroup& group, int row, const CString& current);
    // Both a named and a locally edited text style pending: keeps one, or
    // neither, by the rule for one text or by asking for several.
    void SettleTextStyles(CObjectTypeGroup& group);
    void FollowCircleRows(int editedRow);
    void FollowRegionRows();
    void OnModifyTextStyle();
    void OnModifyRichText();
    bool Apply();
    bool AskToDrop();
    void PlaceTree();

    CDrawingObject& m_drawing;
    std::function<void()> m_redrawView;
    std::vector<CObjectTypeGroup> m_groups;
    CComboBox m_typeList;
    CButton m_apply;
    CPropertyGrid m_tree;
    // Symbol names of the point-type list by value (0: none, "Default").
    std::vector<CString> m_pointSymbols;
    // The style and rich text the section buttons edited, until another
    // group is shown.
    std::optional<CTextStyle> m_localTextStyle;
    std::optional<std::vector<uint8_t>> m_localRichText;
    int m_shownEntry = -1;
    int m_result = 0;
    bool m_building = false;
};
