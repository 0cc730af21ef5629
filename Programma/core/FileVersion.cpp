#include "core/FileVersion.h"

#include "platform/File.h"
#include "platform/Reporter.h"

CString GetStyleFileVersion()
{
    return "v1.00";
}

bool IsNewerFileVersion(const CString& stored)
{
    return GetStyleFileVersion().Compare(stored) < 0;
}

void ReportNewerFileVersion(const CFile& file)
{
    AfxMessageBox(CString::Formatted("The file '%s' has an invalid format version, you need to get a newer "
                                     "version of Spectrel to open it.",
                                     file.GetFilePath().c_str()),
                  MessageKind::Error);
}
