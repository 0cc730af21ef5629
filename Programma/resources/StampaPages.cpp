/*
 * Moves print settings between the sheet's single layout record and the controls of five pages. A
 * page fills its controls in OnInitDialog or OnSetActive, and its Store writes them back when the
 * page is left or before a step that reads the record. The pages share that record, so a value one
 * of them stores can be loaded by another. A number that cannot be read keeps the value already in
 * the record, and leaving a page is never refused.
 */
#include "resources/StampaPages.h"

#include "resources/PrintTexts.h"
#include "resources/RasterOptions.h"
#include "resources/StampaPage1Ids.h"
#include "resources/StampaPage2Ids.h"
#include "resources/StampaPage3Ids.h"
#include "resources/StampaPage4Ids.h"
#include "resources/StampaPage5Ids.h"
#include "resources/StampaSheet.h"

#include "drawing/entities/PrintAreaData.h"
#include "drawing/entities/TLXCurve.h"
#include "platform/PrinterPage.h"
#include "platform/widgets/AppPrinter.h"
#include "platform/Reporter.h"
#include "platform/gui/CBitmap.h"
#include "platform/widgets/DataExchange.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The record keeps the rotation in radians while page 2 shows degrees; these two convert each way.
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr int kLeastResolution = 72;
constexpr double kKilo = 1024.0;
constexpr double kMega = 1048576.0;
// Below the int32_t maximum of 2147483647, so a side that passes this limit can be cast in
// TestPicture.
constexpr double kLargestDots = 1e9;

void SetFlag(CButton& button, uint8_t flag)
{
    button.SetCheck(flag ? 1 : 0);
}

uint8_t Flag(const CButton& button)
{
    // Only the checked state counts: a third, undetermined state would be stored as 0.
    return button.GetCheck() == 1 ? 1 : 0;
}

// A value typed that is no number keeps the one before.
double Typed(const CEditDouble& edit, double previous)
{
    const double value = edit.GetValue();
    // Infinity is turned down along with NaN, so neither reaches the record through here.
    return std::isfinite(value) ? value : previous;
}

}  // namespace

CStampaPage::CStampaPage(UINT templateId, CStampaSheet& sheet) : CContextPropertyPage(templateId, 0), m_sheet(sheet) {}

CPrintAreaData& CStampaPage::Layout() const
{
    return m_sheet.Layout();
}

bool CStampaPage::OnKillActive()
{
    // The controls go into the record before the next page is shown, since that page may load the
    // same fields.
    Store();
    return true;
}

// --- General -----------------------------------------------------------------

CStampaPage1::CStampaPage1(CStampaSheet& sheet) : CStampaPage(StampaPage1Ids::kTemplate, sheet) {}

void CStampaPage1::DoDataExchange(CDataExchange* pDX)
{
    using namespace StampaPage1Ids;
    DDX_Control(pDX, kFullDrawing, m_fullDrawing);
    DDX_Control(pDX, kCentred, m_centred);
    DDX_Control(pDX, kBlack, m_black);
    DDX_Control(pDX, kRaster, m_raster);
    DDX_Control(pDX, kScale, m_scale);
}

bool CStampaPage1::OnInitDialog()
{
    using namespace StampaPage1Ids;
    CStampaPage::OnInitDialog();
    CPrintAreaData& layout = Layout();
    // Name and description are shown for information: both fields are disabled, and Store does not
    // read them.
    for (UINT id : {kName, kDescription})
        if (CWnd* edit = GetDlgItem(id))
            edit->EnableWindow(false);
    if (CWnd* name = GetDlgItem(kName))
        name->SetWindowText(layout.m_name);
    if (CWnd* description = GetDlgItem(kDescription))
        description->SetWindowText(layout.m_description);
    m_raster.EnableWindow(false);
    m_raster.SetCheck(0);
    // Cleared in the record too, so the next UpdatePages call takes the printer and tiling pages,
    // not the raster page.
    layout.m_printOnRasterFile = 0;
    SetFlag(m_fullDrawing, layout.m_printFullDrawing);
    SetFlag(m_centred, layout.m_printCentered);
    SetFlag(m_black, layout.m_forceBlack);
    BindCommand(kFullDrawing, "CStampaPage1::OnFullDrawing", [this] { OnFullDrawing(); });
    BindCommand(kFullPage, "CStampaPage1::OnScaleToFullPage", [this] { ScaleToFullPage(); });
    return true;
}

