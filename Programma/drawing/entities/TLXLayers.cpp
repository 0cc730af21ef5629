/*
 * Keeps a layer table as an array beside a map from upper-cased name to array index, so names
 * differing only in case are one layer. Lookup by name uses the map and lookup by id a binary
 * search, which needs ids ascending in table order. Deleting a layer empties its name but leaves
 * its slot, so the indexes of the others do not shift. Reading fills a separate table and moves it
 * in once every record is accepted; merging changes the table in place and reads a backup back if
 * the user declines.
 */
#include "drawing/entities/TLXLayers.h"

#include "drawing/entities/LineTypeTable.h"
#include "drawing/styles/ResourceFile.h"
#include "drawing/styles/ResourceFolder.h"
#include "drawing/styles/StoredText.h"

#include "core/InvalidFormatVersion.h"
#include "platform/Archive.h"
#include "platform/MemFile.h"
#include "platform/Reporter.h"
#include "platform/StoredPath.h"
#include "platform/StringTable.h"

#include <cstring>
#include <limits>
#include <mutex>

namespace {

constexpr const char* kTableVersion = "v1.00";
constexpr const char* kRecordVersion = "v1.01";

// Ids ascend in table order, so past the largest there is none to give.
bool NextIdAfter(int32_t last, int32_t& id)
{
    if (last == std::numeric_limits<int32_t>::max())
        return false;
    id = last + 1;
    return true;
}
// Record version, name and note texts (4 bytes each at least), six flags,
// colour, line type, weight and id.
constexpr uint64_t kLayerRecordMinBytes = 3 * 4 + 6 * 4 + 4 + 2 + 2 + 4;

constexpr StringRow kLayerRows[] = {
    {IDS_LAYERS_MERGE_CONFIRM,
     "Layers loading:\n- %i new Layers added\n- %i existing Layers updated\n\nDo you confirm this action?"},
};

void RegisterLayerStrings()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterDefaultStrings(kLayerRows, std::size(kLayerRows));
    });
}

// A loaded layer's values into a record of the table, which keeps its id
// (ids ascend in table order and find records) and its entity count.
void TakeLoadedLayer(CTLXLayer& record, const CTLXLayer& loaded)
{
    const int32_t id = record.m_id;
    const int32_t useCount = record.m_useCount;
    record = loaded;
    record.m_id = id;
    record.m_useCount = useCount;
}

// Byte-wise, as the stored version texts are compared.
bool IsNewer(const CString& version, const char* known)
{
    // "v1.02" counts as newer than "v1.01", but the order holds only while the numbers keep their
    // width: "v1.10" sorts before "v1.9". An empty text is never newer.
    return std::strcmp(version.c_str(), known) > 0;
}

bool ReadVersion(CArchive& ar, const char* known)
{
    const CString version = ReadStoredText(ar);
    if (!IsNewer(version, known))
        return true;
    ReportInvalidFormatVersion(*ar.GetFile());
    return false;
}

// The order and widths of the fields must match ReadRecord, and a change to the fields also
// touches kLayerRecordMinBytes and the record version.
void WriteRecord(CArchive& ar, const CTLXLayer& layer)
{
    WriteStoredText(ar, kRecordVersion);
    WriteStoredText(ar, layer.m_name);
    ar << layer.m_on << layer.m_add << layer.m_lock << layer.m_select << layer.m_snap
       << layer.m_print << layer.m_color << layer.m_lineType << layer.m_lineWeight << layer.m_id;
    WriteStoredText(ar, layer.m_note);
    WriteStoredText(ar, layer.m_lineTypeName);
}

