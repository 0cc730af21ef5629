#pragma once

#include "platform/CString.h"

class CArchive;

// Texts inside the drawing resources' binary streams are counted strings of
// Windows-1252 bytes; inside the program they are UTF-8. Damaged counts throw
// CArchiveException like ReadCountedString.
CString ReadStoredText(CArchive& ar);
void WriteStoredText(CArchive& ar, const CString& text);