bool CStampaPage1::OnSetActive()
{
    // Reloaded at each activation, with six decimals.
    m_scale.SetValue(Layout().m_scale, 6);
    return CStampaPage::OnSetActive();
}

void CStampaPage1::Store()
{
    CPrintAreaData& layout = Layout();
    const double scale = m_scale.GetValue();
    // The scale is a divisor, 1 : S, so zero and negative values are dropped: typing 0 over 50
    // leaves 50 in the record.
    if (std::isfinite(scale) && scale > 0.0)
        layout.m_scale = scale;
    layout.m_printFullDrawing = Flag(m_fullDrawing);
    layout.m_printCentered = Flag(m_centred);
    layout.m_forceBlack = Flag(m_black);
}

bool CStampaPage1::OnKillActive()
{
    // Must come first, because the test below reads the whole-drawing flag from the record.
    Store();
    CStampaPage2& area = m_sheet.AreaPage();
    // Page 2 without a window has not read its start values yet, so they can still be set. Once it
    // has been opened, the user's own choice there stays.
    if (!Layout().m_printFullDrawing && !area.IsInitialised() && m_sheet.PickingAllowed())
        area.StartCustomAndPicked();
    m_sheet.Area().UpdatePrintAreaIfNeeded(&m_sheet.Curves(), nullptr);
    return true;
}

void CStampaPage1::OnFullDrawing()
{
    // UpdatePages decides from the record, not from the check box, whether the printing area page
    // belongs in the sheet.
    Store();
    m_sheet.UpdatePages();
}

// The drawing region stays: the new scale fits it on the printer's page and
// the area grows by the old scale over the new.
void CStampaPage1::ScaleToFullPage()
{
    Store();
    CPrintAreaData& layout = Layout();
    // Brings the width and height up to date before the new scale is worked out from them.
    m_sheet.Area().RebuildPrintArea(&m_sheet.Curves(), nullptr);
    const CPrinterPage page = GetPrinterPage(layout.m_deviceMode);
    const double s = layout.m_scale;
    // Written as a negated list of "greater than zero" tests, so a NaN fails as well as a zero or
    // a negative size.
    if (!(page.widthMm > 0.0 && page.heightMm > 0.0 && s > 0.0 && layout.m_width > 0.0 && layout.m_height > 0.0))
        return;
    // Width times scale is the region's size in the drawing; over the page size it gives the scale
    // that side needs. The larger of the two is taken so that both sides fit. An area of 100 x 100
    // mm at 1 : 100 on a 200 x 250 mm page needs 50 and 40, so 50 is used.
    const double fitted = std::max(layout.m_width * s / page.widthMm, layout.m_height * s / page.heightMm);
    if (!std::isfinite(fitted) || fitted <= 0.0)
        return;
    // In that example both sides are multiplied by 100 / 50 and become 200 mm, and 200 x 50 is the
    // same region as 100 x 100 was. The old scale s is needed here, so the record's scale changes
    // last.
    layout.m_width *= s / fitted;
    layout.m_height *= s / fitted;
    layout.m_scale = fitted;
    m_scale.SetValue(fitted, 6);
}

// --- Printing area -----------------------------------------------------------

CStampaPage2::CStampaPage2(CStampaSheet& sheet) : CStampaPage(StampaPage2Ids::kTemplate, sheet) {}

