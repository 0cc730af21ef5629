/*
 * Builds the layout sheet on the area's own print record, which the pages edit in place. Page 1
 * stays for good, and UpdatePages chooses the others from the record's flags, so a changed flag
 * must be stored before the call. An area without a record gets no pages, and DoModal then returns
 * IDCANCEL.
 */
#include "resources/StampaSheet.h"

#include "resources/PrintTexts.h"

#include "drawing/entities/PrintAreaData.h"
#include "drawing/entities/TLXCurve.h"
#include "platform/widgets/PropertySheet.h"

CStampaSheet::CStampaSheet(CTLXCurve& area, bool pickingAllowed, CTLXCurves& curves, CWnd* parent)
    : CContextPropertySheet(printtext::IDS_LAYOUT_SHEET, parent, 0), m_area(area), m_layout(area.GetPrintArea()),
      m_pickingAllowed(pickingAllowed), m_curves(curves), m_page1(*this), m_page2(*this), m_page3(*this),
      m_page4(*this), m_page5(*this)
{
    PrintText(printtext::IDS_LAYOUT_SHEET);  // the caption's row joins the table
    if (!m_layout)
        return;
    if (m_layout->m_printFullDrawing)
        m_area.RebuildPrintArea(&m_curves, nullptr);
    AddPage(m_page1);
    UpdatePages();
}

int CStampaSheet::DoModal()
{
    return m_layout ? CContextPropertySheet::DoModal() : IDCANCEL;
}

bool CStampaSheet::OnInitDialog()
{
    CContextPropertySheet::OnInitDialog();
    if (CWnd* apply = GetDlgItem(ID_APPLY_NOW))
        apply->ShowWindow(SW_HIDE);
    return true;
}

void CStampaSheet::UpdatePages()
{
    // Removed from the back, so page 1 keeps its place.
    while (GetPageCount() > 1)
        RemovePage(GetPageCount() - 1);
    if (!m_layout->m_printFullDrawing) {
        AddPage(m_page2);
        // Once page 2 has a window, the user's own pick setting is left alone.
        if (!m_page2.IsInitialised())
            m_page2.m_pick = m_pickingAllowed;
    }
    if (m_layout->m_printOnRasterFile) {
        AddPage(m_page5);
    } else {
        AddPage(m_page3);
        AddPage(m_page4);
    }
}
