/*
 * Edits six geometric values of an airfoil and previews the original and reshaped outlines at the
 * given chord. The values are held in m_values as fractions of the chord; the edits show them
 * multiplied by m_scale, and ReadEdits and FillEdits convert between the two. The preview button,
 * the spin clicks, the reset and OK all run OnPreview, which reshapes a fresh copy of the original
 * and has BuildPreview redraw the viewer. The caller's airfoil is copied in the constructor and
 * written only by OnOK, so cancelling leaves it as it was.
 */
#include "wing/ui/DialModificaProfilo.h"

#include "wing/ui/DialModificaProfiloIds.h"

#include "core/ActionLog.h"
#include "core/DialUnitaMisura.h"
#include "core/Globals.h"
#include "ui/WindowHelpers.h"

#include "platform/widgets/DataExchange.h"
#include "platform/widgets/FileDialog.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kZero = 1e-7;
constexpr int kDecimals = 3;
constexpr double kMmPerInch = 25.4;
constexpr int16_t kOriginalColor = 5;  // blue
constexpr int16_t kModifiedColor = 1;  // red
constexpr const char* kModSuffix = "-Mod";

using V = CDialModificaProfilo;

// What each of the six values may be, and how its spin button steps it
// (steps in displayed units, limits as fractions of the chord).
struct ValueRow {
    UINT originalId;
    UINT newId;
    UINT spinId;
    double least;
    double most;
    // Steps are not scaled, so a click means different changes: at a 200 mm chord a step of 1 is 1
    // % of the chord when percentages are shown, but 0.5 % in millimetres.
    double step;
    double largeStep;
    // The lowest value the arrows reach, which may lie above least: the nose radius can be typed
    // down to 0.001 but spun down only to 0.01.
    double spinLeast;
};

// The rows follow the order of the Value enum, because one index picks the row, the edits and the
// value.
constexpr ValueRow kRows[V::kValueCount] = {
    {1755, 1756, 1683, 0.005, 0.75, 1.0, 10.0, 0.005},
    {1670, 1675, 1685, 0.05, 0.95, 1.0, 10.0, 0.05},
    {1669, 1674, 1684, 0.0, 0.5, 0.2, 1.0, 0.0},
    {1671, 1676, 1686, 0.05, 0.95, 1.0, 10.0, 0.05},
    {1672, 1677, 1654, 0.001, 0.25, 1.0, 10.0, 0.01},
    {1673, 1678, 1655, 0.0, 0.25, 1.0, 10.0, 0.0},
};
constexpr UINT kUnitLabels[2 * V::kValueCount] = {1299, 1300, 1301, 1302, 1303, 1304,
                                                  1305, 1306, 1307, 1308, 1309, 1310};

// A number that is none takes the least value.
double Clamped(double value, const ValueRow& row)
{
    // Comparisons with NaN are false, so std::clamp would let it through unchanged.
    if (std::isnan(value))
        return row.least;
    return std::clamp(value, row.least, row.most);
}

// Everything of the airfoil but its owner.
void CopyAirfoil(CProfilo& target, const CProfilo& source)
{
    void* owner = target.m_owner;
    target = source;
    target.m_owner = owner;
}

const CDialUnitaMisura& Units()
{
    static const CDialUnitaMisura millimetres;
    return g_UnitsOfMeasure ? *g_UnitsOfMeasure : millimetres;
}

void AddSectionCurves(CTLXCurves& curves, const CRibSection& section, int16_t color)
{
    for (const CTLXCurve* curve : {&section.m_UpperCurve, &section.m_LowerCurve}) {
        const int index = curves.AddCopy(*curve, nullptr, CTLXCurves::kCurrentLayer);
        if (CTLXCurve* added = curves.GetItem(index))
            added->SetColor(color);
    }
}

// Loads the airfoil into the section and builds its surface curves.
bool BuildSection(CRibSection& section, const CProfilo& airfoil, double chord, double fraction)
{
    return section.LoadAirfoil(airfoil, chord, fraction) == 1 && section.m_Loaded == 1 &&
           section.BuildSurfaceCurves() == 1;
}

}  // namespace