void CStampaPage2::StartCustomAndPicked()
{
    // Sets members only and touches no control, so it works before the page has a window;
    // OnInitDialog turns them into check marks.
    m_custom = true;
    m_pick = true;
}

void CStampaPage2::DoDataExchange(CDataExchange* pDX)
{
    using namespace StampaPage2Ids;
    DDX_Control(pDX, kPaper, m_paper);
    DDX_Control(pDX, kStandard, m_standard);
    DDX_Control(pDX, kCustom, m_customButton);
    DDX_Control(pDX, kCommonOnly, m_commonOnly);
    DDX_Control(pDX, kPick, m_pickButton);
    DDX_Control(pDX, kClipping, m_clipping);
    DDX_Control(pDX, kAreaWidth, m_width);
    DDX_Control(pDX, kAreaHeight, m_height);
    DDX_Control(pDX, kCentreX, m_centreX);
    DDX_Control(pDX, kCentreY, m_centreY);
    DDX_Control(pDX, kRotation, m_rotation);
}

bool CStampaPage2::OnInitDialog()
{
    using namespace StampaPage2Ids;
    CStampaPage::OnInitDialog();
    CPrintAreaData& layout = Layout();
    // The paper list is loaded before FindSize and FillPapers ask it for papers.
    m_papers.Load();
    double w = 0.0, h = 0.0;
    uint8_t common = 0;
    // Only the common flag is used here; the size the fields show comes from the record.
    m_papers.FindSize(layout.m_formatName, w, h, &common);
    m_commonOnly.SetCheck(common ? 1 : 0);
    // Store empties the format name for a custom size, so an empty name read back means custom.
    // The flag may also have been set already by StartCustomAndPicked.
    m_custom = m_custom || layout.m_formatName.IsEmpty();
    m_standard.SetCheck(m_custom ? 0 : 1);
    m_customButton.SetCheck(m_custom ? 1 : 0);
    m_pickButton.SetCheck(m_pick ? 1 : 0);
    m_pickButton.EnableWindow(m_sheet.PickingAllowed());
    SetFlag(m_clipping, layout.m_applyClipping);
    m_width.SetValue(layout.m_width, 2);
    m_height.SetValue(layout.m_height, 2);
    m_centreX.SetValue(layout.m_centre.x, 4);
    m_centreY.SetValue(layout.m_centre.y, 4);
    m_rotation.SetValue(layout.m_rotation * kDegreesPerRadian, 2);
    // Comes after the common-only box and the size fields are set, because FillPapers reads all
    // three.
    FillPapers();
    m_paper.SetChosenHandler([this] { OnPaperChosen(); });
    for (UINT id : {kStandard, kCustom})
        BindCommand(id, "CStampaPage2::OnMode", [this] { OnMode(); });
    BindCommand(kCommonOnly, "CStampaPage2::OnCommonOnly", [this] { FillPapers(); });
    BindCommand(kPick, "CStampaPage2::OnPick", [this] {
        m_pick = m_pickButton.GetCheck() == 1;
        Enable();
    });
    Enable();
    return true;
}

void CStampaPage2::FillPapers()
{
    CString name;
    double w = 0.0, h = 0.0;
    bool rotated = false;
    // Keeps the paper selected now across a refill; without a selection, as on the first fill, the
    // record's format name is used.
    const CString current = m_papers.GetSelection(m_paper, name, w, h, rotated) ? name : Layout().m_formatName;
    m_papers.FillAreaCombo(m_paper, m_commonOnly.GetCheck() == 1, current, m_width.GetValue(), m_height.GetValue());
}

void CStampaPage2::Enable()
{
    // A standard paper dictates its size, so width and height open only for a custom size. Picking
    // in the view closes size, centre and rotation alike, but leaves the paper list open in
    // standard mode.
    const bool standard = !m_custom;
    m_paper.EnableWindow(standard);
    m_commonOnly.EnableWindow(standard);
    m_width.EnableWindow(m_custom && !m_pick);
    m_height.EnableWindow(m_custom && !m_pick);
    m_centreX.EnableWindow(!m_pick);
    m_centreY.EnableWindow(!m_pick);
    m_rotation.EnableWindow(!m_pick);
}

