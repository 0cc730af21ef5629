/*
 * Binds dialog controls to fields of the global options through tables of rows, one table for each
 * kind of control. A derived page fills the tables in its constructor, DoDataExchange attaches
 * each row's control to its window, and OnInitDialog wires the clicks and shows the values.
 * FillControls carries the options into the controls; StoreControls carries them back when the
 * page is left or applied. Swatches skip that second path, since a picked colour goes straight
 * into its option. The rows hold raw pointers to the options, so those must outlive the page.
 */
#include "resources/OptionsPage.h"

#include "resources/PrintTexts.h"

#include "ui/ColorPickerDlg.h"
#include "ui/WindowHelpers.h"
#include "core/ProgramOptions.h"
#include "drawing/styles/ColorPalette.h"
#include "platform/gui/FontFaces.h"
#include "platform/widgets/ColorDialog.h"
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/PaintDC.h"

namespace {

// Palette indices run from 0 to 255; others are painted black and refused when picked.
constexpr int kPaletteSize = 256;
constexpr int kFontStyles = 4;

}  // namespace

COptionsPage::COptionsPage(UINT templateId) : CContextPropertyPage(templateId, 0) {}

void COptionsPage::AddNumber(UINT id, int& option, bool doubled, int above, int fallback)
{
    m_numbers.push_back({id, &option, doubled, above, fallback, std::make_unique<CEditInt>()});
}

void COptionsPage::AddCheck(UINT id, int& option)
{
    m_checks.push_back({id, &option, std::make_unique<CButton>()});
}

void COptionsPage::AddDecimal(UINT id, int decimals, std::function<double()> shown, std::function<void(double)> store)
{
    m_decimals.push_back({id, decimals, std::move(shown), std::move(store), std::make_unique<CEditDouble>()});
}

void COptionsPage::AddSwatch(UINT id, uint32_t& colour)
{
    m_swatches.push_back({id, &colour, nullptr, nullptr, std::make_unique<CStatic>()});
}

void COptionsPage::AddPaletteSwatch(UINT id, int& index, const CColorPalette* palette)
{
    m_swatches.push_back({id, nullptr, &index, palette, std::make_unique<CStatic>()});
}

void COptionsPage::AddFontControls(UINT faceId, UINT styleId, UINT heightId)
{
    // These pointers stay good as more combos are added: growth moves the rows' unique_ptrs, not
    // the boxes.
    m_fontFace = &AddCombo(faceId);
    m_fontStyle = &AddCombo(styleId);
    AddDecimal(
        heightId, 2, [] { return double(g_DrawingOptions.m_AltezzaTestoEditView); },
        [](double typed) {
            // Checked before the cast, as converting a double outside int's range is undefined.
            // The cast drops the fraction, 12.9 becoming 12; a refused value leaves the option as
            // it was.
            if (typed >= 0.0 && typed < double(INT_MAX))
                g_DrawingOptions.m_AltezzaTestoEditView = int(typed);
        });
}

void COptionsPage::FillFont()
{
    if (!m_fontFace)
        return;
    const CString& stored = g_DrawingOptions.m_NomeFontEditView;
    // Filled once only, as each FillControls comes through here and would add the entries again.
    if (m_fontFace->GetCount() == 0) {
        for (const CString& face : ScalableFontFaces())
            m_fontFace->AddString(face);
        if (!stored.IsEmpty() && m_fontFace->FindStringExact(-1, stored) < 0)
            m_fontFace->AddString(stored);
        for (int style = 0; style < kFontStyles; ++style)
            m_fontStyle->AddString(PrintText(printtext::IDS_FONT_NORMAL + unsigned(style)));
    }
    m_fontFace->SetCurSel(m_fontFace->FindStringExact(-1, stored));
    m_fontStyle->SetCurSel(g_DrawingOptions.m_StileTestoEditView);
}

