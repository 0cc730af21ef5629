#include "view3d/StlExporter.h"

#include "core/FileUtils.h"
#include "platform/Reporter.h"
#include "platform/SafeFileWriter.h"

#include <cstring>
#include <new>

namespace {

constexpr unsigned kHeaderBytes = 80;

void WriteSolids(const char* path, const CSolidMeshList& solids, StlLayout layout)
{
    CSafeFileWriter file;
    CFileException error;
    if (!file.Open(path, CFile::modeWrite, &error))
        throw error;
    char header[kHeaderBytes];
    std::memset(header, ' ', sizeof header);
    file.Write(header, sizeof header);
    solids.WriteStlFacets(file, layout);
    file.Commit();
}

} // namespace

bool CStlExporter::WriteFile(const char* path, StlLayout layout) const
{
    if (const CSolidMesh* bad = m_solids.FindUnwritableSolid()) {
        AfxMessageBox(CString::Formatted("The solid '%s' has a corner that STL cannot hold (not a finite number, or "
                                         "out of range); nothing was written to '%s'.",
                                         bad->m_name.c_str(), path),
                      MessageKind::Error);
        return false;
    }
    try {
        WriteSolids(path, m_solids, layout);
        return true;
    } catch (const CFileException& e) {
        ReportFileError(path, e);
    } catch (const std::bad_alloc&) {
        AfxMessageBox(CString::Formatted("Not enough memory to write '%s'.", path), MessageKind::Error);
    } catch (const std::exception& e) {
        AfxMessageBox(CString::Formatted("Failure on %s: %s", path, e.what()), MessageKind::Error);
    }
    return false;
}
