/*
 * Keeps a drawing in memory: four typed tables, the blocks, and entities packed one after another
 * in byte areas, one for the main list and one per block. Records refer to each other by handles
 * drawn from one rising counter, and functions that return a handle give 0 for failure. The arrays
 * of polylines, leaders and splines are copied into a shared area that the packed records point
 * into. Walks go by cursors held in the store, and DxfLock lets a caller keep them steady over
 * several calls. Additions only append, so a savepoint is a set of counts and offsets that
 * DxfStoreRollback cuts back to.
 */
#include "drawing/formats/DxfStore.h"

#include "drawing/formats/DxfByteArea.h"
#include "drawing/formats/DxfNames.h"

#include "core/RecursiveMutex.h"

#include <cstddef>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kLastHandleOfNewStore = 15;
constexpr uint32_t kEntitiesAreaStart = 65536;
constexpr uint32_t kBlockAreaStart = 16384;
constexpr uint32_t kArraysAreaStart = 65536;
// Arrays start on this boundary, so their elements are aligned.
constexpr uint32_t kArrayAlignment = 16;

// Records back to back: each a header followed by its kind's data.
struct EntityList {
    explicit EntityList(uint32_t firstChunk) : area(firstChunk) {}
    DxfByteArea area;
    // Offset of the newest record, which the next one stores as its previousRecord.
    uint32_t lastRecord = 0;
    // Offset of the record that DXF_NEXT will read, not of the one last returned; equal to Used()
    // at the end.
    uint32_t cursor = 0;
    uint32_t count = 0;

    uint32_t Used() const { return area.End(); }
    DxfEntityListInfo Info() const { return {area.Capacity(), Used(), lastRecord, cursor, count}; }
};

struct Block {
    DxfBlockRecord record;
    EntityList list{kBlockAreaStart};
};

template <typename Record>
struct Table {
    explicit Table(int limit) : capacity(limit) {}
    std::vector<Record> records;
    // Index of the record a walk last returned; searches by name or handle leave it alone.
    int cursor = 0;
    int capacity;
};

}  // namespace

struct DxfStore {
    // Recursive, because public functions call one another while holding it and callers may hold
    // it through DxfLock.
    CRecursiveMutex mutex;
    double lineTypeScale = 0.0;
    double dimArrowSize = 0.0;
    Table<DxfLayerRecord> layers{kDxfMaxLayers};
    Table<DxfLineTypeRecord> lineTypes{kDxfMaxLineTypes};
    Table<DxfTextStyleRecord> textStyles{kDxfMaxTextStyles};
    Table<DxfDimStyleRecord> dimStyles{kDxfMaxDimStyles};
    EntityList entities{kEntitiesAreaStart};
    std::vector<Block> blocks;
    int blockCursor = 0;
    uint32_t lastHandle = kLastHandleOfNewStore;
    uint32_t dimBlockCounter = 0;
    int32_t valid = 1;
    // Entity records hold plain pointers into this area, so a stretch of it may be cut off only
    // together with the records that point there.
    DxfByteArea arrays{kArraysAreaStart};
};

