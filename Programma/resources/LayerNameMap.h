#pragma once

#include "platform/CString.h"

#include <map>
#include <vector>

class CLineTypeTable;
class CTLXLayer;
class CTLXLayers;

// The layers of drawings shown without being owned (external references,
// multi-file drawings), one key per file and layer name: every loaded copy
// of a file answers to the same key. The layers are not owned.
class CLayerNameMap {
public:
    // file + "|" + the part of the layer name after its last "|".
    static CString MakeKey(const CString& file, const CString& layerName);

    // Every named layer of the table, under file; its file text becomes
    // file and, with a line type table, its line type caption that table's.
    void RegisterLayers(const CString& file, CTLXLayers& layers, const CLineTypeTable* lineTypes);

    // On, Snap or Print of every registered copy; snap on also turns it on.
    // A key not registered changes nothing.
    void SetOn(const CString& file, const CString& layerName, int value);
    void SetSnap(const CString& file, const CString& layerName, int value);
    void SetPrint(const CString& file, const CString& layerName, int value);

    // One display copy per key into target, locked and not for adding or
    // selecting, ordered by key (sortMode 0) or by the first layer's id
    // (sortMode 1); with a type word the copy is named type|title|layer.
    void CollectLayers(const CString& typeWord, CTLXLayers& target, int sortMode) const;

    void RemoveAll() { m_layers.clear(); }
    int GetCount() const { return int(m_layers.size()); }
    // Null when the key is not registered.
    const std::vector<CTLXLayer*>* Find(const CString& key) const;

private:
    template <typename Change>
    void ForEach(const CString& file, const CString& layerName, Change change);

    std::map<CString, std::vector<CTLXLayer*>> m_layers;
};
