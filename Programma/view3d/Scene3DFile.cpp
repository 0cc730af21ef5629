/*
 * Opens and closes the scene file around a reader or writer object made for one call, and turns
 * file exceptions into a report and a false return. Save and Load own their file handle, while
 * Write and Read work on a file the caller has opened, from its current position.
 */
#include "view3d/Scene3D.h"

#include "view3d/SceneFileReader.h"
#include "view3d/SceneFileWriter.h"

#include "core/FileUtils.h"
#include "platform/File.h"
#include "platform/FileException.h"
#include "platform/SafeFileWriter.h"

void CScene3D::Write(CFile& file, int pack)
{
    m_packOnSave = pack;
    CSceneFileWriter(file, pack != 0).WriteScene(*this);
}

bool CScene3D::Read(CFile& file)
{
    return CSceneFileReader(file).ReadScene(*this);
}

bool CScene3D::Save(const CString& path, int pack)
{
    // Set before the open, so the choice is kept even when the save fails.
    m_packOnSave = pack;
    CSafeFileWriter file;
    CFileException error;
    if (!file.Open(path, CFile::modeWrite, &error)) {
        ReportFileError(path, error);
        return false;
    }
    try {
        Write(file, pack);
        file.Commit();
        return true;
    } catch (const CFileException& e) {
        file.Abort();
        ReportFileError(path, e);
        return false;
    }
}

bool CScene3D::Load(const CString& path)
{
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead, &error)) {
        ReportFileError(path, error);
        return false;
    }
    try {
        const bool ok = Read(file);
        file.Close();
        return ok;
    } catch (const CFileException& e) {
        // Abort closes without throwing, as a handler needs. ReadScene has already handled the
        // errors of its own reads.
        file.Abort();
        ReportFileError(path, e);
        return false;
    }
}
