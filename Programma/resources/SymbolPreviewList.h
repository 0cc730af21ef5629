#pragma once

#include "platform/widgets/ImageList.h"
#include "platform/widgets/ListCtrl.h"

class CSymbolLibrary;
class CWnd;

// Puts a one-column list of the library's symbols, each with its picture, in
// place of the dialog's placeholder control.
void CreateSymbolPreviewList(CWnd& dialog, UINT placeholderId, CListCtrl& list, CImageList& images,
                             const CSymbolLibrary& library);
