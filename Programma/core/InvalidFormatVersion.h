#pragma once

#include "platform/CString.h"

class CFile;

// String 64033: a stored record or file was written by a newer program.
constexpr unsigned IDS_INVALID_FORMAT_VERSION = 64033;

// The message of string 64033 with the file's path (empty for a memory file).
CString InvalidFormatVersionMessage(const CFile& file);
// Shows it with the error icon.
void ReportInvalidFormatVersion(const CFile& file);
