/*
 * Runs a modal editor on one line type record and draws a sample figure in that type. Handlers
 * write each edit of a step, a symbol or the solid flag straight into the caller's record, then
 * refill the list concerned, show the pattern length again and invalidate the window, so OnPaint
 * redraws the preview from the record. Name, description, scale and weight arrive only through
 * DoDataExchange, which OnOK runs before its checks. Because the record changes while the dialog
 * is open, cancelling does not restore it. The m_filling flag mutes the change handlers while
 * code, not the user, fills lists and fields.
 */
#include "resources/LineTypeEditorDlg.h"
#include "ui/WindowHelpers.h"

#include "resources/LineTypeEditorDlgIds.h"
#include "resources/LineTypeSymbolList.h"
#include "resources/ResourceStrings.h"
#include "resources/SelectSymbolDlg.h"

#include "core/Tolerances.h"
#include "drawing/entities/DrawingGlobals.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/SymbolLibrary.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/styles/ResourceFolder.h"
#include "drawing/render/CollectionDrawing.h"
#include "drawing/render/DrawContext.h"
#include "drawing/render/SymbolDrawing.h"
#include "core/ViewTransform.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"
#include "platform/Reporter.h"
#include "platform/StringTable.h"
#include "platform/gui/MemoryDC.h"
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/PaintDC.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace LineTypeEditorDlgIds;

constexpr int kNameLimit = 80;
constexpr int kDescriptionLimit = 120;
constexpr double kSmallestScale = 0.01;
constexpr double kFigureMargin = 5.0;
constexpr COLORREF kWhite = RgbColor(255, 255, 255);
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr int kSymbolMargin = 2;

// Fields and list cells show four decimals, so a value read back from its field is rounded:
// 0.123456 is shown, and then stored, as 0.1235.
CString Number(double value) { return CString::Formatted("%.4f", value); }

// Succeeds only when the whole trimmed text is one finite number: "2.5" passes, while an empty
// field, "2.5mm", "inf" and "1e999" fail. The value is overwritten on failure too ("2.5mm" leaves
// 2.5 in it), so callers must go by the result.
bool ReadNumber(CWnd* edit, double& value)
{
    if (!edit)
        return false;
    CString text = edit->GetWindowText();
    text.Trim();
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.IsEmpty() && end && *end == '\0' && std::isfinite(value);
}

GK_CURVE* FigureOutline()
{
    // From (100, 10) to (410, 10), a half round to (410, 190), back to (100, 190) and down.
    const double xy[5][3] = {{100, 10, 0}, {410, 10, 1}, {410, 190, 0}, {100, 190, 0}, {100, 10, 0}};
    GK_CURVE* record = gk_pline_new(6, 5);
    auto* pline = static_cast<GK_PLINE*>(record->data);
    for (int i = 0; i < 5; ++i) {
        pline->vertices[i].x = xy[i][0];
        pline->vertices[i].y = xy[i][1];
        pline->vertices[i].bulge = xy[i][2];
    }
    // The vertices were written straight into the record, so its box has to be brought up to date
    // before the curve is used.
    gk_curve_update_box(record);
    return record;
}

}  // namespace

bool IsLineTypeFileName(const CString& name)
{
    // Two dots in a row are refused anywhere in the name, not just at its start: "A..B" fails this
    // test, "A.B" does not.
    return IsPlainResourceName(name) && name.Find("..") < 0;
}

// The editor and the manager both show this text when IsLineTypeFileName refuses a name, so it has
// to list the same rules as that function.
CString LineTypeNameRefusal()
{
    return "A Linetype name cannot hold '/', '\\', '..' or control characters.";
}

