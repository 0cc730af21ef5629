#pragma once
// Names and strings of DXF records: bounded copies and comparisons.

#include <cstddef>
#include <string_view>

// Names and other string fields, including the terminating zero.
constexpr size_t kDxfNameSize = 512;

// Copies at most size - 1 bytes and terminates; a cut never splits a UTF-8
// sequence. A null source copies nothing (the target stays as it is).
void DxfCopyName(char* target, size_t size, const char* source);
template <size_t N>
void DxfCopyName(char (&target)[N], const char* source)
{
    DxfCopyName(target, N, source);
}

// Equal without regard to the case of ASCII letters; null equals "".
bool DxfSameName(std::string_view a, std::string_view b);
inline bool DxfSameName(const char* a, const char* b)
{
    return DxfSameName(std::string_view(a ? a : ""), std::string_view(b ? b : ""));
}

// The length of the longest prefix of at most limit bytes that ends on a
// UTF-8 character boundary.
size_t DxfUtf8Prefix(std::string_view text, size_t limit);
