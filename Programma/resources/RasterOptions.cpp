/*
 * Keeps the raster file types in one table and answers questions about them by index. The same
 * index travels as combo item data, as the dialog's filter position less one, and as the result of
 * FindType, so the table's order is part of the contract. Combos store indexes as item data
 * because an entry's position may differ from its index.
 */
#include "resources/RasterOptions.h"

#include "resources/PrintTexts.h"

#include "platform/widgets/ComboBox.h"
#include "platform/widgets/FileDialog.h"

#include <algorithm>

namespace {

struct RasterType
{
    const char* extension;
    const char* listText;
    const char* filter;
    // One bit for each depth index, 1 << depth. GIF's 7 is 1 + 2 + 4 and leaves out 16M colours;
    // JPEG's 11 is 1 + 2 + 8 and leaves out 256 colours.
    int mask;
};

constexpr int kAllDepths = 15;
// The array size is fixed by kTypeCount, so a row left out would compile and leave null pointers
// at the end.
constexpr RasterType kTypes[CRasterOptions::kTypeCount] = {
    {"tif", "File TIF (*.tif)", "File TIF (*.tif)|*.tif||", kAllDepths},
    {"gif", "File GIF (*.gif)", "File GIF (*.gif)|*.gif||", 7},
    {"bmp", "File Bitmap (*.bmp)", "File Bitmap (*.bmp)|*.bmp||", kAllDepths},
    {"pcx", "File PCX (*.pcx)", "File PCX (*.pcx)|*.pcx||", kAllDepths},
    {"png", "File PNG (*.png)", "File PNG (*.png)|*.png||", kAllDepths},
    {"tga", "File TGA (*.tga)", "File TGA (*.tga)|*.tga||", kAllDepths},
    {"jpg", "File JPEG (*.jpg)", "File JPEG (*.jpg)|*.jpg||", 11},
};

constexpr unsigned kDepthTexts[CRasterOptions::kDepthCount] = {
    printtext::IDS_BLACK_WHITE, printtext::IDS_GREY_SCALE, printtext::IDS_256_COLOURS, printtext::IDS_16M_COLOURS};

bool InTable(int type)
{
    return type >= 0 && type < CRasterOptions::kTypeCount;
}

}  // namespace

const char* CRasterOptions::GetExtension(int type)
{
    return InTable(type) ? kTypes[type].extension : "";
}

const char* CRasterOptions::GetListText(int type)
{
    return InTable(type) ? kTypes[type].listText : "";
}

const char* CRasterOptions::GetFilter(int type)
{
    return InTable(type) ? kTypes[type].filter : "";
}

int CRasterOptions::GetMask(int type)
{
    return InTable(type) ? kTypes[type].mask : 0;
}

int CRasterOptions::FindType(const char* extension)
{
    // A null extension is compared as an empty one, which matches no row and so ends in 0, the
    // same answer as for "tif".
    for (int i = 0; i < kTypeCount; ++i)
        if (CString(kTypes[i].extension).CompareNoCase(extension ? extension : "") == 0)
            return i;
    return 0;
}

bool CRasterOptions::IsDepthAllowed(int type, int depthBit)
{
    return (GetMask(type) & depthBit) != 0;
}

int CRasterOptions::BitsPerPixel(int depth)
{
    static constexpr int kBits[kDepthCount] = {1, 8, 8, 24};
    return depth >= 0 && depth < kDepthCount ? kBits[depth] : 24;
}

void CRasterOptions::FillFileTypes(CComboBox& combo)
{
    combo.ResetContent();
    for (int i = 0; i < kTypeCount; ++i)
        combo.SetItemData(combo.AddString(kTypes[i].listText), i);
}

void CRasterOptions::FillColours(CComboBox& combo, int type)
{
    combo.ResetContent();
    // For JPEG the entries 0, 1 and 2 carry depths 0, 1 and 3, so read the choice through
    // GetSelectedData and not from the position.
    for (int depth = 0; depth < kDepthCount; ++depth)
        if (IsDepthAllowed(type, 1 << depth))
            combo.SetItemData(combo.AddString(PrintText(kDepthTexts[depth])), depth);
}

void CRasterOptions::SelectByData(CComboBox& combo, int data)
{
    for (int i = 0; i < combo.GetCount(); ++i)
        if (combo.GetItemData(i) == data) {
            combo.SetCurSel(i);
            return;
        }
    if (combo.GetCount() > 0)
        combo.SetCurSel(0);
}

int CRasterOptions::GetSelectedData(const CComboBox& combo)
{
    const int selection = combo.GetCurSel();
    return selection < 0 ? 0 : int(combo.GetItemData(selection));
}

const char* CRasterOptions::GetSelectedExtension(const CComboBox& combo)
{
    return GetExtension(GetSelectedData(combo));
}

CString CRasterOptions::BuildFileFilter()
{
    // Each type's own filter ends the list with its "||".
    CString filter;
    // "File TIF (*.tif)|*.tif||" loses its bars and gets one back as separator; the bar added
    // after the loop makes the closing "||".
    for (const RasterType& type : kTypes) {
        CString one(type.filter);
        one.TrimRight("|");
        filter += one + "|";
    }
    return filter + "|";
}

bool CRasterOptions::AskFileName(CWnd* parent, bool open, CString& name, int& type)
{
    if (!InTable(type))
        return false;
    CFileDialog dialog(open, kTypes[type].extension, name.c_str(), BuildFileFilter().c_str(), parent);
    // The dialog counts filters from 1, so type 0 is filter 1.
    dialog.SetFilterIndex(type + 1);
    dialog.SetExtensionFromFilter(true);
    dialog.SetConfirmOverwrite(!open);
    if (dialog.DoModal() != IDOK)
        return false;
    name = dialog.GetPathName();
    const CString extension = dialog.GetFileExt();
    // FindType gives 0 both for "tif" and for an unknown extension, so comparing back tells them
    // apart: "xyz" leads to "tif", differs, and the chosen filter decides, PNG's filter 5 giving
    // type 4.
    const bool known = CString(GetExtension(FindType(extension.c_str()))).CompareNoCase(extension) == 0;
    type = known ? FindType(extension.c_str()) : std::max(0, dialog.GetFilterIndex() - 1);
    return true;
}
