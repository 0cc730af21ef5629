/*
 * The version text is consumed before it is judged, so after true the stream stands at the
 * record's next field.
 */
#include "drawing/styles/StyleFileVersion.h"

#include "core/CountedString.h"
#include "core/FileVersion.h"
#include "core/InvalidFormatVersion.h"
#include "platform/Archive.h"

bool ReadStyleVersion(CArchive& ar)
{
    if (!IsNewerFileVersion(ReadCountedString(ar)))
        return true;
    ReportInvalidFormatVersion(*ar.GetFile());
    return false;
}

void WriteStyleVersion(CArchive& ar)
{
    WriteCountedString(ar, GetStyleFileVersion());
}
