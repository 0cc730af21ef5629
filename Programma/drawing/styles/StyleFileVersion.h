#pragma once

#include "core/FileVersion.h"

class CArchive;

// Every drawing-resource record (line types, hatch patterns, text and
// dimension styles, symbols, block definitions, named views) is written with
// the style version text of GetStyleFileVersion().

// Reads a record's version text; when it is newer, shows the invalid-version
// message with the stream's file path and returns false. Damaged data throws
// CArchiveException.
bool ReadStyleVersion(CArchive& ar);
void WriteStyleVersion(CArchive& ar);