bool ReadRecord(CArchive& ar, CTLXLayer& layer)
{
    const CString version = ReadStoredText(ar);
    if (IsNewer(version, kRecordVersion)) {
        ReportInvalidFormatVersion(*ar.GetFile());
        return false;
    }
    layer.m_name = ReadStoredText(ar);
    ar >> layer.m_on >> layer.m_add >> layer.m_lock >> layer.m_select >> layer.m_snap >>
        layer.m_print >> layer.m_color >> layer.m_lineType >> layer.m_lineWeight >> layer.m_id;
    layer.m_note = ReadStoredText(ar);
    // A "v1.00" record ends with the note; reading a line type name there would eat into the next
    // record.
    if (IsNewer(version, "v1.00"))
        layer.m_lineTypeName = ReadStoredText(ar);
    return true;
}

} // namespace

CTLXLayers::CTLXLayers()
{
    AddLayer(CTLXLayer("0"));
}

std::string CTLXLayers::NameKey(const char* name)
{
    CString key(name);
    key.MakeUpper();
    return key.str();
}

// A negative index gives the shared default record, so writing through the result changes
// m_default. One past the end gives layer 0, created first if the table is empty; the const
// overload cannot create it and falls back to m_default.
CTLXLayer& CTLXLayers::GetLayer(int index)
{
    if (index < 0)
        return m_default;
    if (index >= GetCount()) {
        if (m_layers.IsEmpty())
            AddLayer(CTLXLayer("0"));
        return *m_layers.GetAt(0);
    }
    return *m_layers.GetAt(index);
}

const CTLXLayer& CTLXLayers::GetLayer(int index) const
{
    if (index < 0 || m_layers.IsEmpty())
        return m_default;
    return *m_layers.GetAt(index < GetCount() ? index : 0);
}

int CTLXLayers::FindIndexByName(const char* name, bool& found) const
{
    const auto it = m_nameIndex.find(NameKey(name));
    found = it != m_nameIndex.end();
    return found ? it->second : -1;
}

CTLXLayer* CTLXLayers::FindLayerByName(const char* name) const
{
    bool found = false;
    return GetItem(FindIndexByName(name, found));
}

int CTLXLayers::IndexOfId(int32_t id) const
{
    // With ids 1, 2, 4 a search for 3 looks at 2, then at 4, and ends with -1. Deleted layers keep
    // their id and are still found.
    int lo = 0;
    int hi = GetCount() - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        const int32_t midId = m_layers.GetAt(mid)->m_id;
        if (midId == id)
            return mid;
        if (id < midId)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return -1;
}

int CTLXLayers::IsLayerDefined(int index) const
{
    const CTLXLayer* layer = GetItem(index);
    return layer && !layer->m_name.IsEmpty() ? 1 : 0;
}

const char* CTLXLayers::SetCurrent(int index)
{
    const CTLXLayer* layer = GetItem(index);
    if (!layer)
        return nullptr;
    // A deleted layer cannot become current: its empty name is returned and m_current stays, while
    // a null result means there is no such index.
    if (!layer->m_name.IsEmpty())
        m_current = index;
    return layer->m_name.c_str();
}

CTLXLayer* CTLXLayers::GetLastLayer() const
{
    return GetItem(GetCount() - 1);
}

int32_t CTLXLayers::GetLastId() const
{
    const CTLXLayer* last = GetLastLayer();
    // 0 for an empty table makes 1 the first id given out.
    return last ? last->m_id : 0;
}

int CTLXLayers::Append(std::unique_ptr<CTLXLayer> layer)
{
    // The key and the name test are taken before the move, which leaves layer null. Duplicates are
    // not checked here: a name already mapped would be pointed at the new index, so callers look
    // first.
    const std::string key = NameKey(layer->m_name);
    const bool named = !layer->m_name.IsEmpty();
    const int index = m_layers.Add(std::move(layer));
    if (named)
        m_nameIndex[key] = index;
    return index;
}

