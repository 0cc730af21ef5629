/*
 * Registers rows only; showing and storing them is left to the base page.
 */
#include "resources/OpzioniCamPage4.h"

#include "resources/OpzioniCamPage4Ids.h"

#include "core/ProgramOptions.h"

COpzioniCamPage4::COpzioniCamPage4() : COptionsPage(OpzioniCamPage4Ids::kTemplate)
{
    using namespace OpzioniCamPage4Ids;
    CDrawingOptions& o = g_DrawingOptions;
    AddNumber(kUndoLevel, o.m_MaxNumUndo, false, 0, 1);
    AddCheck(kCompress, o.m_ZIPPA_CAM_FILE);
    AddCheck(kBackup, o.m_CAM_BACKUP);
    // The bound is exclusive, so 10 is the least accepted: typing 10 passes, typing 9 stores 10.
    AddNumber(kBackupSeconds, o.m_SecondsBetweenBackupsCam, false, kLeastBackupSeconds - 1, kLeastBackupSeconds);
    EnableWhileChecked(kBackup, kBackupSeconds);
    AddRightClickControls(kMenuAlways, kMenuEnter, kMenuDelay);
    AddCheck(kVectorPrint, o.m_BANDING_DISABLED);
}
