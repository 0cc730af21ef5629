#pragma once

#include "wing/ui/ChildCadViewer.h"

#include "wing/project/Progetto.h"

#include "airfoils/Profilo.h"
#include "drawing/document/CadDrawing.h"
#include "ui/EditDoublePos.h"
#include "ui/ResizableDialog.h"

#include "platform/widgets/MessageTarget.h"
#include "platform/widgets/SpinButtonCtrl.h"

#include <array>

// "Modify the geometric parameters of the selected airfoil": the airfoil's
// thickness, camber, their positions, nose radius and trailing-edge gap, with
// new values typed or spun, the original outline previewed in blue and the
// reshaped one in red at the chord it is used at. OK writes the reshaped
// airfoil back under its name with "-Mod"; it can also be saved as ".dat".
class CDialModificaProfilo : public CResizableDialog, public CMessageTarget {
public:
    // The six values, in this order everywhere.
    enum Value { kThickness, kThicknessPos, kCamber, kCamberPos, kNoseRadius, kTrailingEdge, kValueCount };
    static constexpr int kViewerId = 999;

    // The airfoil is read now and written only by OK; not owned.
    CDialModificaProfilo(CProfilo* airfoil, double chordMM, CWnd* parent = nullptr);

    // Appends "-Mod" unless the name is longer than that and ends with it.
    static void AddModSuffix(CString& name);

    const CChildCadViewer& Viewer() const { return m_viewer; }
    const CProfilo& Modified() const { return m_modified; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnKeyDown(UINT key) override;
    void OnMouseWheelAt(UINT flags, int delta, CPoint point) override;
    void OnChildMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void BindCommands();
    void MakeSpinButtons();
    void ComputeScale();
    void FillEdits();
    void ReadEdits();
    void UpdateCamberEnable();
    void ResetValues();
    void OnPercentage();
    void OnSpin(UINT id, int delta);
    void OnPreview();
    void BuildPreview();
    void OnSaveDat();
    CString UnitText() const;

    CString m_nameText;
    CString m_chordText;
    int m_percentage = 0;
    std::array<CEditDoublePos, kValueCount> m_originalEdits;
    std::array<CEditDoublePos, kValueCount> m_newEdits;
    std::array<CSpinButtonCtrl, kValueCount> m_spins;
    std::array<CString, kValueCount> m_writtenTexts;
    CString m_unitText;
    CChildCadViewer m_viewer;
    CCadDrawing m_drawing;
    CProfilo* m_callerAirfoil;
    CProfilo m_original;
    CProfilo m_modified;
    double m_chordMM;
    CProgetto m_project;
    std::array<double, kValueCount> m_measures{};
    std::array<double, kValueCount> m_values{};
    double m_scale = 1.0;
};
