/*
 * Copies names into fixed buffers, cutting only between UTF-8 characters, and compares them byte
 * by byte with ASCII letters folded.
 */
#include "drawing/formats/DxfNames.h"

#include <cstring>

namespace {

char FoldAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

size_t DxfUtf8Prefix(std::string_view text, size_t limit)
{
    if (text.size() <= limit)
        return text.size();
    size_t cut = limit;
    // text[cut] is the first byte dropped: "abé" with limit 3 steps back from the second byte of é
    // to 2, leaving "ab".
    while (cut > 0 && IsContinuationByte(text[cut]))
        --cut;
    return cut;
}

void DxfCopyName(char* target, size_t size, const char* source)
{
    if (!source || !target || size == 0)
        return;
    // Looks at up to size bytes, one more than fits, so the prefix search can see the first
    // dropped byte.
    const std::string_view text(source, strnlen(source, size));
    const size_t length = DxfUtf8Prefix(text, size - 1);
    // Source and target may overlap.
    std::memmove(target, source, length);
    target[length] = '\0';
}

bool DxfSameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    return true;
}
