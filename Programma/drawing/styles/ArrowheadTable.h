#pragma once

#include "platform/CString.h"

#include <vector>

// The twenty arrowhead styles of dimension lines and leaders: a display name
// (from the string table, so in the user's language) and a fixed key, the
// name under which a style travels in DXF files, per style index.
class CArrowheadTable {
public:
    static constexpr int kStyleCount = 20;

    CArrowheadTable();
    virtual ~CArrowheadTable() = default;

    int GetSize() const { return int(m_names.size()); }
    // The display name; empty outside 0 .. count - 1.
    CString GetAt(int index) const;

    // The key of the index taken as a 16-bit integer; "CLOSEDFILLED" for 0 or
    // less and for indices past the table.
    CString KeyFromIndex(int index) const;
    // The first index whose key equals the text without regard to case;
    // 0 ("Closed filled") for any other text.
    int IndexFromKey(const char* key) const;

private:
    std::vector<CString> m_names;
    std::vector<CString> m_keys;
};
