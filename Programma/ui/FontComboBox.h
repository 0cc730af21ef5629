#pragma once

#include "platform/widgets/OwnerDrawComboBox.h"
#include "platform/gui/CFont.h"

#include <functional>

// The font box of the rich-text editor: one row per scalable installed face,
// each drawn in its own face at 9 points on rows 15 pixels high. Each row
// owns the LOGFONT of its face.
class CFontComboBox : public COwnerDrawComboBox {
public:
    CFontComboBox();

    // Sorted rows, filled once the window exists (FillFonts).
    bool Create(CWnd* parent, UINT id, const CRect& rect);
    void FillFonts();
    // The selected row's font into the buffer and its index; -1 (nothing
    // copied) when no row is selected.
    int GetSelectedLogFont(LOGFONT& font) const;
    void SetSelectedColors(COLORREF background, COLORREF text);
    // Called when the user picks a face, the same one again too.
    void SetOnSelEndOk(std::function<void()> handler) { m_onSelEndOk = std::move(handler); }

protected:
    void DrawItem(CDC& dc, const OwnerDrawItem& item) override;
    int MeasureItem() const override;
    void OnSelEndOk() override;

private:
    COLORREF m_selectedBack;
    COLORREF m_selectedText;
    COLORREF m_normalBack;
    COLORREF m_normalText;
    std::function<void()> m_onSelEndOk;
};
