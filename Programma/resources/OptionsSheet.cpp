/*
 * Runs the sheet over the live global options, keeping one backup copy that Apply moves forward
 * and a cancelled DoModal writes back.
 */
#include "resources/OptionsSheet.h"

#include "resources/OptionsPage.h"
#include "resources/PrintTexts.h"

#include "core/ProgramOptions.h"
#include "drawing/render/OptionGlobals.h"

COptionsSheet::COptionsSheet(IOptionsHost& host, CWnd* parent)
    : CContextPropertySheet(printtext::IDS_OPTIONS, parent, 0), m_host(host)
{
    PrintText(printtext::IDS_OPTIONS);  // the caption's row joins the table
}

void COptionsSheet::AddOptionsPage(COptionsPage& page)
{
    page.SetApplyStep([this] { Apply(); });
    AddPage(page);
}

int COptionsSheet::DoModal()
{
    // Taken before the pages open, since they write into g_DrawingOptions directly.
    m_backup = g_DrawingOptions;
    TakeBackup();
    const int result = CContextPropertySheet::DoModal();
    if (result == IDOK) {
        Apply();
        g_DrawingOptions.Save();
    } else {
        RestoreBackup();
    }
    return result;
}

void COptionsSheet::Apply()
{
    // Compared before the backup is overwritten on the next line; afterwards the two depths would
    // be equal.
    const bool depthChanged = g_DrawingOptions.m_MaxNumUndo != m_backup.m_MaxNumUndo;
    m_backup = g_DrawingOptions;
    TakeBackup();
    ApplyOptionGlobals();
    m_host.ApplyOptions(depthChanged);
}

void COptionsSheet::RestoreBackup()
{
    g_DrawingOptions = m_backup;
    ApplyOptionGlobals();
}
