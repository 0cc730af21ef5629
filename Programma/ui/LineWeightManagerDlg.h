#pragma once

#include "ui/ComboBoxSuper.h"
#include "ui/ContextDialog.h"
#include "drawing/styles/LineWeightTable.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/ListCtrl.h"

#include <vector>

class CColorPalette;

// "Lineweight manager": edits a copy of a drawing's line-weight table (the
// weights offered, the default, the unit, the two switches, the weight of
// each colour), which can be saved to and loaded from ".lwe" files. OK hands
// the copy back (GetTable) with the weight chosen in the list; Cancel drops
// it, loads included. The colours are shown from the palette given, the
// program's own without one.
class CLineWeightManagerDlg : public CContextDialog {
public:
    explicit CLineWeightManagerDlg(const CLineWeightTable& table, CWnd* parent = nullptr,
                                   const CColorPalette* palette = nullptr);

    const CLineWeightTable& GetTable() const { return m_table; }
    // The weight of the row selected on OK; -10 when none was.
    int GetChosenWeight() const { return m_chosenWeight; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    // The weight list, telling the dialog of clicks that may change the selection.
    class CWeightList : public CListCtrl {
    public:
        explicit CWeightList(CLineWeightManagerDlg& owner) : m_owner(owner) {}

    protected:
        void OnListButton(ListButton button, CPoint point, bool doubleClick) override;

    private:
        CLineWeightManagerDlg& m_owner;
    };

    // The colour list, telling the dialog of changes of its selection.
    class CColorList : public CListCtrl {
    public:
        explicit CColorList(CLineWeightManagerDlg& owner) : m_owner(owner) {}

    protected:
        void OnSelectionChanged() override;

    private:
        CLineWeightManagerDlg& m_owner;
    };

    // The weights "Apply to selected:" gives, telling the dialog of the user's choice.
    class CApplyCombo : public CComboBoxSuper {
    public:
        explicit CApplyCombo(CLineWeightManagerDlg& owner) : m_owner(owner) {}

    protected:
        void OnSelEndOk() override;

    private:
        CLineWeightManagerDlg& m_owner;
    };

    // The unit and switches of the table into the dialog's fields.
    void TakeTableSwitches();
    void FillWeightList();
    void FillColorList();
    // A row is always chosen while there is one.
    void FillApplyCombo();
    void UpdateButtons();
    void UpdateApplyButton();
    std::vector<int> SelectedColorRows() const;
    void SelectAllColors(bool select);
    void OnApplyToSelected();
    int SelectedRow() const;
    // -10 without a selection.
    int SelectedWeight() const;
    // Asks for a weight in the table's unit; false when cancelled.
    bool AskWeight(double start, int& weight);
    void OnNewWeight();
    void OnModifyWeight();
    void OnSetDefault();
    void OnRemoveWeight();
    void OnUnit();
    void OnSave();
    // Shows the loaded unit and switches and lists the loaded weights.
    void OnLoad();

    CLineWeightTable m_table;
    int m_chosenWeight = -10;
    int m_unit = 0;
    int m_applyOnScreen = 1;
    int m_applyWhenPrinting = 0;
    CWeightList m_weights{*this};
    CImageList m_samples;
    const CColorPalette& m_palette;
    CColorList m_colors{*this};
    CImageList m_swatches;
    CApplyCombo m_apply{*this};
};
