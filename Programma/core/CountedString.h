#pragma once

#include "platform/CString.h"

class CArchive;
class CFile;

// The counted-string form of every binary stream: a signed 32-bit
// little-endian byte count, then the bytes, no terminator. A zero byte inside
// the stored bytes ends the text read there.
//
// Reading a damaged string (a negative count, a count beyond the bytes left,
// or a short read) throws CArchiveException(endOfFile), puts the file back
// where the string began, and allocates nothing.
CString ReadCountedString(CFile& file);
CString ReadCountedString(CArchive& ar);
void WriteCountedString(CFile& file, const CString& text);
void WriteCountedString(CArchive& ar, const CString& text);
