#include "resources/SymbolPreviewList.h"

#include "drawing/entities/Symbol.h"
#include "drawing/entities/SymbolLibrary.h"
#include "drawing/render/SymbolDrawing.h"
#include "ui/WindowHelpers.h"

namespace {

constexpr int kImageSize = 32;
constexpr int kImageMargin = 2;

}  // namespace

void CreateSymbolPreviewList(CWnd& dialog, UINT placeholderId, CListCtrl& list, CImageList& images,
                             const CSymbolLibrary& library)
{
    const CRect rect = TakePlaceholder(dialog, placeholderId);
    list.Create(&dialog, placeholderId, rect);
    list.InsertColumn(0, "Symbol", LVCFMT_LEFT, rect.Width() - 4);
    list.SetSingleSelection(true);
    images.Create(kImageSize, kImageSize);
    list.SetImageList(&images);
    for (int i = 0; i < library.GetSize(); ++i) {
        const CSymbol& symbol = *library.GetAt(i);
        const int image = images.Add(CreateSymbolPreview(symbol, kImageSize, kImageSize, kImageMargin), CLR_INVALID);
        list.InsertItem(i, symbol.m_name, image);
    }
}
