// The history of saved copies that a CAD drawing file carries: read as the
// drawing's reader reads it (damage reported as a damaged file) and written
// back in the same form.

#include "DrawingFileTarget.h"
#include "StreamReaderTarget.h"

#include "drawing/formats/FileHistory.h"

#include "core/DamagedFile.h"
#include "platform/Archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::UseScratchFolders();
    CFileHistory history;
    fuzz::CheckStreamReader(
        data, size, history,
        [](CFileHistory& h, CFile& file) {
            try {
                CArchive ar(file, CArchive::load);
                return h.Read(ar);
            } catch (const CArchiveException&) {
                ReportDamagedFile(file);
                return false;
            }
        },
        [](const CFileHistory& h, CFile& file) {
            CArchive ar(file, CArchive::store);
            h.Write(ar);
            ar.Flush();
            return true;
        });
    return 0;
}
