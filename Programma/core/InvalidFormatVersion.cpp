#include "core/InvalidFormatVersion.h"

#include "platform/File.h"
#include "platform/Reporter.h"
#include "platform/StringTable.h"

CString InvalidFormatVersionMessage(const CFile& file)
{
    CString text = LoadResString(IDS_INVALID_FORMAT_VERSION);
    // The path is inserted as text, never used as a format.
    text.Replace("%s", file.GetFilePath());
    return text;
}

void ReportInvalidFormatVersion(const CFile& file)
{
    AfxMessageBox(InvalidFormatVersionMessage(file), MessageKind::Error);
}
