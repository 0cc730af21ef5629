#pragma once

#include "drawing/entities/TLXLayer.h"

#include "core/PtrArray.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

class CArchive;
class CFile;
class CLineTypeTable;

// The layer table of an entity collection, in creation order. Indices held
// by entities stay valid for the table's life: deleted layers keep their
// slot with an empty name. Ids ascend in array order.
class CTLXLayers
{
public:
    // One layer named "0" with id 1, current.
    CTLXLayers();
    virtual ~CTLXLayers() = default;
    CTLXLayers(const CTLXLayers&) = delete;
    CTLXLayers& operator=(const CTLXLayers&) = delete;

    int GetCount() const { return m_layers.GetSize(); }
    // A negative index gives the embedded default record; an index at or past
    // the end gives the first layer (a layer "0" is added to an empty table).
    CTLXLayer& GetLayer(int index);
    // The same for reading: an empty table gives the default record.
    const CTLXLayer& GetLayer(int index) const;
    // Null outside 0 .. count - 1.
    CTLXLayer* GetItem(int index) const { return m_layers.GetItem(index); }

    // Index of the layer of that name (case-insensitive), found set; -1 and
    // found cleared when absent.
    int FindIndexByName(const char* name, bool& found) const;
    CTLXLayer* FindLayerByName(const char* name) const;
    // Binary search by id; -1 when absent.
    int IndexOfId(int32_t id) const;
    CTLXLayer* GetLayerById(int32_t id) const { return GetItem(IndexOfId(id)); }
    // 1 when the index is in range and the layer has a name.
    int IsLayerDefined(int index) const;

    int GetCurrentIndex() const { return m_current; }
    // Null when the current index is outside the table.
    CTLXLayer* GetCurrentLayer() const { return m_layers.GetItem(m_current); }
    // Null (nothing changed) for an index out of range; otherwise the
    // layer's name, the index becoming current only when the name is set.
    const char* SetCurrent(int index);
    CTLXLayer* GetLastLayer() const;
    // The last record's id, 0 for an empty table.
    int32_t GetLastId() const;

    // Appends a copy (id = last id + 1 unless keepId); -1 when a layer of that
    // name exists (that one unchanged) or the last id is the largest there is.
    // A copy without name is not indexed.
    int AddLayer(const CTLXLayer& layer, bool keepId = false);
    // The same for a record handed over: a named one always gets a new id.
    // -1 when the name exists or no id is left; ownership then stays with the caller.
    int AdoptLayer(std::unique_ptr<CTLXLayer>& layer);
    // Empties the name of a layer other than the current one (its slot stays);
    // the current or an invalid index only beeps.
    void DeleteLayer(int index);
    // Deletes every record; the current index stays.
    void RemoveAll();
    // Copies of the other table's records in order, deleted ones included,
    // each with a new id.
    void CopyFrom(const CTLXLayers& other);
    void RebuildNameMap();
    // name, then name_1, name_2 ... until no layer has it.
    void MakeNameUnique(CTLXLayer& layer) const;

    // Takes a loaded table's layers: same name updates, a deleted slot of the
    // same index is filled (both keeping their ids), others are appended. The user confirms with
    // message 63294; No puts the table back as it was. Yes re-links the line
    // types against lineTypes. Returns whether the merge was kept.
    bool MergeFromFile(const CTLXLayers& other, const CLineTypeTable& lineTypes);
    // Line-type indices follow the stored line-type names; the names become
    // the table's captions.
    void RelinkLineTypes(const CLineTypeTable& lineTypes);

    // Stream form ("v1.00", current index, count, the records); the ".lay"
    // file holds exactly these bytes.
    void Write(CArchive& ar) const;
    int Write(CFile& file) const;
    // For enclosing streams: false after a version message (table or record),
    // CArchiveException on damage; the table changes only on success.
    bool Read(CArchive& ar);
    // Whole streams: damaged data is reported; the table then stays as it was.
    bool Read(CFile& file);
    // The ".lay" file; file errors are reported and give 0.
    int SaveToFile(const char* path) const;
    int LoadFromFile(const char* path);

private:
    static std::string NameKey(const char* name);
    int Append(std::unique_ptr<CTLXLayer> layer);

    CPtrArrayEx<CTLXLayer> m_layers;
    std::map<std::string, int> m_nameIndex;  // upper-cased name -> index
    int32_t m_current = 0;
    CTLXLayer m_default;
};

// The ".lay" file of a layer named by stored data inside folder: null when
// the name would leave the folder (separators, "..", drive letters).
std::optional<std::string> LayerFilePath(const std::string& folder, const CString& layerName);

constexpr unsigned IDS_LAYERS_MERGE_CONFIRM = 63294;
