#pragma once

#include "ui/ColorPaletteLayout.h"
#include "ui/ContextDialog.h"
#include "drawing/styles/ColorPalette.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Edit.h"

class CComboBoxSuper;
class CDC;

// "Select Color": picks a palette index, ByLayer or ByBlock (ByBoundary for
// fills), and edits the palette and the background colour. The caller puts
// a copy of its palette (with the used-colour marks) and background colour
// in; after OK they hold the edited values and the chosen index, after
// Cancel they are as they were.
class CColorPickerDlg : public CContextDialog {
public:
    explicit CColorPickerDlg(CWnd* parent = nullptr);

    CColorPalette m_palette;
    COLORREF m_backgroundColor = 0xFFFFFF;
    // The colour shown as the current one: 0-255, -1 ByLayer, -2 ByBlock.
    int m_initialIndex = 0;
    // The result after OK: 0-255, -1 ByLayer or ByBoundary, -2 ByBlock.
    int m_selectedIndex = -1;
    bool m_showByLayer = true;
    bool m_showByBlock = true;
    // With ByBoundary shown the marks are those of the used fill colours.
    bool m_showByBoundary = false;

    // The index the text names: the ByBlock text -2, the ByLayer and
    // ByBoundary texts -1, any other text its number kept to 0-255.
    static int IndexOfText(const CString& text);

    // The Format bar's line-colour list: the rows of MakeLineColorRows with
    // 20 x 20 swatches (entry 7 split); a ByLayer or ByBlock row shown before
    // stays shown.
    static void FillImageList(CComboBoxSuper& combo, const CColorPalette& palette, int currentLayerColor,
                              bool allColors);
    // The fill-colour list: the rows of MakeFillColorRows, likewise.
    static void FillColorCombo(CComboBoxSuper& combo, const CColorPalette& palette, bool allColors);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnPaint() override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;

private:
    // The index edit: every change repaints the previews.
    class CIndexEdit : public CEdit {
    public:
        explicit CIndexEdit(CColorPickerDlg& dialog) : m_dialog(dialog) {}

    protected:
        void OnChange() override { m_dialog.Invalidate(); }

    private:
        CColorPickerDlg& m_dialog;
    };

    CColorPaletteLayout Layout() const;
    CRect ControlRect(UINT id) const;
    void ShowHovered(int index);
    void EditEntry(int index);
    void EditBackground();
    void SaveColors();
    void LoadColors();
    void ResetColors();
    void DrawPalette(CDC& dc) const;
    void DrawPreview(CDC& dc, UINT id, int index) const;

    // The copies edited while the dialog runs.
    CColorPalette m_work;
    COLORREF m_background = 0xFFFFFF;
    int m_hovered = -1;
    CIndexEdit m_index{*this};
    CButton m_byLayer;
    CButton m_byBlock;
    CButton m_byBoundary;
};
