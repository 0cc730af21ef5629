#include "drawing/formats/ToolpathList.h"

#include "drawing/styles/StyleFileVersion.h"

#include "core/InvalidFormatVersion.h"
#include "platform/Archive.h"

void CToolpathList::DrawAll(CDrawContext&, const CTLXCurves&) const
{
    // The list holds no toolpath yet.
}

void CToolpathList::Write(CArchive& ar) const
{
    WriteStyleVersion(ar);
    ar << int32_t{GetCount()};
}

bool CToolpathList::Read(CArchive& ar)
{
    if (!ReadStyleVersion(ar))
        return false;
    int32_t count = 0;
    ar >> count;
    if (count == 0)
        return true;
    // Dropping them would lose them at the next save.
    ReportInvalidFormatVersion(*ar.GetFile());
    return false;
}
