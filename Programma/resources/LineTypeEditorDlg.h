#pragma once

#include "ui/ContextDialog.h"

#include "drawing/entities/LineType.h"
#include "platform/gui/CBitmap.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/ListCtrl.h"

class CLineTypeTable;

// "Linetype setting": one line type's name, description, scale, weight and
// dash steps of pen-up and pen-down moves, with its pattern length and a
// preview of a sample figure drawn in it. It edits the record it is given;
// callers hand it a copy. OK checks the name against the library (other
// than the name it opened with), zero symbol scales and spacings, and asks
// before keeping a pattern too short to be drawn.
class CLineTypeEditorDlg : public CContextDialog {
public:
    CLineTypeEditorDlg(CLineType& lineType, const CLineTypeTable& library, double previewScale,
                       bool nameEditable, CWnd* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnPaint() override;

private:
    // The dash list, telling the dialog of selection changes.
    class CDashList : public CListCtrl {
    public:
        explicit CDashList(CLineTypeEditorDlg& owner) : m_owner(owner) {}

    protected:
        void OnSelectionChanged() override;

    private:
        CLineTypeEditorDlg& m_owner;
    };

    // A step field, telling the dialog of every change.
    class CStepEdit : public CEdit {
    public:
        explicit CStepEdit(CLineTypeEditorDlg& owner) : m_owner(owner) {}

    protected:
        void OnChange() override { m_owner.OnStepChanged(); }

    private:
        CLineTypeEditorDlg& m_owner;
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

    CLineType& m_lineType;
    const CLineTypeTable& m_library;
    const CString m_openedName;
    double m_previewScale;
    bool m_nameEditable;
    CDashList m_dashes{*this};
    CStepEdit m_x{*this};
    CStepEdit m_y{*this};
    CButton m_penDown;
    CButton m_solid;
    CRect m_previewRect;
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