// Builds a throwaway curve collection whose line type table holds a copy of the type, then renders
// it through the normal drawing code. The caller's record is left untouched, which lets OnPaint
// call this at any moment of the editing.
CBitmap DrawLineTypeFigure(const CLineType& lineType, int cx, int cy, double scale)
{
    CBitmap bitmap(cx, cy);
    if (bitmap.IsEmpty())
        return bitmap;
    bitmap.Fill(kWhite);
    CTLXCurves curves;
    CLineType drawn(lineType);
    // Only the copy gets this name; a type still without one can be previewed and stays unnamed in
    // the dialog.
    if (drawn.m_name.IsEmpty())
        drawn.m_name = "Pippo";
    drawn.ComputePatternLength();
    curves.GetLineTypes().Add(drawn);
    CTLXCurve& circle = *curves.AddNew();
    circle.SetArc(CPoint2D(-50, 100), 90, 0, 2 * M_PI, 1);
    CTLXCurve& outline = *curves.AddNew();
    outline.SetPolylineGeometry(FigureOutline(), true);
    CTLXCurve& line = *curves.AddNew();
    line.SetLine(CPoint2D(450, 100), CPoint2D(150, 100), CTLXCurve::kLine);
    for (int i = 0; i < curves.GetCount(); ++i) {
        // The index refers to this collection's own table, where the copy is the only type added.
        curves.GetItem(i)->SetLineType(0);
        curves.GetItem(i)->SetColor(7);
    }
    // The figure's extents: the circle's left edge to the line's end, with the margin.
    const double left = -140 - kFigureMargin;
    const double right = 450 + kFigureMargin;
    const double bottom = 10 - kFigureMargin;
    const double top = 190 + kFigureMargin;
    // The smaller ratio keeps the proportions. The extents are 600 by 190, so a 300 x 190 bitmap
    // gives min(0.5, 1) = 0.5.
    const double fit = std::min(cx / (right - left), cy / (top - bottom));
    CViewTransform view;
    view.scaleX = fit;
    // World Y grows upwards and device Y downwards, hence the negative scale. With the 300 x 190
    // bitmap, offsetY is 195 + (190 - 95) / 2 / 0.5 = 290, which puts the top, 195, at device 47.5
    // and the bottom, 5, at 142.5.
    view.scaleY = -fit;
    // device = (world - offset) * scale, centred both ways.
    view.offsetX = left - (cx - (right - left) * fit) / 2 / fit;
    view.offsetY = top + (cy - (top - bottom) * fit) / 2 / fit;
    {
        // The inner block ends the device context before the bitmap it draws on is returned.
        CMemoryDC dc(bitmap);
        CDrawContext context;
        context.ChangeSettings().dc = &dc;
        context.ChangeSettings().view = &view;
        context.ChangeResources().lineTypes = &curves.GetLineTypes();
        context.ChangeResources().lineTypeScale = scale;
        context.Begin();
        DrawCurves(context, curves);
        context.End();
    }
    return bitmap;
}

// The opening name is copied here because the record's own name changes with the edits, and OnOK
// needs the old one to tell a rename from an unchanged name. The preview scale is raised to at
// least 0.0001, so zero or a negative scale does not reach the drawing.
CLineTypeEditorDlg::CLineTypeEditorDlg(CLineType& lineType, const CLineTypeTable& library, double previewScale,
                                       bool nameEditable, CWnd* parent)
    : CContextDialog(kTemplate, parent),
      m_lineType(lineType),
      m_library(library),
      m_openedName(lineType.m_name),
      m_previewScale(std::max(previewScale, 0.0001)),
      m_nameEditable(nameEditable),
      m_symbolLibrary(&g_SymbolLibrary)
{
    RegisterResourceStrings();
    BindCommand(kAddStep, "CLineTypeEditorDlg::OnAddStep", [this] { OnAddStep(); });
    BindCommand(kRemoveStep, "CLineTypeEditorDlg::OnRemoveStep", [this] { OnRemoveStep(); });
    BindCommand(kSolid, "CLineTypeEditorDlg::OnSolid", [this] { OnSolid(); });
    BindCommand(kPenDown, "CLineTypeEditorDlg::OnStepChanged", [this] { OnStepChanged(); });
    BindCommand(kSelectSymbol, "CLineTypeEditorDlg::OnSelectSymbol", [this] { OnSelectSymbol(); });
    BindCommand(kAddSymbol, "CLineTypeEditorDlg::OnAddSymbol", [this] { OnAddSymbol(); });
    BindCommand(kRemoveSymbol, "CLineTypeEditorDlg::OnRemoveSymbol", [this] { OnRemoveSymbol(); });
    BindCommand(kSymbolAlign, "CLineTypeEditorDlg::OnSymbolChanged", [this] { OnSymbolChanged(); });
}

