/*
 * Supplies and compares the version text of versioned streams; the comparison is textual, so a
 * stored "v1.01" counts as newer and "v1.00" does not.
 */
#include "core/FileVersion.h"

#include "platform/File.h"
#include "platform/Reporter.h"
#include "platform/StringTable.h"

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
    CString text = LoadResString(IDS_NEWER_FILE_VERSION);
    text.Replace("%s", file.GetFilePath());
    AfxMessageBox(text, MessageKind::Error);
}
