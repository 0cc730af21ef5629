/*
 * Refills a list control with one line type's symbol entries and rebuilds the picture list beside
 * it. The function reads the selected row, empties the list and the pictures, adds both again in
 * entry order and then sets the selection, so a caller can run it after an edit. A list should get
 * create once, since that is what inserts the columns and attaches the pictures.
 */
#include "resources/LineTypeSymbolList.h"

#include "resources/ResourceStrings.h"

#include "drawing/entities/LineType.h"
#include "drawing/render/SymbolDrawing.h"
#include "platform/StringTable.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/ListCtrl.h"

#include <iterator>

namespace {

constexpr int kImageSize = 16;
constexpr double kDegreesPerRadian = 57.29577951308232;

struct Column {
    unsigned text;
    int width;
};
constexpr Column kColumns[] = {
    {IDS_LINETYPE_SYMBOL_COLUMN, 80}, {IDS_LINETYPE_SCALE_COLUMN, 60}, {IDS_LINETYPE_SPACING_COLUMN, 60},
    {IDS_LINETYPE_OFFSET_COLUMN, 60}, {IDS_LINETYPE_ANGLE_COLUMN, 60}, {IDS_LINETYPE_ALIGN_COLUMN, 50},
};

CString Number(double value) { return CString::Formatted("%.4f", value); }

int SelectedRow(const CListCtrl& list)
{
    for (int row = 0; row < list.GetItemCount(); ++row) {
        if (list.GetItemState(row) & LVIS_SELECTED)
            return row;
    }
    return -1;
}

}  // namespace

void FillLineTypeSymbolList(CListCtrl& list, CImageList& images, const CLineType& lineType, bool create,
                            bool keepSelection)
{
    RegisterResourceStrings();
    if (create) {
        for (int i = 0; i < int(std::size(kColumns)); ++i)
            list.InsertColumn(i, LoadResString(kColumns[i].text), LVCFMT_LEFT, kColumns[i].width);
        images.Create(kImageSize, kImageSize);
        list.SetImageList(&images);
    }
    // The selection has to be read before DeleteAllItems, which takes it away with the rows.
    const int selected = SelectedRow(list);
    list.DeleteAllItems();
    images.RemoveAll();
    const CString yes = LoadResString(IDS_YES);
    const CString no = LoadResString(IDS_NO);
    for (int i = 0; i < lineType.m_symbols.GetSize(); ++i) {
        const CLineTypeSymbol& entry = *lineType.m_symbols.GetAt(i);
        const int image = images.Add(CreateSymbolPreview(entry.m_symbol, kImageSize, kImageSize, 1), CLR_INVALID);
        const int row = list.InsertItem(i, entry.m_symbol.m_name, image);
        list.SetItemText(row, 1, Number(entry.m_scale));
        list.SetItemText(row, 2, Number(entry.m_spacing));
        list.SetItemText(row, 3, Number(entry.m_offset));
        // The entry holds its angle in radians: pi/2 is shown as 90.0000.
        list.SetItemText(row, 4, Number(entry.m_angle * kDegreesPerRadian));
        list.SetItemText(row, 5, entry.m_align ? yes : no);
        list.SetItemData(row, entry.m_align);
    }
    const int count = list.GetItemCount();
    if (count == 0)
        return;
    // The old row is kept only if it still exists: with row 4 selected and four entries left, the
    // rows end at 3, so row 3 is selected instead.
    const int row = keepSelection && selected >= 0 && selected < count ? selected : count - 1;
    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.EnsureVisible(row);
}