CDialModificaProfilo::CDialModificaProfilo(CProfilo* airfoil, double chordMM, CWnd* parent)
    : CResizableDialog(DialModificaProfiloIds::kTemplate, parent), m_callerAirfoil(airfoil), m_chordMM(chordMM)
{
    if (airfoil) {
        CopyAirfoil(m_original, *airfoil);
        CopyAirfoil(m_modified, *airfoil);
        m_nameText = airfoil->m_name;
    }
    m_drawing.SetCurves(CString(), nullptr);
    const CDialUnitaMisura& units = Units();
    m_chordText = units.FormatLength(m_chordMM, 2, 3);
    m_unitText = UnitText();
    BindCommands();
}

void CDialModificaProfilo::BindCommands()
{
    using namespace DialModificaProfiloIds;
    BindCommand(kPreview, "CDialModificaProfilo::OnPreview", [this] { OnPreview(); });
    BindCommand(kReset, "CDialModificaProfilo::OnReset", [this] { ResetValues(); });
    BindCommand(kPercentage, "CDialModificaProfilo::OnPercentage", [this] { OnPercentage(); });
    BindCommand(kSaveDat, "CDialModificaProfilo::OnSaveDat", [this] { OnSaveDat(); });
}

void CDialModificaProfilo::AddModSuffix(CString& name)
{
    // A name that is nothing but the suffix gets another: "-Mod" becomes "-Mod-Mod", while "A-Mod"
    // stays as it is.
    const std::string& text = name.str();
    const std::string suffix = kModSuffix;
    if (text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0)
        return;
    name += kModSuffix;
}

CString CDialModificaProfilo::UnitText() const
{
    return m_percentage ? CString("%") : Units().GetLengthUnitSymbol();
}

bool CDialModificaProfilo::OnInitDialog()
{
    using namespace DialModificaProfiloIds;
    CResizableDialog::OnInitDialog();
    LogAction("CDialModificaProfilo::OnInitDialog()");
    m_viewer.Create(this, kViewerId, CRect{10, 10, 50, 50});
    MakeSpinButtons();
    AddAnchor(kDrawing, kTopLeft, kBottomRight);
    for (UINT button : {UINT(kOk), UINT(kCancel), UINT(kHelp)})
        AddAnchor(button, kBottomRight, kBottomRight);
    m_viewer.PlaceOverControl(kDrawing);
    PlaceSheetWindow(this);
    m_original.MeasureGeometry(m_measures[kThickness], m_measures[kThicknessPos], m_measures[kCamber],
                               m_measures[kCamberPos], m_measures[kNoseRadius], m_measures[kTrailingEdge]);
    // An airfoil without camber has no place of greatest camber, so the position borrows that of
    // the thickness and stays a usable number.
    if (m_measures[kCamber] < kZero) {
        m_measures[kCamber] = 0.0;
        m_measures[kCamberPos] = m_measures[kThicknessPos];
    }
    ComputeScale();
    ResetValues();
    UpdateCamberEnable();
    return true;
}

// The arrows stand between each new-value edit and its unit.
void CDialModificaProfilo::MakeSpinButtons()
{
    for (int i = 0; i < kValueCount; ++i) {
        const CRect edit = ChildRectInClient(*this, kRows[i].newId);
        const CRect unit = ChildRectInClient(*this, kUnitLabels[kValueCount + i]);
        const int width = std::max(8, unit.left - edit.right - 2);
        m_spins[size_t(i)].Create(this, kRows[i].spinId, CRect{edit.right, edit.top, edit.right + width, edit.bottom});
    }
}

