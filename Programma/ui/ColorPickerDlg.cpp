#include "ui/ColorPickerDlg.h"
#include "ui/WindowHelpers.h"

#include "ui/ColorListRows.h"
#include "ui/ColorPickerDlgIds.h"
#include "ui/ComboBoxSuper.h"
#include "ui/NumberText.h"
#include "core/Globals.h"
#include "drawing/render/StylePreviews.h"
#include "platform/StringTable.h"
#include "platform/gui/MemoryDC.h"
#include "platform/widgets/ColorDialog.h"
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/PaintDC.h"
#include "platform/widgets/ResourceBitmap.h"

#include <algorithm>

namespace {

constexpr unsigned kColorIndexString = 63243;
constexpr unsigned kRgbString = 63244;
constexpr unsigned kColorFileFilter = 63245;
constexpr unsigned kByLayerText = 63385;
constexpr unsigned kByBlockText = 63386;
constexpr unsigned kByBoundaryText = 63387;
constexpr int kFirstEditableEntry = 10;
constexpr COLORREF kHoverFrame = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
// The used-colour mark, a 13 x 13 bitmap inverted over the swatch's centre.
constexpr unsigned kUsedMarkBitmap = 327;
constexpr int kMarkSize = 13;

CString IndexText(int index)
{
    if (index == -1)
        return LoadResString(kByLayerText);
    if (index == -2)
        return LoadResString(kByBlockText);
    return FormatLong(index);
}

void Blit(CDC& dc, const CRect& rect, CBitmap bitmap)
{
    CMemoryDC source(bitmap);
    dc.BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &source, 0, 0, SRCCOPY);
}

// Inverts the used-colour mark's white pixels over the bitmap's centre;
// nothing when the mark is missing.
void MarkUsed(CBitmap& bitmap)
{
    CBitmap mark = LoadResourceBitmap(kUsedMarkBitmap);
    if (mark.IsEmpty())
        return;
    CMemoryDC markDC(mark);
    CMemoryDC dc(bitmap);
    dc.BitBlt((bitmap.GetWidth() - kMarkSize) / 2, (bitmap.GetHeight() - kMarkSize) / 2, kMarkSize, kMarkSize, &markDC,
              0, 0, SRCINVERT);
    dc.Flush();
}

void FrameRect(CDC& dc, const CRect& rect, COLORREF color, int width)
{
    dc.FillSolidRect(CRect{rect.left, rect.top, rect.right, rect.top + width}, color);
    dc.FillSolidRect(CRect{rect.left, rect.bottom - width, rect.right, rect.bottom}, color);
    dc.FillSolidRect(CRect{rect.left, rect.top, rect.left + width, rect.bottom}, color);
    dc.FillSolidRect(CRect{rect.right - width, rect.top, rect.right, rect.bottom}, color);
}

// The swatches of the Format bar's colour lists.
constexpr int kListSwatchSize = 20;
constexpr int kListSwatchInset = 3;
constexpr COLORREF kListSwatchMask = RgbColor(0, 0, 128);
// The lowest value of the rows kept shown across a refill (-1 ByLayer, -2 ByBlock).
constexpr int kLowestKeptRow = -3;

// Refills the list, keeping a ByLayer, ByBlock or similar row shown.
void FillColorList(CComboBoxSuper& combo, const CColorPalette& palette, const CColorListRows& list)
{
    CImageList& images = combo.GetImageList();
    images.Create(kListSwatchSize, kListSwatchSize);
    for (const int index : list.swatches)
        images.Add(MakeSwatchBitmap(palette, index, kListSwatchSize, kListSwatchSize, kListSwatchInset, true),
                   kListSwatchMask);
    CString kept;
    const int current = combo.GetCurSel();
    if (current != CB_ERR && combo.GetItemValue(current) < 0 && combo.GetItemValue(current) >= kLowestKeptRow)
        kept = combo.GetLBText(current);
    combo.ResetContent();
    for (const auto& row : list.rows) {
        const int at = combo.AddString(row.text);
        combo.SetItemValue(at, row.value);
        combo.SetItemImage(at, row.image);
    }
    // Without such a row nothing is shown until the owner picks the colour.
    combo.SetCurSel(kept.IsEmpty() ? CB_ERR : combo.FindStringExact(-1, kept));
}

}  // namespace

