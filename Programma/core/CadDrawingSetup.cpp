/*
 * Stores a drawing's tolerance behind a version text and reads it back through
 * ReadVersionedRecord, which hands the stored version to the lambda that takes the fields.
 */
#include "core/CadDrawingSetup.h"

#include "core/CountedString.h"
#include "core/Globals.h"
#include "core/SetupRecordStream.h"
#include "platform/Archive.h"
#include "platform/File.h"

namespace {

// Records up to this version have no tolerance field.
const char* const kVersionWithoutTolerance = "v1.00";

} // namespace

CCadDrawingSetup::CCadDrawingSetup()
    : m_Tolerance(g_DrawingTolerance)
{
}

int CCadDrawingSetup::Write(CFile& file) const
{
    CArchive ar(file, CArchive::store);
    WriteCountedString(ar, kVersion);
    ar << m_Reserved1 << m_Reserved2 << m_Tolerance;
    return 1;
}

int CCadDrawingSetup::Read(CFile& file)
{
    return ReadVersionedRecord(file, kVersion, [this](CArchive& ar, const CString& stored) {
        double reserved1 = 0.0;
        double reserved2 = 0.0;
        // Stays in force for a "v1.00" record, which ends after the two reserved values.
        double tolerance = g_DrawingTolerance;
        ar >> reserved1 >> reserved2;
        if (stored.Compare(kVersionWithoutTolerance) > 0)
            ar >> tolerance;
        // Members are set only after the last read, so an exception leaves them alone.
        m_Reserved1 = reserved1;
        m_Reserved2 = reserved2;
        m_Tolerance = tolerance;
    });
}
