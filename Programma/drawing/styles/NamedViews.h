#pragma once

#include "core/BoundingBox.h"
#include "platform/CString.h"

#include <map>
#include <string>

class CArchive;

// One window of the drawing, y up.
struct CViewWindow
{
    CBoundingBox box;
};

// A drawing's stored windows by name; names compare exactly, letter case
// included. Stream form: version text "v1.00"; int32 count; per view the
// name (counted text) and the window as left, right, bottom, top doubles.
class CNamedViews
{
public:
    // Stores the window under the name, replacing an entry of that name.
    void Add(const CString& name, const CViewWindow& window);
    // Null when the name is not stored.
    const CViewWindow* Find(const CString& name) const;
    int GetCount() const { return static_cast<int>(m_views.size()); }
    void RemoveAll() { m_views.clear(); }

    void Write(CArchive& ar) const;
    // Adds the stored views to those held, all or none: false after the
    // newer-version message, CArchiveException on damage.
    bool Read(CArchive& ar);

private:
    std::map<std::string, CViewWindow> m_views;
};
