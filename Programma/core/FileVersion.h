#pragma once

#include "platform/CString.h"

class CFile;

// String 61450: a style-versioned stream was written by a newer program.
constexpr unsigned IDS_NEWER_FILE_VERSION = 61450;

// The version text of the program's versioned streams (style files, 3D
// transforms, 3D point arrays): "v1.00".
CString GetStyleFileVersion();

// True when the stored version text sorts after the program's own (byte
// order), that is the file was written by a newer program.
bool IsNewerFileVersion(const CString& stored);

// Error message 61450 with the file's path.
void ReportNewerFileVersion(const CFile& file);