void COptionsPage::StoreFont()
{
    if (!m_fontFace)
        return;
    const int face = m_fontFace->GetCurSel();
    // Without a selection the stored face is kept; the style below likewise.
    if (face >= 0)
        g_DrawingOptions.m_NomeFontEditView = m_fontFace->GetLBText(face);
    const int style = m_fontStyle->GetCurSel();
    if (style >= 0)
        g_DrawingOptions.m_StileTestoEditView = style;
}

void COptionsPage::AddCursorSizes(UINT crosshairId, UINT selectionId, UINT snapId)
{
    CDrawingOptions& o = g_DrawingOptions;
    // Typing 7 stores 3 and later shows 6; typing 1 halves to 0, which is not above 0, so 1 is
    // stored and shows as 2.
    AddNumber(crosshairId, o.m_LenLineeCursor, true, 0, 1);
    AddNumber(selectionId, o.m_PickBoxSizePixel, true, 0, 1);
    AddNumber(snapId, o.m_AperturSizePixel, true, 0, 1);
}

void COptionsPage::AddRightClickControls(UINT alwaysId, UINT enterId, UINT delayId)
{
    m_rightClickAlways = alwaysId;
    // No option of its own: FillControls shows the opposite of the Enter option here, and only the
    // Enter button is stored.
    m_checks.push_back({alwaysId, nullptr, std::make_unique<CButton>()});
    m_checks.push_back({enterId, &g_DrawingOptions.m_APPLICA_RIGHTCLICK_ENTER, std::make_unique<CButton>()});
    AddNumber(delayId, g_DrawingOptions.m_RitardoPopUpMenuMillisec, false, -1, 0);
    EnableWhileChecked(enterId, delayId);
}

void COptionsPage::EnableWhileChecked(UINT buttonId, UINT editId)
{
    m_enabledBy.emplace_back(buttonId, editId);
}

void COptionsPage::UpdateEnabled()
{
    for (const auto& [buttonId, editId] : m_enabledBy) {
        const CButton* button = FindCheck(buttonId);
        if (CWnd* edit = GetDlgItem(editId); edit && button)
            edit->EnableWindow(button->GetCheck() == 1);
    }
}

CComboBox& COptionsPage::AddCombo(UINT id)
{
    m_combos.push_back({id, std::make_unique<CComboBox>()});
    return *m_combos.back().box;
}

CEditInt* COptionsPage::FindNumber(UINT id) const
{
    for (const Number& n : m_numbers)
        if (n.id == id)
            return n.edit.get();
    return nullptr;
}

CButton* COptionsPage::FindCheck(UINT id) const
{
    for (const Check& c : m_checks)
        if (c.id == id)
            return c.button.get();
    return nullptr;
}

bool COptionsPage::OnInitDialog()
{
    CContextPropertyPage::OnInitDialog();
    for (Swatch& swatch : m_swatches) {
        swatch.label->SetNotify(true);
        // The handler keeps a reference to the table's row, so no swatch may be added from here
        // on: growth would leave it dangling.
        BindCommand(swatch.id, "COptionsPage::OnSwatch", [this, &swatch] { PickColour(swatch); });
    }
    for (const auto& [buttonId, editId] : m_enabledBy)
        BindCommand(buttonId, "COptionsPage::OnEnablingButton", [this] { UpdateEnabled(); });
    // The delay edit hangs on the Enter button, but the click that turns Enter off lands on this
    // one, so it needs a handler too.
    if (m_rightClickAlways != 0)
        BindCommand(m_rightClickAlways, "COptionsPage::OnEnablingButton", [this] { UpdateEnabled(); });
    FillControls();
    return true;
}

void COptionsPage::DoDataExchange(CDataExchange* pDX)
{
    for (Number& n : m_numbers)
        DDX_Control(pDX, n.id, *n.edit);
    for (Check& c : m_checks)
        DDX_Control(pDX, c.id, *c.button);
    for (Decimal& d : m_decimals)
        DDX_Control(pDX, d.id, *d.edit);
    for (Swatch& s : m_swatches)
        DDX_Control(pDX, s.id, *s.label);
    for (Combo& c : m_combos)
        DDX_Control(pDX, c.id, *c.box);
}

