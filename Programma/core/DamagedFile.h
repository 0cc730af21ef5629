#pragma once

#include "platform/CString.h"

class CFile;

// The message every stream reader shows when a stored count or length does
// not fit the bytes left, or the data ends too early.
CString DamagedFileMessage(const CFile& file);
void ReportDamagedFile(const CFile& file);