bool CLineTypeEditorDlg::OnInitDialog()
{
    CContextDialog::OnInitDialog();
    CenterWindow();
    m_dashes.Create(this, kDashes, TakePlaceholder(*this, kDashes));
    m_dashes.InsertColumn(0, LoadResString(IDS_LINETYPE_PEN_COLUMN), LVCFMT_LEFT, 100);
    m_dashes.InsertColumn(1, LoadResString(IDS_LINETYPE_X_COLUMN), LVCFMT_RIGHT, 80);
    m_dashes.InsertColumn(2, LoadResString(IDS_LINETYPE_Y_COLUMN), LVCFMT_RIGHT, 80);
    m_dashes.SetSingleSelection(true);
    m_previewRect = TakePlaceholder(*this, kPreview);
    if (CWnd* name = GetDlgItem(kName))
        name->EnableWindow(m_nameEditable);
    // Selects the last step; with no steps this passes -1 and nothing is selected. The symbol list
    // does not exist yet at this point, which is why UpdateButtons tests for its window.
    FillDashes(m_lineType.m_dashPoints.GetSize() - 1);
    ShowPatternLength();

    m_symbols.Create(this, kSymbols, TakePlaceholder(*this, kSymbols));
    m_symbols.SetSingleSelection(true);
    m_symbolRect = TakePlaceholder(*this, kSymbolPreview);
    // Starting values for the first symbol to be added. When the type already has symbols, the
    // fields are loaded from the selected entry instead.
    if (m_lineType.m_symbols.IsEmpty()) {
        m_filling = true;
        m_symbolAngle.SetWindowText(Number(0.0));
        m_symbolOffset.SetWindowText(Number(0.0));
        m_symbolSpacing.SetWindowText(Number(10.0));
        m_symbolScale.SetWindowText(Number(1.0));
        m_symbolAlign.SetCheck(1);
        m_filling = false;
    }
    ShowChosenSymbol(nullptr);
    m_filling = true;
    FillLineTypeSymbolList(m_symbols, m_symbolImages, m_lineType, true, false);
    m_filling = false;
    // The list was filled with the handlers muted, so the selection is loaded into the fields by
    // hand.
    OnSymbolSelected();
    return true;
}

// Runs in both directions, so the limits below apply to the record on loading as well as on
// saving.
void CLineTypeEditorDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, kX, m_x);
    DDX_Control(pDX, kY, m_y);
    DDX_Control(pDX, kPenDown, m_penDown);
    DDX_Control(pDX, kSolid, m_solid);
    DDX_Control(pDX, kSymbolScale, m_symbolScale);
    DDX_Control(pDX, kSymbolSpacing, m_symbolSpacing);
    DDX_Control(pDX, kSymbolOffset, m_symbolOffset);
    DDX_Control(pDX, kSymbolAngle, m_symbolAngle);
    DDX_Control(pDX, kSymbolAlign, m_symbolAlign);
    DDX_Text(pDX, kName, m_lineType.m_name);
    m_lineType.m_name = m_lineType.m_name.Left(kNameLimit);
    DDX_Text(pDX, kDescription, m_lineType.m_description);
    m_lineType.m_description = m_lineType.m_description.Left(kDescriptionLimit);
    DDX_Text(pDX, kScale, m_lineType.m_scale);
    // A scale that is too small is reset rather than raised to the limit: 0.005, 0 and -2 all
    // become 1.0, while 0.01 stays.
    if (m_lineType.m_scale < kSmallestScale)
        m_lineType.m_scale = 1.0;
    DDX_Text(pDX, kWeight, m_lineType.m_weight);
    // The check box is exchanged through a local int, which brings the stored flag to 0 or 1.
    int solid = m_lineType.m_solid != 0;
    DDX_Check(pDX, kSolid, solid);
    m_lineType.m_solid = solid;
    int adjust = m_lineType.m_adjustPatternLength != 0;
    DDX_Check(pDX, kAdjust, adjust);
    m_lineType.m_adjustPatternLength = adjust;
}