void CStampaPage2::OnPaperChosen()
{
    CString name;
    double w = 0.0, h = 0.0;
    bool rotated = false;
    if (!m_papers.GetSelection(m_paper, name, w, h, rotated))
        return;
    // The "along" margin goes off the longer side whichever way the paper lies: a 297 x 210 sheet
    // loses it from the width, a 210 x 297 sheet from the height. Equal sides count as not wide.
    const bool wide = w > h;
    m_width.SetValue(w - (wide ? CPaperList::kMarginAlong : CPaperList::kMarginAcross), 2);
    m_height.SetValue(h - (wide ? CPaperList::kMarginAcross : CPaperList::kMarginAlong), 2);
}

void CStampaPage2::OnMode()
{
    m_custom = m_customButton.GetCheck() == 1;
    // Standard mode needs a paper, so an empty selection is filled with A4, or with the first row
    // if A4 could not be selected.
    if (!m_custom && m_paper.GetCurSel() < 0) {
        m_papers.FillAreaCombo(m_paper, m_commonOnly.GetCheck() == 1, "A4", 0.0, 0.0);
        if (m_paper.GetCurSel() < 0 && m_paper.GetCount() > 0)
            m_paper.SetCurSel(0);
        // Called directly so that the size fields follow the paper just selected.
        OnPaperChosen();
    }
    Enable();
}

void CStampaPage2::Store()
{
    CPrintAreaData& layout = Layout();
    layout.m_width = Typed(m_width, layout.m_width);
    layout.m_height = Typed(m_height, layout.m_height);
    layout.m_centre.x = Typed(m_centreX, layout.m_centre.x);
    layout.m_centre.y = Typed(m_centreY, layout.m_centre.y);
    // The field holds degrees, so the fallback is converted to degrees first and the result back
    // to radians: 90 is stored as about 1.5708, and an unreadable entry returns the old angle.
    layout.m_rotation = Typed(m_rotation, layout.m_rotation * kDegreesPerRadian) * kRadiansPerDegree;
    layout.m_applyClipping = Flag(m_clipping);
    CString name;
    double w = 0.0, h = 0.0;
    bool rotated = false;
    if (m_custom || !m_papers.GetSelection(m_paper, name, w, h, rotated)) {
        // The empty name marks the custom size for the next time page 2 is opened; width and
        // height were stored above.
        layout.m_formatName.Empty();
        return;
    }
    layout.m_formatName = name;
    uint8_t common = 0;
    m_papers.FindSize(name, w, h, &common);
    // Storing also sets the box from the paper's own flag, and the next FillPapers goes by that
    // box.
    m_commonOnly.SetCheck(common ? 1 : 0);
}

// --- Printer and paper -------------------------------------------------------

CStampaPage3::CStampaPage3(CStampaSheet& sheet) : CStampaPage(StampaPage3Ids::kTemplate, sheet) {}

void CStampaPage3::DoDataExchange(CDataExchange* pDX)
{
    using namespace StampaPage3Ids;
    DDX_Control(pDX, kCentred, m_centred);
    DDX_Control(pDX, kLeftMargin, m_left);
    DDX_Control(pDX, kBottomMargin, m_bottom);
}

bool CStampaPage3::OnInitDialog()
{
    CStampaPage::OnInitDialog();
    BindCommand(StampaPage3Ids::kPrinterSetting, "CStampaPage3::OnPrinterSetting", [this] {
        // OnSetActive reloads the fields from the record after the printer dialog, so margins
        // typed but not stored would be lost.
        Store();
        if (CAppPrinter::EditPrinterSettings(Layout().m_deviceMode, this))
            OnSetActive();
    });
    BindCommand(StampaPage3Ids::kCentred, "CStampaPage3::OnCentred", [this] { EnableMargins(); });
    return true;
}

