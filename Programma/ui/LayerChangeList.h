#pragma once

#include "platform/CString.h"

#include <map>

// What the layer manager keeps of the On, Snap and Print changes made to
// layers that belong to an external-reference or multi-file drawing: one
// entry per state, file and layer (key "%8.8i%s": the state's column, then
// the file and layer names), the latest value kept.
class CLayerChangeList {
public:
    struct Change {
        CString layerName;
        CString fileName;
        int column = 0;
        int value = 0;
    };

    void Record(const CString& layerName, const CString& fileName, int column, int value);
    // Null when the state of that layer was not changed.
    const Change* Find(const CString& layerName, const CString& fileName, int column) const;
    int GetCount() const { return int(m_changes.size()); }
    const std::map<CString, Change>& GetChanges() const { return m_changes; }
    void RemoveAll() { m_changes.clear(); }

private:
    static CString Key(const CString& layerName, const CString& fileName, int column);

    std::map<CString, Change> m_changes;
};