// Rebuilds the whole list from the record, one row per step, so that a row number is also the
// step's index. A select value out of range leaves no row selected.
void CLineTypeEditorDlg::FillDashes(int select, bool loadFields)
{
    // Deleting and selecting rows can report selection changes while the list is only half built;
    // the flag makes OnStepSelected ignore them.
    m_filling = true;
    m_dashes.DeleteAllItems();
    const CString penUp = LoadResString(IDS_LINETYPE_PEN_UP);
    const CString penDown = LoadResString(IDS_LINETYPE_PEN_DOWN);
    for (int i = 0; i < m_lineType.m_dashPoints.GetSize(); ++i) {
        const CPoint2D& step = *m_lineType.m_dashPoints.GetAt(i);
        const int row = m_dashes.InsertItem(i, step.kind ? penDown : penUp);
        m_dashes.SetItemText(row, 1, Number(step.x));
        m_dashes.SetItemText(row, 2, Number(step.y));
    }
    if (select >= 0 && select < m_dashes.GetItemCount()) {
        m_dashes.SetItemState(select, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_dashes.EnsureVisible(select);
    }
    m_filling = false;
    // Fields being typed into are never written back under the typing.
    if (loadFields)
        OnStepSelected();
    else
        UpdateButtons();
}

int CLineTypeEditorDlg::SelectedStep() const
{
    for (int row = 0; row < m_dashes.GetItemCount(); ++row) {
        if (m_dashes.GetItemState(row) & LVIS_SELECTED)
            return row;
    }
    return -1;
}

// Loads the selected step into the fields. Without a selection the fields keep their text, ready
// for OnAddStep.
void CLineTypeEditorDlg::OnStepSelected()
{
    if (m_filling)
        return;
    const int step = SelectedStep();
    if (step >= 0) {
        const CPoint2D& point = *m_lineType.m_dashPoints.GetAt(step);
        // Setting X can report a change while Y still shows the previous step; unmuted,
        // OnStepChanged would write that old Y into the newly selected step.
        m_filling = true;
        m_penDown.SetCheck(point.kind ? 1 : 0);
        m_x.SetWindowText(Number(point.x));
        m_y.SetWindowText(Number(point.y));
        m_filling = false;
    }
    UpdateButtons();
}

// An unreadable field counts as 0. The reset is needed because ReadNumber may leave a partly read
// number behind.
void CLineTypeEditorDlg::ReadStepFields(double& x, double& y, int& pen)
{
    if (!ReadNumber(&m_x, x))
        x = 0.0;
    if (!ReadNumber(&m_y, y))
        y = 0.0;
    pen = m_penDown.GetCheck() ? 1 : 0;
}

void CLineTypeEditorDlg::OnStepChanged()
{
    // A field can change before OnInitDialog has created the list, and SelectedStep needs that
    // list.
    if (m_filling || !m_dashes.IsWindow())
        return;
    const int step = SelectedStep();
    if (step >= 0) {
        double x = 0.0;
        double y = 0.0;
        int pen = 0;
        ReadStepFields(x, y, pen);
        CPoint2D& point = *m_lineType.m_dashPoints.GetAt(step);
        point.x = step == 0 ? 0.0 : std::fabs(x);
        point.y = y;
        point.kind = uint8_t(pen);
        // Refreshes the row but not the fields; otherwise a half-typed "5." would turn into
        // "5.0000" under the cursor.
        FillDashes(step, false);
    }
    ShowPatternLength();
    Invalidate();
}

void CLineTypeEditorDlg::OnAddStep()
{
    double x = 0.0;
    double y = 0.0;
    int pen = 0;
    ReadStepFields(x, y, pen);
    const bool first = m_lineType.m_dashPoints.IsEmpty();
    // The first step is stored at X 0 whatever the field says, and later ones lose their sign: -3
    // is added as 3.
    m_lineType.m_dashPoints.AddXY(first ? 0.0 : std::fabs(x), y, uint8_t(pen));
    FillDashes(m_lineType.m_dashPoints.GetSize() - 1);
    ShowPatternLength();
    Invalidate();
}

void CLineTypeEditorDlg::OnRemoveStep()
{
    const int step = SelectedStep();
    // The first step is where the pattern starts.
    if (step <= 0)
        return;
    m_lineType.m_dashPoints.RemoveAt(step);
    // Selects the step that moved into the gap, or the new last one: removing step 2 of steps 0 to
    // 2 selects min(2, 1) = 1.
    FillDashes(std::min(step, m_lineType.m_dashPoints.GetSize() - 1));
    ShowPatternLength();
    Invalidate();
}

void CLineTypeEditorDlg::OnSolid()
{
    // Only the flag changes; the steps stay in the record, so clearing the box brings the pattern
    // back.
    m_lineType.m_solid = m_solid.GetCheck() ? 1 : 0;
    UpdateButtons();
    ShowPatternLength();
    Invalidate();
}

void CLineTypeEditorDlg::ShowPatternLength()
{
    // Recomputes the length in the record itself, not just for the label. A solid type is shown
    // with length 0 whatever its steps add up to.
    m_lineType.ComputePatternLength();
    const double length = m_lineType.m_solid ? 0.0 : m_lineType.m_patternLength;
    if (CWnd* label = GetDlgItem(kPatternLength))
        label->SetWindowText(CString::Formatted(LoadResString(IDS_LINETYPE_PATTERN_LENGTH).c_str(), length));
}

void CLineTypeEditorDlg::UpdateButtons()
{
    // Reads the check box, not the record, so OnSolid and the list handlers get the state the user
    // sees.
    const bool dashed = !m_solid.GetCheck();
    for (const UINT id : {kAddStep, kPenDown, kX, kY}) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(dashed);
    }
    m_dashes.EnableWindow(dashed);
    // The start step cannot be removed, so row 0 leaves the button disabled just as no selection
    // does.
    if (CWnd* remove = GetDlgItem(kRemoveStep))
        remove->EnableWindow(dashed && SelectedStep() > 0);
    if (CWnd* add = GetDlgItem(kAddSymbol))
        add->EnableWindow(m_chosen.has_value());
    if (CWnd* remove = GetDlgItem(kRemoveSymbol))
        remove->EnableWindow(m_symbols.IsWindow() && SelectedSymbol() >= 0);
}

