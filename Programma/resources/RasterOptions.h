#pragma once

#include "platform/CString.h"

class CComboBox;
class CWnd;

// The raster file types a layout prints into and the colour depths each
// takes: index 0 TIF, 1 GIF, 2 Bitmap, 3 PCX, 4 PNG, 5 TGA, 6 JPEG; depth
// index 0 black/white, 1 grey scale, 2 256 colours, 3 16M colours (bits 1,
// 2, 4, 8 of a type's mask).
class CRasterOptions
{
public:
    static constexpr int kTypeCount = 7;
    static constexpr int kDepthCount = 4;

    static const char* GetExtension(int type);   // "tif" ...; empty outside the table
    static const char* GetListText(int type);
    static const char* GetFilter(int type);
    static int GetMask(int type);                 // 0 outside the table
    // The file type of an extension (case ignored); 0 when none has it.
    static int FindType(const char* extension);
    static bool IsDepthAllowed(int type, int depthBit);
    // Bits per pixel of a depth index: 1, 8, 8, 24.
    static int BitsPerPixel(int depth);

    static void FillFileTypes(CComboBox& combo);
    static void FillColours(CComboBox& combo, int type);
    static void FillColours(CComboBox& combo, const char* extension) { FillColours(combo, FindType(extension)); }
    // Selects the first entry of that item data, else the first entry.
    static void SelectByData(CComboBox& combo, int data);
    static int GetSelectedData(const CComboBox& combo);  // 0 when nothing is selected
    static const char* GetSelectedExtension(const CComboBox& combo);
    static void SelectFileType(CComboBox& combo, const char* extension) { SelectByData(combo, FindType(extension)); }

    // Every type's filter, in the table's order, as one file-dialog filter.
    static CString BuildFileFilter();
    // The raster file dialog: every type listed, the given type's shown
    // first, a name typed without an extension taking the chosen type's, and
    // a save asking before it replaces a file. On OK the name becomes the
    // chosen path and the type the file's own, or the chosen filter's when
    // its extension is no raster type. False outside the table or on Cancel.
    static bool AskFileName(CWnd* parent, bool open, CString& name, int& type);
};
