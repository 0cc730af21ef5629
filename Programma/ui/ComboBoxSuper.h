#pragma once

#include "platform/CString.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/OwnerDrawComboBox.h"

#include <map>
#include <vector>

// What a row of a CComboBoxSuper shows besides its text, and the caller's value.
struct CComboRowRecord {
    COLORREF textColor = 0;   // 0: the default colour
    int image = -1;           // -1: none
    std::map<int, CString> columnTexts;   // column 1 and up
    bool bold = false;
    int value = 0;
};

// The program's owner-drawn combo: every row may carry an image of the
// control's image list, a text colour, a bold face, texts in further columns
// between grey lines, and a value of the caller's. The pickers of layers,
// line types and line weights are built on it.
class CComboBoxSuper : public COwnerDrawComboBox {
public:
    static constexpr int kRowHeight = 20;
    static constexpr COLORREF kColumnLineColor = 0xC0C0C0;

    CComboBoxSuper();

    // Null for a row outside the list; a row without one gets a fresh record.
    CComboRowRecord* GetItemRecord(int row);
    void SetItemImage(int row, int image);
    void SetItemTextColor(int row, COLORREF color);
    void SetItemValue(int row, int value);
    // 0 for a row outside the list or without a record.
    int GetItemValue(int row) const;
    // Only for an existing column.
    void SetColumnWidth(int column, int width);
    // New columns are 50 pixels wide.
    void SetColumnCount(int count);
    int GetColumnCount() const { return int(m_columnWidths.size()); }
    int GetColumnWidth(int column) const;
    CImageList& GetImageList() { return m_images; }
    void SetShowImages(bool show) { m_showImages = show; }
    // Of every row, in pixels.
    void SetItemHeight(int height) { m_rowHeight = height; }

protected:
    void DrawItem(CDC& dc, const OwnerDrawItem& item) override;
    int MeasureItem() const override { return m_rowHeight; }

private:
    const CComboRowRecord* FindRecord(int row) const;
    void DrawColumns(CDC& dc, const CRect& row, const CRect& work, int itemID, const CComboRowRecord* record) const;

    CImageList m_images;
    std::vector<int> m_columnWidths;
    bool m_showImages = true;
    int m_rowHeight = kRowHeight;
};

// Draws the text single-line, vertically centred and clipped to the rectangle.
void DrawCellText(CDC& dc, const CRect& rect, const char* text);
