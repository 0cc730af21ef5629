#pragma once

#include "platform/CString.h"

// Version texts of the 3D records ("v1.00", "v2.00", "v3.00") compared as
// numbers, so that "v10.00" is newer than "v3.00" and "v3.01" newer still
// than "v3.00".
enum class RecordVersion { Older, Same, Newer, Unreadable };

// How the stored text stands to the one the program knows; a text that is
// not "v" followed by digits, a point and digits is unreadable.
RecordVersion CompareRecordVersion(const CString& stored, const char* known);
// True when the stored text is at least that version (an unreadable text is not).
bool IsAtLeastVersion(const CString& stored, const char* version);