bool CStampaPage3::OnSetActive()
{
    using namespace StampaPage3Ids;
    CPrintAreaData& layout = Layout();
    // Read at each activation and after the printer dialog, so the page shown belongs to the
    // current device settings.
    const CPrinterPage page = GetPrinterPage(layout.m_deviceMode);
    if (CWnd* printer = GetDlgItem(kPrinter))
        printer->SetWindowText(GetPrinterName(layout.m_deviceMode));
    if (CWnd* form = GetDlgItem(kForm))
        form->SetWindowText(CString::Formatted("%s - %i x %i mm", layout.m_formatName.c_str(),
                                               int(std::lround(page.widthMm)), int(std::lround(page.heightMm))));
    // Page 1 stores the same flag, so it is loaded at each activation, not once in OnInitDialog.
    SetFlag(m_centred, layout.m_printCentered);
    m_left.SetValue(layout.m_leftMargin, 2);
    m_bottom.SetValue(layout.m_bottomMargin, 2);
    EnableMargins();
    return CStampaPage::OnSetActive();
}

void CStampaPage3::EnableMargins()
{
    const bool centred = m_centred.GetCheck() == 1;
    m_left.EnableWindow(!centred);
    m_bottom.EnableWindow(!centred);
}

void CStampaPage3::Store()
{
    CPrintAreaData& layout = Layout();
    layout.m_printCentered = Flag(m_centred);
    // The margins are stored even while centring disables their fields, so they are still there
    // when centring is turned off.
    layout.m_leftMargin = Typed(m_left, layout.m_leftMargin);
    layout.m_bottomMargin = Typed(m_bottom, layout.m_bottomMargin);
}

// --- Tiling ------------------------------------------------------------------

CStampaPage4::CStampaPage4(CStampaSheet& sheet) : CStampaPage(StampaPage4Ids::kTemplate, sheet) {}

void CStampaPage4::DoDataExchange(CDataExchange* pDX)
{
    using namespace StampaPage4Ids;
    DDX_Control(pDX, kFanfold, m_fanfold);
    DDX_Control(pDX, kMarkers, m_markers);
    DDX_Control(pDX, kTopLeft, m_topLeft);
    DDX_Control(pDX, kOverlapX, m_overlapX);
    DDX_Control(pDX, kOverlapY, m_overlapY);
}

bool CStampaPage4::OnInitDialog()
{
    CStampaPage::OnInitDialog();
    const CPrintAreaData& layout = Layout();
    // Loading once is enough: among the pages only this one writes these five fields.
    SetFlag(m_fanfold, layout.m_fanfold);
    SetFlag(m_markers, layout.m_tileMarkers);
    SetFlag(m_topLeft, layout.m_firstCellTopLeft);
    m_overlapX.SetValue(layout.m_tileOverlapX, 2);
    m_overlapY.SetValue(layout.m_tileOverlapY, 2);
    return true;
}

void CStampaPage4::Store()
{
    CPrintAreaData& layout = Layout();
    layout.m_fanfold = Flag(m_fanfold);
    layout.m_tileMarkers = Flag(m_markers);
    layout.m_firstCellTopLeft = Flag(m_topLeft);
    // The tiling refuses an overlap not below the page when it prints.
    const double x = Typed(m_overlapX, layout.m_tileOverlapX);
    const double y = Typed(m_overlapY, layout.m_tileOverlapY);
    // Zero is a valid overlap; a negative one leaves the earlier value.
    layout.m_tileOverlapX = x >= 0.0 ? x : layout.m_tileOverlapX;
    layout.m_tileOverlapY = y >= 0.0 ? y : layout.m_tileOverlapY;
}

// --- Raster file -------------------------------------------------------------

CStampaPage5::CStampaPage5(CStampaSheet& sheet) : CStampaPage(StampaPage5Ids::kTemplate, sheet) {}