// Leaves the fields alone. Callers that want the selected entry loaded call OnSymbolSelected
// afterwards, since the flag mutes the list's own report.
void CLineTypeEditorDlg::FillSymbols(bool keepSelection)
{
    m_filling = true;
    FillLineTypeSymbolList(m_symbols, m_symbolImages, m_lineType, false, keepSelection);
    m_filling = false;
}

int CLineTypeEditorDlg::SelectedSymbol() const
{
    for (int row = 0; row < m_symbols.GetItemCount(); ++row) {
        if (m_symbols.GetItemState(row) & LVIS_SELECTED)
            return row;
    }
    return -1;
}

void CLineTypeEditorDlg::ShowChosenSymbol(const CSymbol* symbol)
{
    // Must be worked out before m_chosen is replaced. Symbols are compared by name only, so
    // choosing one of the same name takes the new copy without asking for a repaint.
    const bool changed = symbol ? !m_chosen || m_chosen->m_name != symbol->m_name : m_chosen.has_value();
    if (symbol)
        m_chosen = *symbol;
    else
        m_chosen.reset();
    if (CWnd* name = GetDlgItem(kSymbolName))
        name->SetWindowText(symbol ? symbol->m_name.c_str() : "");
    if (changed)
        Invalidate();
}

void CLineTypeEditorDlg::OnSymbolSelected()
{
    if (m_filling)
        return;
    const int row = SelectedSymbol();
    // With no row selected the last chosen symbol is kept, so it can still be added.
    if (row >= 0) {
        const CLineTypeSymbol& entry = *m_lineType.m_symbols.GetAt(row);
        m_filling = true;
        m_symbolAlign.SetCheck(entry.m_align ? 1 : 0);
        ShowChosenSymbol(&entry.m_symbol);
        m_symbolScale.SetWindowText(Number(entry.m_scale));
        m_symbolSpacing.SetWindowText(Number(entry.m_spacing));
        m_symbolOffset.SetWindowText(Number(entry.m_offset));
        // The record holds radians and the field degrees: 1.5708 in the record reads as about 90,
        // and ReadSymbolFields converts back.
        m_symbolAngle.SetWindowText(Number(entry.m_angle * kDegreesPerRadian));
        m_filling = false;
    }
    UpdateButtons();
}

// A field that is no number keeps the entry's value.
void CLineTypeEditorDlg::ReadSymbolFields(CLineTypeSymbol& entry)
{
    double value = 0.0;
    if (ReadNumber(&m_symbolScale, value))
        entry.m_scale = std::fabs(value);
    if (ReadNumber(&m_symbolSpacing, value))
        entry.m_spacing = std::fabs(value);
    if (ReadNumber(&m_symbolOffset, value))
        entry.m_offset = std::fabs(value);
    if (ReadNumber(&m_symbolAngle, value))
        entry.m_angle = value * kRadiansPerDegree;
    entry.m_align = m_symbolAlign.GetCheck() ? 1 : 0;
    if (m_chosen)
        entry.m_symbol = *m_chosen;
}

void CLineTypeEditorDlg::OnSymbolChanged()
{
    if (m_filling || !m_symbols.IsWindow())
        return;
    const int row = SelectedSymbol();
    if (row >= 0) {
        // Every field is read, whichever one changed. The fields are not reloaded afterwards, so
        // typing is not disturbed.
        ReadSymbolFields(*m_lineType.m_symbols.GetAt(row));
        FillSymbols(true);
    }
    ShowPatternLength();
    UpdateButtons();
    Invalidate();
}

