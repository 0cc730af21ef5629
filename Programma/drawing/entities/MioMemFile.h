#pragma once

#include "platform/MemFile.h"

#include <cstdint>

class CFile;

// The program's memory file. Undo snapshots and other private in-memory
// copies leave m_bDiskImage 0; writers of file images (compressed saving,
// backups) set it to 1 so the stream carries no memory-only fields.
class CMioMemFile : public CMemFile
{
public:
    using CMemFile::CMemFile;

    int32_t m_bDiskImage = 0;
};

// True for a CMioMemFile that is a private in-memory copy.
inline bool HoldsMemoryOnlyFields(const CFile& file)
{
    const auto* memFile = dynamic_cast<const CMioMemFile*>(&file);
    return memFile && memFile->m_bDiskImage == 0;
}
