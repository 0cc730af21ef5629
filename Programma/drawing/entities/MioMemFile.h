#pragma once

#include "platform/MemFile.h"

// The program's memory file: undo steps, backups, compressed saving. Whether
// a stream written on it carries the memory-only fields is the stream's
// purpose (StreamPurpose), which its writer and reader are given.
class CMioMemFile : public CMemFile
{
public:
    using CMemFile::CMemFile;
};