void CDialModificaProfilo::DoDataExchange(CDataExchange* pDX)
{
    using namespace DialModificaProfiloIds;
    for (int i = 0; i < kValueCount; ++i) {
        DDX_Control(pDX, kRows[i].originalId, m_originalEdits[size_t(i)]);
        DDX_Control(pDX, kRows[i].newId, m_newEdits[size_t(i)]);
    }
    DDX_Text(pDX, kName, m_nameText);
    DDX_Text(pDX, kChord, m_chordText);
    DDX_Check(pDX, kPercentage, m_percentage);
    for (UINT id : kUnitLabels)
        DDX_Text(pDX, id, m_unitText);
}

void CDialModificaProfilo::ComputeScale()
{
    // Brings the check box into m_percentage first, since the choice depends on it. At a 200 mm
    // chord a thickness of 0.12 shows as 12 in percent, 24 in millimetres and 0.945 in inches,
    // where the scale is 200 / 25.4 = 7.874.
    UpdateData(true);
    if (m_percentage)
        m_scale = 100.0;
    else if (Units().IsInches())
        m_scale = m_chordMM / kMmPerInch;
    else
        m_scale = m_chordMM;
}

void CDialModificaProfilo::FillEdits()
{
    for (size_t i = 0; i < kValueCount; ++i) {
        m_originalEdits[i].SetValue(m_measures[i] * m_scale, kDecimals);
        m_newEdits[i].SetValue(m_values[i] * m_scale, kDecimals);
        // Taken back from the control after formatting, so that ReadEdits compares the text the
        // edit really shows.
        m_writtenTexts[i] = m_newEdits[i].GetWindowText();
    }
}

// An edit still showing what was written into it keeps the value it was
// written from: three decimals read back would move it a little at every
// switch of scale, and the shape with it.
void CDialModificaProfilo::ReadEdits()
{
    for (size_t i = 0; i < kValueCount; ++i) {
        const bool untouched = m_newEdits[i].GetWindowText() == m_writtenTexts[i];
        const double typed = untouched ? m_values[i] : m_newEdits[i].GetValue() / m_scale;
        // Untouched values are clamped too, so a measured value outside its row's limits moves to
        // the nearest one. Typing 200 for the thickness at a 200 mm chord gives 1.0 and ends as
        // 0.75.
        m_values[i] = Clamped(typed, kRows[i]);
    }
}

void CDialModificaProfilo::UpdateCamberEnable()
{
    // Judged by the measured camber, not the new one, so taking the camber of a cambered airfoil
    // down to 0 does not lock its edits.
    const bool cambered = m_measures[kCamber] > kZero;
    m_newEdits[kCamber].EnableWindow(cambered);
    m_newEdits[kCamberPos].EnableWindow(cambered);
}

void CDialModificaProfilo::ResetValues()
{
    m_values = m_measures;
    // Filling the edits first makes them count as untouched, so the ReadEdits in OnPreview keeps
    // the restored values instead of taking the user's old text.
    FillEdits();
    OnPreview();
}

void CDialModificaProfilo::OnPercentage()
{
    // The edits still show numbers in the old scale, so they must be read before ComputeScale
    // changes it: 24 at a 200 mm chord becomes 0.12 and is written back as 12 in percent. UnitText
    // comes after ComputeScale, which refreshes m_percentage.
    ReadEdits();
    ComputeScale();
    m_unitText = UnitText();
    UpdateData(false);
    FillEdits();
}

void CDialModificaProfilo::OnChildMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY)
        OnSpin(UINT(wParam), int(lParam));
}

void CDialModificaProfilo::OnSpin(UINT id, int delta)
{
    for (size_t i = 0; i < kValueCount; ++i) {
        const ValueRow& row = kRows[i];
        if (row.spinId != id)
            continue;
        if (m_newEdits[i].SpinStep(delta, row.step, row.largeStep, row.spinLeast * m_scale, row.most * m_scale))
            OnPreview();
        return;
    }
}

