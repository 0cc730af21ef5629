/*
 * Stores the stock block and tolerance behind a version text. Write and the lambda in Read list
 * the same fields, and their order and types must stay in step.
 */
#include "core/CamDrawingSetup.h"

#include "core/CountedString.h"
#include "core/Globals.h"
#include "core/SetupRecordStream.h"
#include "platform/Archive.h"
#include "platform/File.h"

CCamDrawingSetup::CCamDrawingSetup()
    : m_Tolerance(g_DrawingTolerance)
{
}

int CCamDrawingSetup::Write(CFile& file) const
{
    CArchive ar(file, CArchive::store);
    WriteCountedString(ar, kVersion);
    ar << m_Reserved1 << m_Reserved2 << m_BlockWidth << m_BlockHeight << m_BlockThickness << m_ZOrigin
       << m_Tolerance;
    return 1;
}

int CCamDrawingSetup::Read(CFile& file)
{
    return ReadVersionedRecord(file, kVersion, [this](CArchive& ar, const CString&) {
        // Reads into a copy and assigns it last, so a short record changes nothing.
        CCamDrawingSetup read(*this);
        ar >> read.m_Reserved1 >> read.m_Reserved2 >> read.m_BlockWidth >> read.m_BlockHeight >>
            read.m_BlockThickness >> read.m_ZOrigin >> read.m_Tolerance;
        *this = read;
    });
}
