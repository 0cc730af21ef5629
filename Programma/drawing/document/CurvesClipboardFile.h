#pragma once

#include "core/Point2D.h"
#include "platform/CString.h"

#include <cstdint>

class CTLXCurves;

// Copy and paste of entities between views, documents and running
// instances: one file "CKVV3" in the shared data folder (the settings folder
// when there is none). Layout, little-endian: int32 length of the file's own
// path (its validity mark), the curve-list stream of the copied entities,
// the copy base point (two doubles) and int32 origin.
class CCurvesClipboardFile
{
public:
    enum Origin : int32_t { kFromCad = 0, kFromCam = 1 };

    static CString GetClipboardMapFileName();
    // True when the file is a plain file (not a link) whose first four bytes
    // hold its path's length.
    static bool CheckClipboardMapFile(const char* path);
    // The path when the file there is valid; else false and an empty path.
    static bool FindClipboardMapFile(CString& path);

    // The selected entities (print areas left out) with the base point and
    // origin; the file is replaced whole, so a reader never sees it half
    // written. False when it cannot be written (a base point that is not
    // finite included: no reader would take it).
    static bool Write(const CTLXCurves& curves, const CPoint2D& base, Origin origin);
    // The copied entities into the paste set (emptied first), with the base
    // point and origin, scaled about the origin from the file's units into
    // those of the unit factor given. False, the set empty, without a valid
    // file; a damaged file is reported, also one whose entities or base
    // point, so scaled, hold values that cannot be stored.
    static bool Read(CTLXCurves& into, CPoint2D& base, Origin& origin, double unitFactor);
};