int CTLXLayers::AddLayer(const CTLXLayer& layer, bool keepId)
{
    bool found = false;
    if (!layer.m_name.IsEmpty())
        FindIndexByName(layer.m_name, found);
    if (found)
        return -1;
    auto copy = std::make_unique<CTLXLayer>(layer);
    // With keepId the caller answers for the ascending ids that IndexOfId needs. Without it,
    // running out of ids refuses the layer.
    if (!keepId && !NextIdAfter(GetLastId(), copy->m_id))
        return -1;
    return Append(std::move(copy));
}

// The layer is moved from only on success; after -1 the caller still owns it.
int CTLXLayers::AdoptLayer(std::unique_ptr<CTLXLayer>& layer)
{
    if (!layer)
        return -1;
    if (!layer->m_name.IsEmpty()) {
        bool found = false;
        FindIndexByName(layer->m_name, found);
        if (found || !NextIdAfter(GetLastId(), layer->m_id))
            return -1;
    }
    return Append(std::move(layer));
}

void CTLXLayers::DeleteLayer(int index)
{
    CTLXLayer* layer = GetItem(index);
    if (!layer || index == m_current)
        return;
    // The map entry goes first, since its key is made from the name about to be emptied.
    m_nameIndex.erase(NameKey(layer->m_name));
    layer->m_name.Empty();
}

void CTLXLayers::RemoveAll()
{
    m_layers.RemoveAll();
    m_nameIndex.clear();
}

void CTLXLayers::CopyFrom(const CTLXLayers& other)
{
    if (&other == this)
        return;
    RemoveAll();
    for (int i = 0; i < other.GetCount(); ++i)
        AddLayer(*other.m_layers.GetAt(i));
}

void CTLXLayers::RebuildNameMap()
{
    m_nameIndex.clear();
    for (int i = 0; i < GetCount(); ++i) {
        const CString& name = m_layers.GetAt(i)->m_name;
        if (!name.IsEmpty())
            m_nameIndex[NameKey(name)] = i;
    }
}

// With "Walls" and "Walls_1" taken, a further "Walls" becomes "Walls_2": each try starts again
// from the base name. An unnamed layer is never in the map and stays unnamed.
void CTLXLayers::MakeNameUnique(CTLXLayer& layer) const
{
    const CString base = layer.m_name;
    bool found = false;
    // Each try takes a name the table may hold, so count + 1 tries always end it.
    for (int suffix = 1; suffix <= GetCount() + 1; ++suffix) {
        FindIndexByName(layer.m_name, found);
        if (!found)
            return;
        layer.m_name = CString::Formatted("%s_%i", base.c_str(), suffix);
    }
}

// The merge is carried out before the question is put, because the numbers of added and updated
// layers come from doing it.
bool CTLXLayers::MergeFromFile(const CTLXLayers& other, const CLineTypeTable& lineTypes)
{
    RebuildNameMap();
    CMemFile backup;
    Write(backup);
    int added = 0;
    int updated = 0;
    for (int i = 0; i < other.GetCount(); ++i) {
        const CTLXLayer& source = *other.m_layers.GetAt(i);
        bool found = false;
        const int existing = source.m_name.IsEmpty() ? -1 : FindIndexByName(source.m_name, found);
        if (found) {
            TakeLoadedLayer(*m_layers.GetAt(existing), source);
            ++updated;
            continue;
        }
        // A deleted layer at the same index is reused, so the loaded layer keeps its position;
        // otherwise it goes to the end.
        CTLXLayer* slot = GetItem(i);
        if (slot && slot->m_name.IsEmpty()) {
            TakeLoadedLayer(*slot, source);
            if (!source.m_name.IsEmpty())
                m_nameIndex[NameKey(source.m_name)] = i;
        } else if (AddLayer(source) < 0) {
            continue;
        }
        ++added;
    }
    RegisterLayerStrings();
    const CString question =
        CString::Formatted(LoadResString(IDS_LAYERS_MERGE_CONFIRM).c_str(), added, updated);
    const bool keep = AfxMessageBox(question, MessageKind::Question) == Answer::Yes;
    if (keep) {
        RelinkLineTypes(lineTypes);
    } else {
        backup.SeekToBegin();
        Read(backup);
    }
    RebuildNameMap();
    return keep;
}