void COptionsPage::FillControls()
{
    if (!IsWindow())
        return;
    for (const Number& n : m_numbers)
        n.edit->SetLong(n.doubled ? 2L * *n.option : long(*n.option));
    for (const Check& c : m_checks)
        if (c.option)
            c.button->SetCheck(*c.option != 0 ? 1 : 0);
    if (CButton* always = FindCheck(m_rightClickAlways))
        always->SetCheck(g_DrawingOptions.m_APPLICA_RIGHTCLICK_ENTER != 0 ? 0 : 1);
    for (const Decimal& d : m_decimals)
        d.edit->SetValue(d.shown(), d.decimals);
    FillFont();
    FillExtras();
    // After the checks are set, because the enabled state is read from them.
    UpdateEnabled();
    Invalidate();
}

void COptionsPage::StoreControls()
{
    // A page never opened has no controls to read, and its options must stay as they are.
    if (!IsWindow())
        return;
    for (const Number& n : m_numbers) {
        const long typed = n.edit->GetLong();
        const long value = n.doubled ? typed / 2 : typed;
        *n.option = value > n.above && value <= INT_MAX ? int(value) : n.fallback;
    }
    for (const Check& c : m_checks)
        if (c.option)
            *c.option = c.button->GetCheck() == 1 ? 1 : 0;
    for (const Decimal& d : m_decimals)
        d.store(d.edit->GetValue());
    StoreFont();
    StoreExtras();
}

bool COptionsPage::OnSetActive()
{
    SetModified(true);
    return CContextPropertyPage::OnSetActive();
}

bool COptionsPage::OnKillActive()
{
    StoreControls();
    return true;
}

bool COptionsPage::OnApply()
{
    // Stored first, since the apply step works from the options and not from the controls.
    StoreControls();
    if (m_apply)
        m_apply();
    return true;
}

COLORREF COptionsPage::SwatchColour(const Swatch& swatch) const
{
    if (swatch.colour)
        return *swatch.colour;
    if (!swatch.palette || *swatch.index < 0 || *swatch.index >= kPaletteSize)
        return 0;
    return swatch.palette->GetColor(*swatch.index);
}

// Writes the choice into the option at once; a later Cancel of the sheet undoes it from the
// backup. Cancelling the dialog itself changes nothing and skips the repaint.
void COptionsPage::PickColour(Swatch& swatch)
{
    if (swatch.colour) {
        CColorDialog dialog(*swatch.colour, this);
        if (dialog.DoModal() != IDOK)
            return;
        *swatch.colour = dialog.GetColor();
    } else {
        CColorPickerDlg dialog(this);
        if (swatch.palette)
            dialog.m_palette = *swatch.palette;
        dialog.m_initialIndex = *swatch.index;
        // The option holds a plain palette index, so the two special choices are hidden and
        // anything outside the palette is refused below.
        dialog.m_showByLayer = dialog.m_showByBlock = false;
        if (dialog.DoModal() != IDOK || dialog.m_selectedIndex < 0 || dialog.m_selectedIndex >= kPaletteSize)
            return;
        *swatch.index = dialog.m_selectedIndex;
    }
    Invalidate();
}

void COptionsPage::OnPaint()
{
    CPaintDC dc(this);
    for (const Swatch& swatch : m_swatches) {
        CRect rect = ChildRectInClient(*this, swatch.id);
        // Shrunk by one pixel on each side to leave the label's edge unpainted: a 20 by 10 label
        // gets an 18 by 8 fill. Labels too small for that are skipped.
        rect.left += 1;
        rect.top += 1;
        rect.right -= 1;
        rect.bottom -= 1;
        if (rect.Width() > 0 && rect.Height() > 0)
            dc.FillSolidRect(rect, SwatchColour(swatch));
    }
}