namespace {

using Guard = std::lock_guard<CRecursiveMutex>;

// Calls f with the typed table of a type code; false for an unknown code.
template <typename F>
bool WithTable(DxfStore& store, int type, F&& f)
{
    switch (type) {
    case DXF_TABLE_LAYER:
        f(store.layers);
        return true;
    case DXF_TABLE_LTYPE:
        f(store.lineTypes);
        return true;
    case DXF_TABLE_STYLE:
        f(store.textStyles);
        return true;
    case DXF_TABLE_DIMSTYLE:
        f(store.dimStyles);
        return true;
    default:
        return false;
    }
}

template <typename Record>
void CopyOut(const Record& source, DxfTableRecord& target)
{
    // Relies on the record types being plain bytes that lie at the start of DxfTableRecord; bytes
    // past sizeof(Record) keep what they held.
    std::memcpy(&target, &source, sizeof(Record));
}

template <typename Record>
int IndexByName(const Table<Record>& table, const char* name)
{
    for (size_t i = 0; i < table.records.size(); ++i)
        if (DxfSameName(table.records[i].name, name))
            return static_cast<int>(i);
    return -1;
}

template <typename Record>
int IndexByHandle(const Table<Record>& table, uint32_t handle)
{
    for (size_t i = 0; i < table.records.size(); ++i)
        if (table.records[i].handle == handle)
            return static_cast<int>(i);
    return -1;
}

// The index a walk mode moves the cursor to, or -1.
int WalkTo(int& cursor, int count, int mode)
{
    if (count == 0)
        return -1;
    switch (mode) {
    case DXF_FIRST:
        return cursor = 0;
    case DXF_LAST:
        return cursor = count - 1;
    // A step past either end gives -1 and leaves the cursor where it is: with 3 records and the
    // cursor at 2, DXF_NEXT fails, and a DXF_PREVIOUS after it gives 1.
    case DXF_NEXT:
        return cursor < count - 1 ? ++cursor : -1;
    case DXF_PREVIOUS:
        return cursor > 0 ? --cursor : -1;
    default:
        return -1;
    }
}

template <typename Record>
uint32_t FindIn(Table<Record>& table, int mode, DxfTableRecord& record)
{
    const int count = static_cast<int>(table.records.size());
    int index = -1;
    // The record carries the key in its head and is overwritten only after a match, so a failed
    // search leaves the key in place for trying another table.
    if (mode == DXF_BY_NAME)
        index = IndexByName(table, record.head.name);
    else if (mode == DXF_BY_HANDLE)
        index = IndexByHandle(table, record.head.handle);
    else
        index = WalkTo(table.cursor, count, mode);
    if (index < 0)
        return 0;
    CopyOut(table.records[index], record);
    return table.records[index].handle;
}

bool ReferencesExist(DxfStore& store, int type, const DxfTableRecord& record)
{
    // Line types must be added before the layers that use them, and text styles before the
    // dimension styles; handle 0 counts as missing too.
    if (type == DXF_TABLE_LAYER)
        return IndexByHandle(store.lineTypes, record.layer.lineType) >= 0;
    if (type == DXF_TABLE_DIMSTYLE)
        return IndexByHandle(store.textStyles, record.dimStyle.textStyle) >= 0;
    return true;
}

template <typename Record>
uint32_t AddTo(DxfStore& store, Table<Record>& table, const DxfTableRecord& record)
{
    if (static_cast<int>(table.records.size()) >= table.capacity ||
        IndexByName(table, record.head.name) >= 0)
        return 0;
    Record added;
    std::memcpy(&added, &record, sizeof(Record));
    // The counter itself moves only after the record is in the table, so a refused or failed
    // addition uses up no handle.
    added.handle = store.lastHandle + 1;
    table.records.push_back(added);
    return ++store.lastHandle;
}

int BlockIndexByName(const DxfStore& store, const char* name)
{
    for (size_t i = 0; i < store.blocks.size(); ++i)
        if (DxfSameName(store.blocks[i].record.name, name))
            return static_cast<int>(i);
    return -1;
}

int BlockIndexByHandle(const DxfStore& store, uint32_t handle)
{
    for (size_t i = 0; i < store.blocks.size(); ++i)
        if (store.blocks[i].record.handle == handle)
            return static_cast<int>(i);
    return -1;
}

DxfBlockRecord BlockOut(const Block& block)
{
    DxfBlockRecord out = block.record;
    // The list figures are taken from the live list at each read; the copy inside the stored
    // record is kept zero.
    out.entities = block.list.Info();
    return out;
}

uint32_t AddBlockLocked(DxfStore& store, const DxfBlockRecord& record)
{
    if (static_cast<int>(store.blocks.size()) >= kDxfMaxBlocks ||
        BlockIndexByName(store, record.name) >= 0)
        return 0;
    try {
        Block block;
        block.record = record;
        block.record.handle = store.lastHandle + 1;
        block.record.entities = {};
        store.blocks.push_back(std::move(block));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return ++store.lastHandle;
}

EntityList* ListOf(DxfStore& store, uint32_t block)
{
    // Handle 0 stands for the main entity list. The result for a block points into the block
    // vector and may go stale when a block is added.
    if (block == 0)
        return &store.entities;
    const int index = BlockIndexByHandle(store, block);
    return index < 0 ? nullptr : &store.blocks[index].list;
}

// Bytes of a kind's data record as kept: a text or a block name ends its
// record, so only its used part is kept. 0 for a kind the store does not keep.
size_t DataLength(uint16_t kind, const DxfEntityData& data)
{
    // The text "AB" is kept as 2 characters and its ending zero. The cap of one less than the
    // field size keeps the length within the field when no zero is found.
    if (kind == DXF_TEXT || kind == DXF_MTEXT)
        return offsetof(DxfTextRecord, text) + strnlen(data.text.text, kDxfTextSize - 1) + 1;
    if (kind == DXF_INSERT)
        return offsetof(DxfInsertRecord, blockName) + strnlen(data.insert.blockName, kDxfNameSize - 1) + 1;
    return DxfRecordSize(kind);
}

// A store-owned copy of count elements; null for none or when the room
// cannot be had (or the copy would pass the area's 4 GB).
template <typename T>
T* CopyArray(DxfStore& store, const T* source, uint32_t count)
{
    const uint64_t bytes = uint64_t{sizeof(T)} * count;
    // The product is made in 64 bits so that it cannot wrap, and the margin of one alignment step
    // leaves room for the rounding below: 5 doubles are 40 bytes, rounded up to 48.
    if (!source || count == 0 || bytes > std::numeric_limits<uint32_t>::max() - kArrayAlignment)
        return nullptr;
    const uint32_t rounded = static_cast<uint32_t>((bytes + kArrayAlignment - 1) / kArrayAlignment * kArrayAlignment);
    uint32_t offset = 0;
    uint8_t* room = store.arrays.Append(rounded, offset);
    if (!room)
        return nullptr;
    T* copy = reinterpret_cast<T*>(room);
    std::memcpy(copy, source, static_cast<size_t>(bytes));
    return copy;
}

// Points the array at a store-owned copy; false when a copy was needed and
// could not be made.
template <typename T>
bool Own(DxfStore& store, T*& array, uint32_t& count)
{
    if (!array || count == 0) {
        array = nullptr;
        count = 0;
        return true;
    }
    array = CopyArray(store, array, count);
    return array != nullptr;
}

bool CopyArrays(DxfStore& store, uint16_t kind, DxfEntityData& data)
{
    if (kind == DXF_POLYLINE)
        return Own(store, data.polyline.vertices, data.polyline.count);
    if (kind == DXF_LEADER)
        return Own(store, data.leader.vertices, data.leader.count);
    if (kind == DXF_SPLINE) {
        DxfSplineRecord& s = data.spline;
        // Stops at the first copy that fails; the copies already made stay in the area until
        // DxfAddEntity cuts it back.
        return Own(store, s.controlPoints, s.controlCount) && Own(store, s.fitPoints, s.fitCount) &&
               Own(store, s.knots, s.knotCount) && Own(store, s.weights, s.weightCount);
    }
    return true;
}

// A dimension without block whose style exists gets an empty "*D" block.
void AddDimensionBlock(DxfStore& store, const DxfEntityHeader& header, DxfDimensionRecord& dim)
{
    if (dim.block != 0 || IndexByHandle(store.dimStyles, dim.dimStyle) < 0)
        return;
    DxfBlockRecord block{};
    // With the counter at 4 the block is named "*D5". If it cannot be added, as when that name is
    // taken, the counter and dim.block stay as they were and the dimension goes in without a
    // block.
    const std::string name = "*D" + std::to_string(store.dimBlockCounter + 1);
    DxfCopyName(block.name, name.c_str());
    block.flags = 1;
    block.layer = header.layer;
    if (const uint32_t handle = AddBlockLocked(store, block)) {
        ++store.dimBlockCounter;
        dim.block = handle;
    }
}

bool Append(EntityList& list, DxfEntityHeader& header, const DxfEntityData& data, size_t dataLength)
{
    const uint32_t length = static_cast<uint32_t>(sizeof(DxfEntityHeader) + dataLength);
    uint32_t offset = 0;
    uint8_t* at = list.area.Append(length, offset);
    if (!at)
        return false;
    // The first record lies at offset 0, so previousRecord is 0 in both the first and the second
    // record and cannot by itself mark the start of the list.
    header.previousRecord = list.lastRecord;
    // The end also serves as the record's length: ReadAt subtracts the offset and the header size
    // from it to know how much data to copy.
    header.end = offset + length;
    std::memcpy(at, &header, sizeof header);
    std::memcpy(at + sizeof header, &data, dataLength);
    list.lastRecord = offset;
    ++list.count;
    return true;
}

// Copies the record at offset; the offset of the record after it.
[[gnu::always_inline]] inline uint32_t ReadAt(const EntityList& list, uint32_t offset, DxfEntityHeader& header, DxfEntityData& data)
{
    const uint8_t* at = list.area.At(offset);
    std::memcpy(&header, at, sizeof header);
    const size_t dataLength = header.end - offset - sizeof header;
    // Only the stored bytes are copied. After a short text the rest of data keeps its former
    // contents, so nothing should be read past the ending zero.
    std::memcpy(&data, at + sizeof header, dataLength);
    return list.area.Next(header.end);
}

uint32_t FindInList(EntityList& list, DxfEntityHeader& header, DxfEntityData& data, int mode)
{
    if (list.count == 0)
        return 0;
    switch (mode) {
    case DXF_FIRST:
        list.cursor = ReadAt(list, 0, header, data);
        return header.handle;
    case DXF_NEXT:
        // A list not yet walked has its cursor at 0, so DXF_NEXT then returns the first record.
        if (list.cursor >= list.Used())
            return 0;
        list.cursor = ReadAt(list, list.cursor, header, data);
        return header.handle;
    case DXF_LAST:
        // The cursor goes to the end, so a DXF_NEXT after this finds nothing; entity lists have no
        // walk backwards.
        ReadAt(list, list.lastRecord, header, data);
        list.cursor = list.Used();
        return header.handle;
    case DXF_BY_HANDLE: {
        // Saved first, as ReadAt overwrites the header with each record it tries. After a match
        // DXF_NEXT goes on behind the record; without one, header and data are left holding the
        // last record read.
        const uint32_t wanted = header.handle;
        for (uint32_t at = 0; at < list.Used();) {
            at = ReadAt(list, at, header, data);
            if (header.handle == wanted) {
                list.cursor = at;
                return wanted;
            }
        }
        list.cursor = list.Used();
        return 0;
    }
    default:
        return 0;
    }
}

// The block handle field of a reference record in place, with its name.
uint32_t* ReferencedBlock(uint8_t* data, uint16_t kind, const char*& name)
{
    // Records of varying length follow each other, so the address returned may be unaligned: it
    // serves memcpy and must not be read through directly.
    if (kind == DXF_INSERT) {
        name = reinterpret_cast<const char*>(data + offsetof(DxfInsertRecord, blockName));
        return reinterpret_cast<uint32_t*>(data + offsetof(DxfInsertRecord, block));
    }
    if (kind == DXF_DIMENSION) {
        name = reinterpret_cast<const char*>(data + offsetof(DxfDimensionRecord, blockName));
        return reinterpret_cast<uint32_t*>(data + offsetof(DxfDimensionRecord, block));
    }
    return nullptr;
}

void ResolveBlockNames(DxfStore& store, EntityList& list)
{
    for (uint32_t at = 0; at < list.Used();) {
        uint8_t* record = list.area.At(at);
        DxfEntityHeader header;
        std::memcpy(&header, record, sizeof header);
        const char* name = nullptr;
        uint32_t* block = ReferencedBlock(record + sizeof header, header.kind, name);
        uint32_t handle = 0;
        if (block && (std::memcpy(&handle, block, sizeof handle), handle == kDxfNoBlock)) {
            const int index = BlockIndexByName(store, name);
            // With no such block, an insert keeps the mark, so a later call tries it again, while
            // a dimension gets 0, as having no block.
            handle = index >= 0 ? store.blocks[static_cast<size_t>(index)].record.handle
                                : header.kind == DXF_INSERT ? kDxfNoBlock : 0;
            std::memcpy(block, &handle, sizeof handle);
        }
        at = list.area.Next(header.end);
    }
}

void TruncateList(EntityList& list, uint32_t used, uint32_t last, uint32_t count)
{
    list.area.Truncate(used);
    list.lastRecord = last;
    list.count = count;
    if (list.cursor > used)
        list.cursor = used;
}

template <typename Record>
void TruncateTable(Table<Record>& table, int count)
{
    // The count must not be above the present size, as resize would then add blank records instead
    // of cutting. A cursor at 6 with 4 records left goes to 3.
    table.records.resize(static_cast<size_t>(count));
    if (table.cursor >= count)
        table.cursor = count > 0 ? count - 1 : 0;
}

}  // namespace

DxfStore* DxfStoreCreate()
{
    try {
        return std::make_unique<DxfStore>().release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

int DxfStoreDestroy(DxfStore* store)
{
    if (!store)
        return 0;
    store->valid = 0;
    // The mutex and the copied arrays go with the store, so no thread may hold the lock here, and
    // array pointers in entity data fetched earlier become invalid.
    delete store;
    return 1;
}

void DxfLock(DxfStore* store)
{
    // Needed around a walk of several calls, since the cursors are shared by all users of the
    // store; each lock takes its own unlock.
    if (store)
        store->mutex.lock();
}

void DxfUnlock(DxfStore* store)
{
    if (store)
        store->mutex.unlock();
}

double DxfGetLineTypeScale(const DxfStore* store) { return store ? store->lineTypeScale : 0.0; }
double DxfGetDimArrowSize(const DxfStore* store) { return store ? store->dimArrowSize : 0.0; }
uint32_t DxfGetDimBlockCounter(const DxfStore* store) { return store ? store->dimBlockCounter : 0; }
uint32_t DxfGetLastHandle(const DxfStore* store) { return store ? store->lastHandle : 0; }

void DxfSetLineTypeScale(DxfStore* store, double scale)
{
    if (store) {
        Guard guard(store->mutex);
        store->lineTypeScale = scale;
    }
}

void DxfSetDimArrowSize(DxfStore* store, double size)
{
    if (store) {
        Guard guard(store->mutex);
        store->dimArrowSize = size;
    }
}

void DxfRaiseDimBlockCounter(DxfStore* store, uint32_t number)
{
    if (store) {
        Guard guard(store->mutex);
        // The counter is only raised here. Given 7 while it stands at 3, the next block made for a
        // dimension is "*D8".
        if (number > store->dimBlockCounter)
            store->dimBlockCounter = number;
    }
}

int DxfGetTableCount(const DxfStore* store, int type)
{
    int count = 0;
    if (store)
        WithTable(const_cast<DxfStore&>(*store), type,
                  [&](auto& table) { count = static_cast<int>(table.records.size()); });
    return count;
}

int DxfGetBlockCount(const DxfStore* store)
{
    return store ? static_cast<int>(store->blocks.size()) : 0;
}

uint32_t DxfGetEntityCount(const DxfStore* store, uint32_t block)
{
    if (!store)
        return 0;
    Guard guard(const_cast<DxfStore*>(store)->mutex);
    const EntityList* list = ListOf(const_cast<DxfStore&>(*store), block);
    return list ? list->count : 0;
}

uint32_t DxfFindTableEntry(DxfStore* store, int type, int mode, DxfTableRecord& record,
                           int* typeFound)
{
    if (!store)
        return 0;
    Guard guard(store->mutex);
    const bool isSearch = mode == DXF_BY_NAME || mode == DXF_BY_HANDLE;
    if (type == 0 && isSearch) {
        // A type of 0 searches all four tables in this order, so a name that both a layer and a
        // text style carry gives the layer. The inner call locks again.
        for (const int each : {DXF_TABLE_DIMSTYLE, DXF_TABLE_LAYER, DXF_TABLE_LTYPE, DXF_TABLE_STYLE})
            if (const uint32_t handle = DxfFindTableEntry(store, each, mode, record, typeFound))
                return handle;
        return 0;
    }
    uint32_t handle = 0;
    WithTable(*store, type, [&](auto& table) { handle = FindIn(table, mode, record); });
    if (handle && typeFound)
        *typeFound = type;
    return handle;
}

uint32_t DxfAddTableEntry(DxfStore* store, int type, const DxfTableRecord& record)
{
    if (!store)
        return 0;
    Guard guard(store->mutex);
    if (!ReferencesExist(*store, type, record))
        return 0;
    uint32_t handle = 0;
    WithTable(*store, type, [&](auto& table) { handle = AddTo(*store, table, record); });
    return handle;
}

uint32_t DxfAddEntityLayer(DxfStore* store, const char* name)
{
    if (!store)
        return 0;
    Guard guard(store->mutex);
    auto& table = store->layers;
    if (static_cast<int>(table.records.size()) >= table.capacity || IndexByName(table, name) >= 0)
        return 0;
    // The line type stays 0, which ReferencesExist would refuse, so the layer is added here
    // directly and not through DxfAddTableEntry. DxfSaveFile writes such a layer with the
    // Continuous line type.
    DxfLayerRecord layer{};
    DxfCopyName(layer.name, name);
    layer.color = 7;
    layer.on = 1;
    layer.plot = 1;
    layer.handle = store->lastHandle + 1;
    table.records.push_back(layer);
    return ++store->lastHandle;
}

uint32_t DxfFindBlock(DxfStore* store, int mode, DxfBlockRecord& record)
{
    if (!store)
        return 0;
    Guard guard(store->mutex);
    int index = -1;
    if (mode == DXF_BY_NAME)
        index = BlockIndexByName(*store, record.name);
    else if (mode == DXF_BY_HANDLE)
        index = BlockIndexByHandle(*store, record.handle);
    else
        index = WalkTo(store->blockCursor, static_cast<int>(store->blocks.size()), mode);
    if (index < 0)
        return 0;
    // Searches move this cursor too, unlike those in the tables, so DXF_NEXT goes on from the
    // block found.
    store->blockCursor = index;
    record = BlockOut(store->blocks[index]);
    return record.handle;
}

int DxfBlockIndexByHandle(DxfStore* store, uint32_t handle)
{
    if (!store)
        return -1;
    Guard guard(store->mutex);
    return BlockIndexByHandle(*store, handle);
}

int DxfBlockIndexByName(DxfStore* store, const char* name)
{
    if (!store || !name)
        return -1;
    Guard guard(store->mutex);
    return BlockIndexByName(*store, name);
}

int DxfGetBlockCursor(DxfStore* store)
{
    return store ? store->blockCursor : 0;
}

void DxfSetBlockCursor(DxfStore* store, int cursor)
{
    if (store) {
        Guard guard(store->mutex);
        store->blockCursor = cursor;
    }
}

uint32_t DxfAddBlock(DxfStore* store, const DxfBlockRecord& record)
{
    if (!store)
        return 0;
    Guard guard(store->mutex);
    return AddBlockLocked(*store, record);
}

uint32_t DxfAddEntity(DxfStore* store, uint32_t block, DxfEntityHeader& header,
                      const DxfEntityData& data)
{
    if (!store || DxfRecordSize(header.kind) == 0)
        return 0;
    Guard guard(store->mutex);
    EntityList* list = ListOf(*store, block);
    if (!list)
        return 0;
    const size_t dataLength = DataLength(header.kind, data);
    const uint32_t arraysBefore = store->arrays.End();
    try {
        // The work is done on a copy, so the caller's data keeps its own array pointers; only the
        // bytes that count for the kind are taken over.
        DxfEntityData stored;
        std::memcpy(&stored, &data, dataLength);
        if (!CopyArrays(*store, header.kind, stored)) {
            store->arrays.Truncate(arraysBefore);
            return 0;
        }
        if (header.kind == DXF_DIMENSION) {
            AddDimensionBlock(*store, header, stored.dimension);
            list = ListOf(*store, block);  // the block table may have moved
        }
        // Taken after the dimension block, which may have used a handle itself: from a last handle
        // of 20 the block gets 21 and the dimension 22.
        header.handle = store->lastHandle + 1;
        header.deleted = 0;
        if (Append(*list, header, stored, dataLength))
            return ++store->lastHandle;
    } catch (const std::bad_alloc&) {
    }
    // Both a refused Append and a failed allocation end here; the array copies that no record
    // points to are given back.
    store->arrays.Truncate(arraysBefore);
    return 0;
}

uint32_t DxfFindEntityInBlock(DxfStore* store, uint32_t block, DxfEntityHeader* header,
                              DxfEntityData* data, int mode)
{
    if (!store || !header || !data)
        return 0;
    Guard guard(store->mutex);
    EntityList* list = ListOf(*store, block);
    return list ? FindInList(*list, *header, *data, mode) : 0;
}

uint32_t DxfFindEntity(DxfStore* store, const char* blockName, DxfEntityHeader* header,
                       DxfEntityData* data, int mode)
{
    if (!store)
        return 0;
    Guard guard(store->mutex);
    uint32_t block = 0;
    // A null name means the main entity list; an unknown name finds nothing rather than falling
    // back to it.
    if (blockName) {
        const int index = BlockIndexByName(*store, blockName);
        if (index < 0)
            return 0;
        block = store->blocks[index].record.handle;
    }
    return DxfFindEntityInBlock(store, block, header, data, mode);
}

void DxfResolveBlockNames(DxfStore* store)
{
    if (!store)
        return;
    Guard guard(store->mutex);
    ResolveBlockNames(*store, store->entities);
    for (Block& block : store->blocks)
        ResolveBlockNames(*store, block.list);
}

uint32_t DxfGetEntityCursor(DxfStore* store)
{
    return store ? store->entities.cursor : 0;
}

uint32_t DxfGetEntityLastOffset(DxfStore* store)
{
    return store ? store->entities.lastRecord : 0;
}

DxfStoreSavepoint DxfStoreSave(DxfStore* store, uint32_t block)
{
    DxfStoreSavepoint point{};
    if (!store)
        return point;
    Guard guard(store->mutex);
    // Sizes suffice because additions go at the end. Until the rollback, entities may go only to
    // the main list, to the given block or to blocks made since, as no other list is recorded.
    point.tableCounts[0] = static_cast<int>(store->layers.records.size());
    point.tableCounts[1] = static_cast<int>(store->lineTypes.records.size());
    point.tableCounts[2] = static_cast<int>(store->textStyles.records.size());
    point.tableCounts[3] = static_cast<int>(store->dimStyles.records.size());
    point.blockCount = static_cast<int>(store->blocks.size());
    point.entityUsed = store->entities.Used();
    point.entityLast = store->entities.lastRecord;
    point.entityCount = store->entities.count;
    point.block = block;
    if (const EntityList* list = block ? ListOf(*store, block) : nullptr) {
        point.blockEntityUsed = list->Used();
        point.blockEntityLast = list->lastRecord;
        point.blockEntityCount = list->count;
    }
    point.arraysEnd = store->arrays.End();
    point.lastHandle = store->lastHandle;
    point.dimBlockCounter = store->dimBlockCounter;
    point.lineTypeScale = store->lineTypeScale;
    point.dimArrowSize = store->dimArrowSize;
    return point;
}

void DxfStoreRollback(DxfStore* store, const DxfStoreSavepoint& point)
{
    if (!store)
        return;
    Guard guard(store->mutex);
    TruncateTable(store->layers, point.tableCounts[0]);
    TruncateTable(store->lineTypes, point.tableCounts[1]);
    TruncateTable(store->textStyles, point.tableCounts[2]);
    TruncateTable(store->dimStyles, point.tableCounts[3]);
    // Blocks made since the savepoint go together with their lists. A given block that existed
    // then is kept, and is found again by its handle below.
    store->blocks.resize(static_cast<size_t>(point.blockCount));
    if (store->blockCursor >= point.blockCount)
        store->blockCursor = point.blockCount > 0 ? point.blockCount - 1 : 0;
    TruncateList(store->entities, point.entityUsed, point.entityLast, point.entityCount);
    if (EntityList* list = point.block ? ListOf(*store, point.block) : nullptr)
        TruncateList(*list, point.blockEntityUsed, point.blockEntityLast, point.blockEntityCount);
    // Cut only after the lists, so that no record is left pointing into the part given up.
    store->arrays.Truncate(point.arraysEnd);
    // Handles given out since are issued again: saved at 40 and grown to 45, the next record gets
    // 41. A caller must therefore forget the handles it received in between.
    store->lastHandle = point.lastHandle;
    store->dimBlockCounter = point.dimBlockCounter;
    store->lineTypeScale = point.lineTypeScale;
    store->dimArrowSize = point.dimArrowSize;
}