// The name outranks the number: type 5 whose name is found at 2 becomes 2, and an unknown name
// becomes -3, solid. Without a name, type 5 in a table of four also becomes -3. Negative types are
// not looked up and stay.
void CTLXLayers::RelinkLineTypes(const CLineTypeTable& lineTypes)
{
    for (int i = 0; i < GetCount(); ++i) {
        CTLXLayer& layer = *m_layers.GetAt(i);
        if (layer.m_lineType >= 0) {
            if (!layer.m_lineTypeName.IsEmpty()) {
                const int index = lineTypes.Lookup(layer.m_lineTypeName);
                layer.m_lineType = static_cast<int16_t>(index >= 0 ? index : -3);
            } else if (layer.m_lineType >= lineTypes.GetSize()) {
                layer.m_lineType = -3;
            }
        }
        layer.m_lineTypeName = GetLineTypeCaption(lineTypes, layer.m_lineType);
    }
}

void CTLXLayers::Write(CArchive& ar) const
{
    WriteStoredText(ar, kTableVersion);
    ar << m_current << static_cast<int32_t>(GetCount());
    for (int i = 0; i < GetCount(); ++i)
        WriteRecord(ar, *m_layers.GetAt(i));
}

int CTLXLayers::Write(CFile& file) const
{
    CArchive ar(file, CArchive::store);
    Write(ar);
    ar.Flush();
    return 1;
}

bool CTLXLayers::Read(CArchive& ar)
{
    if (!ReadVersion(ar, kTableVersion))
        return false;
    int32_t current = 0;
    ar >> current;
    // The least a record takes is 12 + 24 + 4 + 2 + 2 + 4 = 48 bytes; the line type name is left
    // out because "v1.00" records have none.
    const uint32_t count = ar.ReadCount(kLayerRecordMinBytes);
    CTLXLayers read;
    // The constructor has put in layer "0"; left there, a stored "0" would be renamed "0_1" below.
    read.RemoveAll();
    for (uint32_t i = 0; i < count; ++i) {
        auto layer = std::make_unique<CTLXLayer>();
        // A refused record's length is unknown, so nothing after it can be found.
        if (!ReadRecord(ar, *layer))
            return false;
        read.MakeNameUnique(*layer);
        if (read.AdoptLayer(layer) < 0)
            throw CArchiveException(CArchiveException::badIndex, ar.GetFile()->GetFilePath());
    }
    // Reached only when all records were read, so a refused version or an exception leaves the
    // present table as it was.
    m_layers = std::move(read.m_layers);
    m_nameIndex = std::move(read.m_nameIndex);
    m_current = current;
    return true;
}

bool CTLXLayers::Read(CFile& file)
{
    return ReadGuarded(file, [&](CArchive& ar) { return Read(ar); });
}

int CTLXLayers::SaveToFile(const char* path) const
{
    return SaveResourceFile(path, [&](CArchive& ar) { Write(ar); }) ? 1 : 0;
}

int CTLXLayers::LoadFromFile(const char* path)
{
    return LoadResourceFile(path, [&](CFile& file) { return Read(file); }) ? 1 : 0;
}

std::optional<std::string> LayerFilePath(const std::string& folder, const CString& layerName)
{
    // A stored name may carry separators or a drive; only plain names stay inside.
    if (!IsPlainResourceName(layerName) || layerName.Find(':') >= 0)
        return std::nullopt;
    // The name passed by itself; the joined path is then tested as a whole. "Walls" gives
    // Walls.lay in the folder, while "C:Walls" was already refused for its colon.
    const std::string path = JoinPath(folder, (layerName + ".lay").str());
    if (!IsInsideFolder(path, folder))
        return std::nullopt;
    return path;
}