void CDialModificaProfilo::OnPreview()
{
    ReadEdits();
    FillEdits();
    // Each preview starts from the original, so repeated steps do not pile one reshaping on
    // another.
    CopyAirfoil(m_modified, m_original);
    m_modified.ModifyGeometry(m_values[kThickness], m_values[kThicknessPos], m_values[kCamber], m_values[kCamberPos],
                              m_values[kNoseRadius], m_values[kTrailingEdge]);
    BuildPreview();
    // The measures OK hands back are those of the new shape, not the
    // original's.
    m_modified.ComputeThicknessCamber();
}

// The sections repanel a working copy only; the copies are repanelled here
// the same way, so that what OK returns is the outline shown in red.
void CDialModificaProfilo::BuildPreview()
{
    m_viewer.drawing = &m_drawing;
    CTLXCurves& curves = *m_drawing.GetCurves();
    // An empty curve list marks the first run, and only then is the original's section built;
    // later runs take the root section already in the panel. The test must therefore come before
    // RemoveAll.
    const bool first = curves.GetCount() == 0;
    m_project.CreateInitialPanels();
    CPannello* panel = m_project.GetPanels().GetAt(0);
    if (!panel)
        return;
    bool rootShown = !first;
    if (first) {
        CRibSection::RepanelAirfoil(m_original);
        CopyAirfoil(panel->m_ProfiloInizio, m_original);
        rootShown = BuildSection(panel->m_RootSection, m_original, m_chordMM, 0.0);
    }
    CRibSection::RepanelAirfoil(m_modified);
    CopyAirfoil(panel->m_ProfiloFine, m_modified);
    const bool tipShown = BuildSection(panel->m_TipSection, m_modified, m_chordMM, 1.0);
    curves.RemoveAll();
    if (rootShown)
        AddSectionCurves(curves, panel->m_RootSection, kOriginalColor);
    if (tipShown)
        AddSectionCurves(curves, panel->m_TipSection, kModifiedColor);
    m_drawing.InvalidateSpatialIndex();
    // Later previews keep the user's zoom and scroll position.
    if (first)
        m_viewer.ZoomFit();
    else
        m_viewer.Redraw();
}

void CDialModificaProfilo::OnSaveDat()
{
    CString name = m_callerAirfoil ? m_callerAirfoil->m_name : m_modified.m_name;
    AddModSuffix(name);
    CFileDialog dialog(false, "dat", (name + ".dat").c_str(), "File DAT labeled (*.dat)|*.dat||", this);
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    CString title = dialog.GetFileName();
    const std::string& file = title.str();
    // Only the last extension is dropped: "a.b.dat" gives "a.b". A name whose only dot comes
    // first, such as ".dat", is kept whole.
    const size_t dot = file.rfind('.');
    if (dot != std::string::npos && dot > 0)
        title = CString(file.substr(0, dot));
    // This title holds until the next preview copies the original over m_modified, so OK does not
    // hand it to the caller.
    m_modified.m_name = title;
    m_modified.WriteDatFile(path.c_str(), true);
}

void CDialModificaProfilo::OnOK()
{
    // Takes in what was typed since the last preview.
    OnPreview();
    if (m_callerAirfoil) {
        CopyAirfoil(*m_callerAirfoil, m_modified);
        AddModSuffix(m_callerAirfoil->m_name);
    }
    EndDialog(IDOK);
}

void CDialModificaProfilo::OnSize(UINT type, int cx, int cy)
{
    CResizableDialog::OnSize(type, cx, cy);
    // A size message can come before OnInitDialog has created the viewer.
    if (m_viewer.IsWindow())
        m_viewer.PlaceOverControl(DialModificaProfiloIds::kDrawing);
}

// Esc ends a pick in the viewer, never the dialog.
void CDialModificaProfilo::OnKeyDown(UINT key)
{
    if (key == VK_ESCAPE) {
        m_viewer.CancelInput();
        return;
    }
    Default();
}

void CDialModificaProfilo::OnMouseWheelAt(UINT flags, int delta, CPoint point)
{
    ClientToScreen(point);
    m_viewer.OnMouseWheel(flags, delta, point.x, point.y);
}
