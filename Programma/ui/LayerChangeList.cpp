/*
 * Stores the latest value per column, file and layer in a map under one joined text key, which
 * Record and Find both build through Key.
 */
#include "ui/LayerChangeList.h"

// Column 6, file "a" and layer "b" give "00000006a|b".
CString CLayerChangeList::Key(const CString& layerName, const CString& fileName, int column)
{
    // A separator no file name holds keeps "ab" + "c" apart from "a" + "bc".
    return CString::Formatted("%8.8i", column) + fileName + "|" + layerName;
}

void CLayerChangeList::Record(const CString& layerName, const CString& fileName, int column, int value)
{
    m_changes[Key(layerName, fileName, column)] = Change{layerName, fileName, column, value};
}

// The pointer leads into the map and holds until RemoveAll.
const CLayerChangeList::Change* CLayerChangeList::Find(const CString& layerName, const CString& fileName,
                                                        int column) const
{
    const auto found = m_changes.find(Key(layerName, fileName, column));
    return found == m_changes.end() ? nullptr : &found->second;
}
