#pragma once

#include "resources/OpzioniCamPage1.h"
#include "resources/OpzioniCamPage2.h"
#include "resources/OpzioniCamPage4.h"
#include "resources/OpzioniCamPage5.h"
#include "resources/OpzioniCamPage6.h"
#include "resources/OpzioniPage3.h"
#include "resources/OptionsSheet.h"

// The CAM view's "Options": View, Mouse Cursor and grips, Toolpath, Snaps,
// Import and More.....
class COpzioniCamSheet : public COptionsSheet {
public:
    // The palette is the view's drawing's (may be null); both outlive the sheet.
    COpzioniCamSheet(IOptionsHost& host, const CColorPalette* palette, CWnd* parent = nullptr);

private:
    COpzioniCamPage1 m_view;
    COpzioniCamPage2 m_cursor;
    COpzioniCamPage6 m_toolpath;
    COpzioniPage3 m_snaps{true};
    COpzioniCamPage5 m_import;
    COpzioniCamPage4 m_more;
};
