#pragma once

#include "drawing/entities/TLXCurves.h"
#include "platform/MemFile.h"

#include <cstdint>
#include <vector>

// The curve-list stream of a new, empty collection with its own tables: what
// an empty symbol stores.
inline std::vector<uint8_t> EmptyCurveListBytes()
{
    CMemFile file;
    CTLXCurves().Save(file, StreamPurpose::DiskImage);
    return file.Data();
}
