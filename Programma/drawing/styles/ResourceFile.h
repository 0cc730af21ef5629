#pragma once

#include "platform/Archive.h"

#include <functional>

class CFile;

// The common frame of the drawing resources' files and streams.

// Writes the file through a temporary beside it, replaced only when `write`
// finished; a file error is reported ("Failure on ...") and gives false, the
// old file untouched.
bool SaveResourceFile(const char* path, const std::function<void(CArchive&)>& write);

// Opens the file read-only and hands it to `read` (usually a ReadGuarded
// reader); a file that cannot be opened is reported and gives false.
bool LoadResourceFile(const char* path, const std::function<bool(CFile&)>& read);

// Runs `read` over the file from its current position. When the stream turns
// out damaged (CArchiveException), the file is put back where it was, the
// damaged-file message is shown and false is returned; `read` must then have
// changed nothing (read into a temporary, swap at the end). The archive
// carries the stream's purpose.
bool ReadGuarded(CFile& file, const std::function<bool(CArchive&)>& read,
                 StreamPurpose purpose = StreamPurpose::DiskImage);
