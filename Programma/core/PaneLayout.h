#pragma once

#include "platform/CString.h"

#include <optional>
#include <string_view>

// The saved layout of a split into two panes, as the profile keeps it: the
// hidden column, the size of pane 0, the hidden row and the size of pane 1,
// four decimal integers separated by blanks. A hidden index is -1 (none),
// 0 or 1; a size is in pixels.
struct CPaneLayout {
    int hiddenColumn = -1;
    int size0 = 150;
    int hiddenRow = -1;
    int size1 = 150;

    friend bool operator==(const CPaneLayout&, const CPaneLayout&) = default;
};

// Sizes above this are no pane's.
constexpr int kMaxPaneSize = 32767;

// The layout of the text; nullopt unless it is exactly four integers with
// hidden indexes of -1, 0 or 1 and sizes from 0 to kMaxPaneSize.
std::optional<CPaneLayout> ParsePaneLayout(std::string_view text);
// "%d %d %d %d".
CString FormatPaneLayout(const CPaneLayout& layout);