void CColorPickerDlg::FillImageList(CComboBoxSuper& combo, const CColorPalette& palette, int currentLayerColor,
                                    bool allColors)
{
    FillColorList(combo, palette, MakeLineColorRows(palette, currentLayerColor, allColors));
}

void CColorPickerDlg::FillColorCombo(CComboBoxSuper& combo, const CColorPalette& palette, bool allColors)
{
    FillColorList(combo, palette, MakeFillColorRows(palette, allColors));
}

CColorPickerDlg::CColorPickerDlg(CWnd* parent) : CContextDialog(ColorPickerDlgIds::kTemplate, parent)
{
    using namespace ColorPickerDlgIds;
    BindCommand(kByLayer, "CColorPickerDlg::OnByLayer", [this] { m_index.SetWindowText(LoadResString(kByLayerText)); });
    BindCommand(kByBlock, "CColorPickerDlg::OnByBlock", [this] { m_index.SetWindowText(LoadResString(kByBlockText)); });
    BindCommand(kByBoundary, "CColorPickerDlg::OnByBoundary",
                [this] { m_index.SetWindowText(LoadResString(kByBoundaryText)); });
    BindCommand(kSave, "CColorPickerDlg::OnSave", [this] { SaveColors(); });
    BindCommand(kLoad, "CColorPickerDlg::OnLoad", [this] { LoadColors(); });
    BindCommand(kResetDefault, "CColorPickerDlg::OnResetDefault", [this] { ResetColors(); });
}

int CColorPickerDlg::IndexOfText(const CString& text)
{
    if (text == LoadResString(kByBlockText))
        return -2;
    if (text == LoadResString(kByLayerText) || text == LoadResString(kByBoundaryText))
        return -1;
    return int(std::clamp(ReadLeadingLong(text.view()), 0L, long(CColorPalette::kColorCount - 1)));
}

bool CColorPickerDlg::OnInitDialog()
{
    m_work = m_palette;
    m_background = m_backgroundColor;
    CContextDialog::OnInitDialog();
    CenterWindow();
    m_byLayer.ShowWindow(m_showByLayer ? SW_SHOW : SW_HIDE);
    m_byBlock.ShowWindow(m_showByBlock ? SW_SHOW : SW_HIDE);
    m_byBoundary.ShowWindow(m_showByBoundary ? SW_SHOW : SW_HIDE);
    m_index.SetWindowText(IndexText(m_initialIndex));
    ShowHovered(-1);
    return true;
}

void CColorPickerDlg::DoDataExchange(CDataExchange* pDX)
{
    using namespace ColorPickerDlgIds;
    DDX_Control(pDX, kIndex, m_index);
    DDX_Control(pDX, kByLayer, m_byLayer);
    DDX_Control(pDX, kByBlock, m_byBlock);
    DDX_Control(pDX, kByBoundary, m_byBoundary);
}

void CColorPickerDlg::OnOK()
{
    m_selectedIndex = IndexOfText(m_index.GetWindowText());
    if (m_selectedIndex >= 0)
        m_work.MarkColorUsed(m_selectedIndex);
    m_palette = m_work;
    m_backgroundColor = m_background;
    EndDialog(IDOK);
}

CRect CColorPickerDlg::ControlRect(UINT id) const { return ChildRectInClient(*this, id); }

CColorPaletteLayout CColorPickerDlg::Layout() const
{
    using namespace ColorPickerDlgIds;
    return CColorPaletteLayout(ControlRect(kStandard), ControlRect(kGreys), ControlRect(kHues));
}

void CColorPickerDlg::ShowHovered(int index)
{
    using namespace ColorPickerDlgIds;
    m_hovered = index;
    CString indexText;
    CString rgbText;
    if (index >= 0) {
        const COLORREF color = m_work.GetColor(index);
        indexText = LoadResString(kColorIndexString);
        indexText.Replace("%i", FormatLong(index));
        rgbText.Format(LoadResString(kRgbString).c_str(), GetRValue(color), GetGValue(color), GetBValue(color));
    }
    if (CWnd* text = GetDlgItem(kIndexText))
        text->SetWindowText(indexText);
    if (CWnd* text = GetDlgItem(kRgbText))
        text->SetWindowText(rgbText);
    Invalidate();
}

