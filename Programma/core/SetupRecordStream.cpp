/*
 * Checks the version text of a record, then lets the caller's callback read the rest from the same
 * archive, turning an archive exception into a message and a result of 0.
 */
#include "core/SetupRecordStream.h"

#include "core/CountedString.h"
#include "core/DamagedFile.h"
#include "core/InvalidFormatVersion.h"
#include "platform/Archive.h"
#include "platform/File.h"

int ReadVersionedRecord(CFile& file, const char* ownVersion,
                        const std::function<void(CArchive& ar, const CString& storedVersion)>& body)
{
    const uint64_t start = file.GetPosition();
    CArchive ar(file, CArchive::load);
    // Other exceptions thrown by the body pass through to the caller, without the seek back.
    try {
        const CString stored = ReadCountedString(ar);
        if (CString(ownVersion).Compare(stored) < 0) {
            ReportInvalidFormatVersion(file);
            return 0;
        }
        body(ar, stored);
    } catch (const CArchiveException&) {
        file.Seek(static_cast<int64_t>(start), CFile::begin);
        ReportDamagedFile(file);
        return 0;
    }
    return 1;
}