void CLineTypeEditorDlg::OnSelectSymbol()
{
    CSelectSymbolDlg picker(*m_symbolLibrary, this);
    if (picker.DoModal() != IDOK)
        return;
    const CSymbol* symbol = m_symbolLibrary->FindByName(picker.GetChosenName());
    if (!symbol)
        return;
    ShowChosenSymbol(symbol);
    // Puts the picked symbol into the selected entry, replacing its old one; with no entry
    // selected it only becomes available to the Add button.
    OnSymbolChanged();
}

void CLineTypeEditorDlg::OnAddSymbol()
{
    if (!m_chosen)
        return;
    auto entry = std::make_unique<CLineTypeSymbol>();
    // An unreadable field leaves the value the new entry was constructed with.
    ReadSymbolFields(*entry);
    m_lineType.m_symbols.Add(std::move(entry));
    FillSymbols(false);
    OnSymbolSelected();
    ShowPatternLength();
    Invalidate();
}

void CLineTypeEditorDlg::OnRemoveSymbol()
{
    const int row = SelectedSymbol();
    if (row < 0)
        return;
    m_lineType.m_symbols.RemoveAndDelete(row);
    FillSymbols(true);
    OnSymbolSelected();
    ShowPatternLength();
    Invalidate();
}

// Both pictures are drawn afresh on each paint, so handlers need only change the record and call
// Invalidate.
void CLineTypeEditorDlg::OnPaint()
{
    CPaintDC dc(this);
    if (m_chosen && m_symbolRect.Width() > 0 && m_symbolRect.Height() > 0) {
        CBitmap symbol = CreateSymbolPreview(*m_chosen, m_symbolRect.Width(), m_symbolRect.Height(), kSymbolMargin);
        CMemoryDC source(symbol);
        dc.BitBlt(m_symbolRect.left, m_symbolRect.top, m_symbolRect.Width(), m_symbolRect.Height(), &source, 0, 0,
                  SRCCOPY);
    }
    if (m_previewRect.Width() <= 0 || m_previewRect.Height() <= 0)
        return;
    CBitmap figure = DrawLineTypeFigure(m_lineType, m_previewRect.Width(), m_previewRect.Height(), m_previewScale);
    CMemoryDC source(figure);
    dc.BitBlt(m_previewRect.left, m_previewRect.top, m_previewRect.Width(), m_previewRect.Height(), &source, 0, 0,
              SRCCOPY);
}

void CLineTypeEditorDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    CString name = m_lineType.m_name;
    name.Trim();
    // The trimmed name goes back into the record, so the checks and the caller see the same text.
    m_lineType.m_name = name;
    const auto refuse = [this](unsigned text, bool focusName) {
        AfxMessageBox(text, MessageKind::Error);
        if (focusName)
            GetDlgItem(kName)->SetFocus();
    };
    if (name.IsEmpty())
        return refuse(IDS_LINETYPE_NAME_MISSING, true);
    // A name becomes a file of the library folder.
    if (!IsLineTypeFileName(name)) {
        AfxMessageBox(LineTypeNameRefusal(), MessageKind::Error);
        GetDlgItem(kName)->SetFocus();
        return;
    }
    // Compared without case, so changing "Dash" to "DASH" is not refused as a clash with the
    // type's own library entry.
    if (name.CompareNoCase(m_openedName) != 0 && m_library.Lookup(name) >= 0)
        return refuse(IDS_LINETYPE_NAME_EXISTS, true);
    for (int i = 0; i < m_lineType.m_symbols.GetSize(); ++i) {
        if (m_lineType.m_symbols.GetAt(i)->m_scale < kLengthTolMm)
            return refuse(IDS_LINETYPE_SYMBOL_SCALE_ZERO, false);
        if (m_lineType.m_symbols.GetAt(i)->m_spacing < kLengthTolMm)
            return refuse(IDS_LINETYPE_SYMBOL_SPACING_ZERO, false);
    }
    // The exchange has just rewritten fields of the record, so the length is computed again before
    // it is tested.
    m_lineType.ComputePatternLength();
    // Solid types and types without steps pass without a question; for the rest, any answer but
    // Yes keeps the dialog open.
    if (!m_lineType.m_solid && !m_lineType.m_dashPoints.IsEmpty() && m_lineType.m_patternLength < 10 * kLengthTolMm &&
        AfxMessageBox(IDS_LINETYPE_PATTERN_NULL, MessageKind::Question) != Answer::Yes)
        return;
    EndDialog(IDOK);
}