void CColorPickerDlg::OnMouseMove(UINT, CPoint point)
{
    const int index = Layout().SwatchAt(point);
    if (index != m_hovered)
        ShowHovered(index);
}

void CColorPickerDlg::OnLButtonDown(UINT, CPoint point)
{
    const int index = Layout().SwatchAt(point);
    if (index >= 0)
        m_index.SetWindowText(FormatLong(index));
}

void CColorPickerDlg::OnLButtonDblClk(UINT, CPoint point)
{
    const int index = Layout().SwatchAt(point);
    if (index < 0)
        EditBackground();
    else if (index >= kFirstEditableEntry)
        EditEntry(index);
}

void CColorPickerDlg::EditEntry(int index)
{
    CColorDialog dialog(m_work.GetColor(index), this);
    if (dialog.DoModal() != IDOK)
        return;
    m_work.SetColor(index, dialog.GetColor());
    ShowHovered(index);
}

void CColorPickerDlg::EditBackground()
{
    CColorDialog dialog(m_background, this);
    if (dialog.DoModal() != IDOK)
        return;
    m_background = dialog.GetColor();
    Invalidate();
}

void CColorPickerDlg::SaveColors()
{
    CFileDialog dialog(false, "cco", "*.cco", LoadResString(kColorFileFilter), this);
    dialog.SetInitialFolder(g_SharedFolder);
    if (dialog.DoModal() == IDOK)
        m_work.SaveColors(dialog.GetPathName());
}

void CColorPickerDlg::LoadColors()
{
    CFileDialog dialog(true, "cco", "*.cco", LoadResString(kColorFileFilter), this);
    dialog.SetInitialFolder(g_SharedFolder);
    if (dialog.DoModal() == IDOK && m_work.LoadColors(dialog.GetPathName()))
        Invalidate();
}

void CColorPickerDlg::ResetColors()
{
    m_work.ResetPalette();
    Invalidate();
}

void CColorPickerDlg::DrawPalette(CDC& dc) const
{
    const CColorPaletteLayout layout = Layout();
    for (int index = 1; index < CColorPalette::kColorCount; ++index) {
        const CRect swatch = layout.SwatchRect(index);
        if (swatch.IsRectEmpty())
            continue;
        CBitmap bitmap = MakeSwatchBitmap(m_work, index, swatch.Width(), swatch.Height(), 0, true);
        if (m_showByBoundary ? m_work.IsFillColorUsed(index) : m_work.IsColorUsed(index))
            MarkUsed(bitmap);
        Blit(dc, swatch, std::move(bitmap));
    }
    if (m_hovered >= 0) {
        const CRect swatch = layout.SwatchRect(m_hovered);
        const int m = CColorPaletteLayout::kSwatchMargin;
        FrameRect(dc, CRect{swatch.left - m, swatch.top - m, swatch.right + m, swatch.bottom + m}, kHoverFrame, m);
    }
}

void CColorPickerDlg::DrawPreview(CDC& dc, UINT id, int index) const
{
    const CRect rect = ControlRect(id);
    if (!rect.IsRectEmpty())
        Blit(dc, rect, MakeSwatchBitmap(m_work, std::max(index, 0), rect.Width(), rect.Height(), 0, true));
}

void CColorPickerDlg::OnPaint()
{
    using namespace ColorPickerDlgIds;
    CPaintDC dc(this);
    DrawPalette(dc);
    DrawPreview(dc, kInitialPreview, m_initialIndex);
    DrawPreview(dc, kCurrentPreview, IndexOfText(m_index.GetWindowText()));
    const CRect background = ControlRect(kBackground);
    dc.FillSolidRect(background, kBlack);
    dc.FillSolidRect(CRect{background.left + 1, background.top + 1, background.right - 1, background.bottom - 1},
                     m_background);
    const CRect legend = ControlRect(kUsedMark);
    CBitmap sample(kMarkSize, kMarkSize);
    sample.Fill(0xFFFFFF);
    MarkUsed(sample);
    Blit(dc, CRect{legend.left, legend.top, legend.left + kMarkSize, legend.top + kMarkSize}, std::move(sample));
}
