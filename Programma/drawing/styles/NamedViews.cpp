/*
 * Stores drawing windows in a map and moves them through an archive, written in the map's name
 * order. Read collects the views in a list first and passes them to Add only when the last one has
 * been read.
 */
#include "drawing/styles/NamedViews.h"

#include "drawing/styles/StyleFileVersion.h"

#include "core/CountedString.h"
#include "platform/Archive.h"

#include <utility>
#include <vector>

namespace {

// A counted name and four doubles.
constexpr uint64_t kViewMinBytes = 4 + 4 * 8;

void WriteWindow(CArchive& ar, const CBoundingBox& box)
{
    ar << box.left << box.right << box.bottom << box.top;
}

CBoundingBox ReadWindow(CArchive& ar)
{
    CBoundingBox box;
    ar >> box.left >> box.right >> box.bottom >> box.top;
    return box;
}

} // namespace

void CNamedViews::Add(const CString& name, const CViewWindow& window)
{
    m_views[name.str()] = window;
}

const CViewWindow* CNamedViews::Find(const CString& name) const
{
    const auto it = m_views.find(name.str());
    return it == m_views.end() ? nullptr : &it->second;
}

void CNamedViews::Write(CArchive& ar) const
{
    WriteStyleVersion(ar);
    ar << static_cast<int32_t>(m_views.size());
    for (const auto& [name, window] : m_views) {
        WriteCountedString(ar, CString(name));
        WriteWindow(ar, window.box);
    }
}

bool CNamedViews::Read(CArchive& ar)
{
    if (!ReadStyleVersion(ar))
        return false;
    const uint32_t count = ar.ReadCount(kViewMinBytes);
    std::vector<std::pair<CString, CViewWindow>> read;
    for (uint32_t i = 0; i < count; ++i) {
        // Read in a statement of its own: the name precedes the window in the stream, and
        // arguments of a single call may be evaluated in any order.
        CString name = ReadCountedString(ar);
        read.emplace_back(std::move(name), CViewWindow{ReadWindow(ar)});
    }
    // A stored view replaces a held one of the same name, and of two equal names in the stream the
    // later wins.
    for (const auto& [name, window] : read)
        Add(name, window);
    return true;
}
