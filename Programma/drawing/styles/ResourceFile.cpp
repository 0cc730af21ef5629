/*
 * Wraps the reading and writing callbacks of the drawing resources in shared error handling.
 * LoadResourceFile catches file errors, while ReadGuarded, usually called inside its callback,
 * catches stream damage.
 */
#include "drawing/styles/ResourceFile.h"

#include "core/DamagedFile.h"
#include "core/FileUtils.h"
#include "platform/Archive.h"
#include "platform/FileException.h"
#include "platform/SafeFileWriter.h"

bool SaveResourceFile(const char* path, const std::function<void(CArchive&)>& write)
{
    try {
        CSafeFileWriter writer;
        CFileException error;
        if (!writer.Open(path, CFile::modeWrite, &error))
            throw error;
        // The order is fixed: the archive is flushed into the writer before Commit, and an
        // exception from any step skips Commit.
        CArchive ar(writer, CArchive::store);
        write(ar);
        ar.Flush();
        writer.Commit();
    } catch (const CFileException& e) {
        ReportFileError(path, e);
        return false;
    }
    return true;
}

bool LoadResourceFile(const char* path, const std::function<bool(CFile&)>& read)
{
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary, &error)) {
        ReportFileError(path, error);
        return false;
    }
    try {
        return read(file);
    } catch (const CFileException& e) {
        ReportFileError(path, e);
        return false;
    }
}

bool ReadGuarded(CFile& file, const std::function<bool(CArchive&)>& read, StreamPurpose purpose)
{
    const uint64_t start = file.GetPosition();
    try {
        CArchive ar(file, CArchive::load, purpose);
        // A plain false, such as a refused version, is passed on without the rewind or the damage
        // message.
        return read(ar);
    } catch (const CArchiveException&) {
        try {
            // The archive was local to the try block and is already gone, so it cannot move the
            // file after this seek.
            file.Seek(static_cast<int64_t>(start), CFile::begin);
        } catch (const CFileException&) {
            // The damage report matters more than where the file stands.
        }
        ReportDamagedFile(file);
        return false;
    }
}
