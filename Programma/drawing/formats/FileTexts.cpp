/*
 * Looks up a text by its id after putting this library's own rows into the string table once per
 * process.
 */
#include "drawing/formats/FileTexts.h"

#include "drawing/entities/TLXCurves.h"

#include "platform/StringTable.h"

#include <mutex>

namespace {

constexpr StringRow kRows[] = {
    {IDS_UNKNOWN_FILE_FORMAT, "Unknown file format"},
    {IDS_FILE_WRITING_IN_PROGRESS, "File writing in progess..."},
    {IDS_SYMBOL_NAME_INVALID, "The symbol name is missing, or it includes some invalid chars"},
};

} // namespace

CString FileText(unsigned id)
{
    static std::once_flag once;
    // A second thread waits here until the rows are registered.
    std::call_once(once, [] {
        RegisterDefaultStrings(kRows, std::size(kRows));
    });
    return LoadResString(id);
}
