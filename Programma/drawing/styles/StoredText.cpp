/*
 * Encoding happens outside the counted-string layer, so the stored count covers the converted
 * Windows-1252 bytes, not the UTF-8 ones.
 */
#include "drawing/styles/StoredText.h"

#include "core/CountedString.h"
#include "platform/TextCodec.h"

CString ReadStoredText(CArchive& ar)
{
    return Cp1252ToUtf8(ReadCountedString(ar).str());
}

void WriteStoredText(CArchive& ar, const CString& text)
{
    WriteCountedString(ar, CString(Utf8ToCp1252(text.str())));
}
