/*
 * Supplies what the shared drawing object asks of a CAD document: its file format, backup switch,
 * interval and extension, default name and clipboard origin, and the removal of machining records
 * from curves pasted out of a CAM drawing. It also holds the layer copy that SnapshotLayers
 * refreshes.
 */
#include "drawing/document/CadDrawing.h"

#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayers.h"

#include "core/ProgramOptions.h"

CCadDrawing::CCadDrawing()
    : CDrawingObject(std::make_unique<CCadDrawingFormat>()), m_savedLayers(std::make_unique<CTLXLayers>())
{
}

CCadDrawing::~CCadDrawing() = default;

// Until this first runs, GetSavedLayers gives the default layers made in the constructor.
void CCadDrawing::SnapshotLayers()
{
    m_savedLayers->CopyFrom(GetCurves()->GetLayers());
}

bool CCadDrawing::AreBackupsOn() const
{
    return g_DrawingOptions.m_CAD_BACKUP != 0;
}

int CCadDrawing::GetBackupInterval() const
{
    return g_DrawingOptions.m_SecondsBetweenBackupsCad;
}

const char* CCadDrawing::GetBackupExtension() const
{
    return ".bck1";
}

const char* CCadDrawing::GetUntitledName() const
{
    return "unnamed.kv1";
}

CCurvesClipboardFile::Origin CCadDrawing::GetClipboardOrigin() const
{
    return CCurvesClipboardFile::kFromCad;
}

void CCadDrawing::AdoptPasted(CTLXCurves& pasted, CCurvesClipboardFile::Origin origin) const
{
    // A CAD drawing has no use for machining records.
    if (origin == CCurvesClipboardFile::kFromCam)
        pasted.DeleteAllCamData(true);
}
