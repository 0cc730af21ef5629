#pragma once

#include "ui/ContextDialog.h"

#include "drawing/entities/LineType.h"
#include "drawing/entities/Symbol.h"
#include "platform/gui/CBitmap.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/ListCtrl.h"

#include <optional>

class CLineTypeTable;
class CSymbolLibrary;

// "Linetype setting": one line type's name, description, scale, weight,
// dash steps of pen-up and pen-down moves and repeated symbols (chosen in
// the symbol picker), with its pattern length and a preview of a sample
// figure drawn in it. It edits the record it is given;
// callers hand it a copy. OK checks the name against the library (other
// than the name it opened with), zero symbol scales and spacings, and asks
// before keeping a pattern too short to be drawn.
class CLineTypeEditorDlg : public CContextDialog {
public:
    CLineTypeEditorDlg(CLineType& lineType, const CLineTypeTable& library, double previewScale,
                       bool nameEditable, CWnd* parent = nullptr);

    // The library the symbol picker offers; the program's by default.
    void SetSymbolLibrary(const CSymbolLibrary& symbols) { m_symbolLibrary = &symbols; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnPaint() override;

private:
    using Handler = void (CLineTypeEditorDlg::*)();

    // A list telling the dialog of selection changes.
    class COwnedList : public CListCtrl {
    public:
        COwnedList(CLineTypeEditorDlg& owner, Handler selected) : m_owner(owner), m_selected(selected) {}

    protected:
        void OnSelectionChanged() override { (m_owner.*m_selected)(); }

    private:
        CLineTypeEditorDlg& m_owner;
        Handler m_selected;
    };

    // A field telling the dialog of every change.
    class CFieldEdit : public CEdit {
    public:
        CFieldEdit(CLineTypeEditorDlg& owner, Handler changed) : m_owner(owner), m_changed(changed) {}

    protected:
        void OnChange() override { (m_owner.*m_changed)(); }

    private:
        CLineTypeEditorDlg& m_owner;
        Handler m_changed;
    };

    void FillDashes(int select, bool loadFields = true);
    int SelectedStep() const;
    void OnStepSelected();
    // The fields into the selected step: the first keeps X 0, others take |X|.
    void OnStepChanged();
    void OnAddStep();
    void OnRemoveStep();
    void OnSolid();
    void ShowPatternLength();
    void UpdateButtons();
    void ReadStepFields(double& x, double& y, int& pen);

    void FillSymbols(bool keepSelection);
    int SelectedSymbol() const;
    void OnSymbolSelected();
    // The fields and the chosen symbol into the selected entry.
    void OnSymbolChanged();
    void OnSelectSymbol();
    void OnAddSymbol();
    void OnRemoveSymbol();
    void ReadSymbolFields(CLineTypeSymbol& entry);
    void ShowChosenSymbol(const CSymbol* symbol);

    CLineType& m_lineType;
    const CLineTypeTable& m_library;
    const CString m_openedName;
    double m_previewScale;
    bool m_nameEditable;
    const CSymbolLibrary* m_symbolLibrary;
    COwnedList m_dashes{*this, &CLineTypeEditorDlg::OnStepSelected};
    CFieldEdit m_x{*this, &CLineTypeEditorDlg::OnStepChanged};
    CFieldEdit m_y{*this, &CLineTypeEditorDlg::OnStepChanged};
    CButton m_penDown;
    CButton m_solid;
    CRect m_previewRect;
    COwnedList m_symbols{*this, &CLineTypeEditorDlg::OnSymbolSelected};
    CImageList m_symbolImages;
    CFieldEdit m_symbolScale{*this, &CLineTypeEditorDlg::OnSymbolChanged};
    CFieldEdit m_symbolSpacing{*this, &CLineTypeEditorDlg::OnSymbolChanged};
    CFieldEdit m_symbolOffset{*this, &CLineTypeEditorDlg::OnSymbolChanged};
    CFieldEdit m_symbolAngle{*this, &CLineTypeEditorDlg::OnSymbolChanged};
    CButton m_symbolAlign;
    // The symbol the picker chose, or the selected entry's; none before either.
    std::optional<CSymbol> m_chosen;
    CRect m_symbolRect;
    bool m_filling = false;
};

// A line type name that can be a file of the library folder: not empty, no
// "/", "\\", ".." or control characters.
bool IsLineTypeFileName(const CString& name);
// The message that refuses any other.
CString LineTypeNameRefusal();

// The line type drawn on white in a cx x cy bitmap: a circle, a closed outline
// with a half-round end and a line, fitted with 5 units to spare, at the scale.
CBitmap DrawLineTypeFigure(const CLineType& lineType, int cx, int cy, double scale);
