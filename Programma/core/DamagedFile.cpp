#include "core/DamagedFile.h"

#include "platform/File.h"
#include "platform/Reporter.h"

CString DamagedFileMessage(const CFile& file)
{
    const CString path = file.GetFilePath();
    if (path.IsEmpty())
        return "The data is damaged and cannot be read.";
    return CString::Formatted("The file '%s' is damaged and cannot be read.", path.c_str());
}

void ReportDamagedFile(const CFile& file)
{
    AfxMessageBox(DamagedFileMessage(file), MessageKind::Error);
}