CString CStampaPage5::SizeText(int width, int height, int colours)
{
    // Multiplied as doubles, since 50000 x 50000 dots would overflow an int.
    const double pixels = double(width) * double(height);
    // Depth by colour code: 0 packs eight pixels into a byte, 3 takes three bytes a pixel, other
    // codes one. For 800 x 600 that is 60000, 1440000 and 480000 bytes, shown as 59, 1406 and 469
    // Kbytes.
    const double bytes = colours == 0 ? pixels / 8.0 : colours == 3 ? pixels * 3.0 : pixels;
    if (bytes < 9999.0)
        return CString::Formatted("%i x %i pixels\n%.0lf bytes", width, height, bytes);
    if (bytes < 9999999.0)
        return CString::Formatted("%i x %i pixels\n%.0lf Kbytes", width, height, bytes / kKilo);
    return CString::Formatted("%i x %i pixels\n%.0lf Mbytes", width, height, bytes / kMega);
}

int CStampaPage5::ReadResolution(const CString& typed, int previous)
{
    char* end = nullptr;
    const long value = std::strtol(typed.c_str(), &end, 10);
    // No digits were read, as with an empty field or "abc". Text after a number is ignored, so
    // "300 dpi" gives 300.
    if (end == typed.c_str())
        return previous;
    // The upper bound makes the int16_t cast in Store lossless: 50000 becomes 32767.
    return value < kLeastResolution + 1 ? kLeastResolution : int(std::min<long>(value, INT16_MAX));
}

void CStampaPage5::DoDataExchange(CDataExchange* pDX)
{
    using namespace StampaPage5Ids;
    DDX_Control(pDX, kFileType, m_fileType);
    DDX_Control(pDX, kColours, m_colours);
    DDX_Control(pDX, kResolution, m_resolution);
    DDX_Control(pDX, kMarginX, m_marginX);
    DDX_Control(pDX, kMarginY, m_marginY);
}

bool CStampaPage5::OnInitDialog()
{
    using namespace StampaPage5Ids;
    CStampaPage::OnInitDialog();
    for (const char* dpi : {"72", "150", "300", "600"})
        m_resolution.AddString(dpi);
    CRasterOptions::FillFileTypes(m_fileType);
    m_fileType.SetChosenHandler([this] { OnFileType(); });
    m_colours.SetChosenHandler([this] { ShowSize(); });
    if (CWnd* browse = GetDlgItem(kBrowse))
        browse->EnableWindow(false);
    BindCommand(kTest, "CStampaPage5::OnTest", [this] { TestPicture(); });
    return true;
}

bool CStampaPage5::OnSetActive()
{
    const CPrintAreaData& layout = Layout();
    const CString dpi = CString::Formatted("%i", int(layout.m_rasterResolution));
    // A resolution outside the four listed, such as 200, is shown as typed text instead of a
    // selected row.
    if (const int listed = m_resolution.FindStringExact(-1, dpi); listed >= 0)
        m_resolution.SetCurSel(listed);
    else
        m_resolution.SetWindowText(dpi);
    CRasterOptions::SelectFileType(m_fileType, layout.m_rasterFileType);
    // The colours on offer depend on the file type, so the type is selected first, then the list
    // is filled, then the stored colours are chosen.
    CRasterOptions::FillColours(m_colours, CRasterOptions::GetSelectedData(m_fileType));
    CRasterOptions::SelectByData(m_colours, layout.m_rasterColours);
    if (CWnd* name = GetDlgItem(StampaPage5Ids::kFileName))
        name->SetWindowText(layout.m_rasterFileName);
    m_marginX.SetValue(layout.m_rasterMarginX, 2);
    m_marginY.SetValue(layout.m_rasterMarginY, 2);
    // Must stay after the loading above: ShowSize calls Store, which would otherwise write
    // controls not yet filled over the record.
    ShowSize();
    return CStampaPage::OnSetActive();
}

