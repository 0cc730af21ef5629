/*
 * Writes the solid list to one binary STL file and turns each failure it catches into one message
 * and a false result. WriteSolids builds the whole file through a CSafeFileWriter and calls Commit
 * last, so a failure on the way leaves the target as it was.
 */
#include "view3d/StlExporter.h"

#include "core/FileUtils.h"
#include "platform/Reporter.h"
#include "platform/SafeFileWriter.h"

#include <cstring>
#include <new>

namespace {

constexpr unsigned kHeaderBytes = 80;

// The solid with a corner STL cannot hold, or null once the file is in place.
// Until then the file that was there stays as it was.
const CSolidMesh* WriteSolids(const char* path, const CSolidMeshList& solids, StlLayout layout)
{
    CSafeFileWriter file;
    CFileException error;
    // Open reports failure by its result; throwing the filled-in error sends it to the same
    // handler as a failed write.
    if (!file.Open(path, CFile::modeWrite, &error))
        throw error;
    char header[kHeaderBytes];
    // Spaces cannot be taken for the word "solid" with which text STL files begin.
    std::memset(header, ' ', sizeof header);
    file.Write(header, sizeof header);
    // Returning here skips Commit, so the partly written output never replaces the target.
    if (const CSolidMesh* bad = solids.WriteStlFacets(file, layout))
        return bad;
    file.Commit();
    return nullptr;
}

} // namespace

bool CStlExporter::WriteFile(const char* path, StlLayout layout) const
{
    const CSolidMesh* bad = nullptr;
    try {
        bad = WriteSolids(path, m_solids, layout);
        if (!bad)
            return true;
    } catch (const CFileException& e) {
        ReportFileError(path, e);
        return false;
    } catch (const std::bad_alloc&) {
        // This handler must stand before the one for std::exception, the base of bad_alloc, which
        // would otherwise take the error.
        AfxMessageBox(CString::Formatted("Not enough memory to write '%s'.", path), MessageKind::Error);
        return false;
    } catch (const std::exception& e) {
        AfxMessageBox(CString::Formatted("Failure on %s: %s", path, e.what()), MessageKind::Error);
        return false;
    }
    // Reached only with a bad solid; the pointer is still good because m_solids owns it.
    AfxMessageBox(CString::Formatted("The solid '%s' has a corner that STL cannot hold (not a finite number, or "
                                     "out of range); nothing was written to '%s'.",
                                     bad->m_name.c_str(), path),
                  MessageKind::Error);
    return false;
}
