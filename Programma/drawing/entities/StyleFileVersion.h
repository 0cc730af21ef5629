#pragma once

#include "core/FileVersion.h"

class CArchive;

// Every drawing-resource record (line types, hatch patterns, text and
// dimension styles, symbols, block definitions, named views) is written with
// the style version text of GetStyleFileVersion().

// True when a version text read from a stream is newer than the one this
// program writes (byte-wise comparison: "v1.01" is newer, "v0.99" is not).
bool IsNewerStyleVersion(const CString& version);

// Reads a record's version text; when it is newer, shows the invalid-version
// message with the stream's file path and returns false. Damaged data throws
// CArchiveException.
bool ReadStyleVersion(CArchive& ar);
void WriteStyleVersion(CArchive& ar);