void CStampaPage5::Store()
{
    CPrintAreaData& layout = Layout();
    layout.m_rasterResolution = int16_t(ReadResolution(m_resolution.GetWindowText(), layout.m_rasterResolution));
    layout.m_rasterFileType = CRasterOptions::GetSelectedExtension(m_fileType);
    layout.m_rasterColours = int16_t(CRasterOptions::GetSelectedData(m_colours));
    const double x = Typed(m_marginX, layout.m_rasterMarginX);
    const double y = Typed(m_marginY, layout.m_rasterMarginY);
    // Zero is accepted and a negative margin is ignored, as with the tiling overlaps.
    layout.m_rasterMarginX = x >= 0.0 ? x : layout.m_rasterMarginX;
    layout.m_rasterMarginY = y >= 0.0 ? y : layout.m_rasterMarginY;
    if (CWnd* name = GetDlgItem(StampaPage5Ids::kFileName))
        layout.m_rasterFileName = name->GetWindowText();
}

void CStampaPage5::ShowSize()
{
    // GetSizesInDots works from the record, so the controls are stored before the size is asked
    // for.
    Store();
    int width = 0, height = 0, marginX = 0, marginY = 0;
    Layout().GetSizesInDots(width, height, marginX, marginY);
    if (CWnd* size = GetDlgItem(StampaPage5Ids::kSize))
        size->SetWindowText(SizeText(width + 2 * marginX, height + 2 * marginY, Layout().m_rasterColours));
}

void CStampaPage5::OnFileType()
{
    // Taken before the list is refilled, so the same colours can be looked for again among those
    // of the new type.
    const int colours = CRasterOptions::GetSelectedData(m_colours);
    CRasterOptions::FillColours(m_colours, CRasterOptions::GetSelectedData(m_fileType));
    CRasterOptions::SelectByData(m_colours, colours);
    if (CWnd* name = GetDlgItem(StampaPage5Ids::kFileName)) {
        CString file = name->GetWindowText();
        const int dot = file.ReverseFind('.');
        // Everything up to and including the last dot is kept and the new extension added; a name
        // without a dot stays as it is.
        if (dot >= 0)
            name->SetWindowText(file.Left(dot + 1) + CRasterOptions::GetSelectedExtension(m_fileType));
    }
    ShowSize();
}

// Whether a picture of the size and depth can be had, without keeping it.
void CStampaPage5::TestPicture()
{
    Store();
    int width = 0, height = 0, marginX = 0, marginY = 0;
    Layout().GetSizesInDots(width, height, marginX, marginY);
    // Summed as doubles, so large sizes cannot overflow before the limits below are checked.
    const double w = double(width) + 2.0 * marginX;
    const double h = double(height) + 2.0 * marginY;
    const int bits = CRasterOptions::BitsPerPixel(Layout().m_rasterColours);
    // Counts four bytes a pixel whatever the depth, up to 2^30 bytes: 16384 x 16384 just passes.
    // The check comes before the bitmap is tried, so an oversized picture is not even attempted.
    bool made = w > 0.0 && h > 0.0 && w < kLargestDots && h < kLargestDots &&
                w * h * 4.0 <= double(int64_t{1} << 30);
    if (made)
        made = !CBitmap(int32_t(w), int32_t(h), bits).IsEmpty();
    if (made) {
        AfxMessageBox(PrintText(printtext::IDS_TEST_OK), MessageKind::Info);
        return;
    }
    CString text = PrintText(printtext::IDS_TEST_KO);
    // Suggests the next step down: fewer colours from 24 bits, black and white from 8. At other
    // depths no advice is added.
    if (bits == 24)
        text += PrintText(printtext::IDS_LOWER_COLOURS);
    else if (bits == 8)
        text += PrintText(printtext::IDS_SELECT_BLACK_WHITE);
    AfxMessageBox(text, MessageKind::Warning);
}
