#pragma once
// The DXF drawing store: one DXF drawing in memory, behind an opaque handle.
// It holds the header values "$LTSCALE" and "$DIMASZ", the four tables
// (LAYER, LTYPE, STYLE, DIMSTYLE; fixed capacities), the block table with
// each block's entities and the entities of the ENTITIES section.
//
// Rules:
// - Handles are unique in one store; the first one handed out is 16. They
//   are never written to a file.
// - Tables, blocks and entity lists only grow; an entity is removed only
//   logically, by the deleted field of its header.
// - Names compare without regard to letter case.
// - Every operation locks the store for its own duration and reports failure
//   by its result (0, null or -1); none shows a message, none throws.
// - The store owns the arrays entity records point to, until it is destroyed.
// - Texts and names are UTF-8.

#include "drawing/formats/DxfEntityRecords.h"
#include "drawing/formats/DxfTableRecords.h"

#include <cstdint>
#include <memory>

struct DxfStore;

// Walk and find modes.
constexpr int DXF_FIRST = 1;
constexpr int DXF_LAST = 2;
constexpr int DXF_NEXT = 4;
constexpr int DXF_PREVIOUS = 8;
constexpr int DXF_BY_NAME = 512;
constexpr int DXF_BY_HANDLE = 1024;

// Null when memory cannot be had.
DxfStore* DxfStoreCreate();
// 1 when the store was freed (null gives 0).
int DxfStoreDestroy(DxfStore* store);

struct DxfStoreDeleter {
    void operator()(DxfStore* store) const { DxfStoreDestroy(store); }
};
using DxfStorePtr = std::unique_ptr<DxfStore, DxfStoreDeleter>;

// Holds the store's lock across several operations (the operations take it
// again, which is allowed).
void DxfLock(DxfStore* store);
void DxfUnlock(DxfStore* store);

class DxfStoreLock {
public:
    explicit DxfStoreLock(DxfStore* store) : m_store(store) { DxfLock(store); }
    ~DxfStoreLock() { DxfUnlock(m_store); }
    DxfStoreLock(const DxfStoreLock&) = delete;
    DxfStoreLock& operator=(const DxfStoreLock&) = delete;

private:
    DxfStore* m_store;
};

// Header values and counters.
double DxfGetLineTypeScale(const DxfStore* store);
void DxfSetLineTypeScale(DxfStore* store, double scale);
double DxfGetDimArrowSize(const DxfStore* store);
void DxfSetDimArrowSize(DxfStore* store, double size);
uint32_t DxfGetDimBlockCounter(const DxfStore* store);
// Raises the counter to number when that is higher.
void DxfRaiseDimBlockCounter(DxfStore* store, uint32_t number);
uint32_t DxfGetLastHandle(const DxfStore* store);
int DxfGetTableCount(const DxfStore* store, int type);
int DxfGetBlockCount(const DxfStore* store);
uint32_t DxfGetEntityCount(const DxfStore* store, uint32_t block);

// Walks (DXF_FIRST, DXF_LAST, DXF_NEXT, DXF_PREVIOUS) move the table's cursor
// and need a table type; DXF_BY_NAME and DXF_BY_HANDLE search without moving
// it, and with type 0 search DIMSTYLE, LAYER, LTYPE and STYLE in that order
// (typeFound, when given, names the table of the match). The record is
// copied into the buffer; the result is its handle, 0 on failure.
uint32_t DxfFindTableEntry(DxfStore* store, int type, int mode, DxfTableRecord& record,
                           int* typeFound = nullptr);
// The new handle, or 0: a name already in the table, a full table, a layer
// naming a missing line type, a dimension style naming a missing text
// style, an unknown type.
uint32_t DxfAddTableEntry(DxfStore* store, int type, const DxfTableRecord& record);
// A layer made for an entity whose layer is missing: colour 7, on, no line
// type. 0 when the table is full.
uint32_t DxfAddEntityLayer(DxfStore* store, const char* name);

// Same modes on the block table; every successful call leaves the block
// cursor on the block found.
uint32_t DxfFindBlock(DxfStore* store, int mode, DxfBlockRecord& record);
int DxfBlockIndexByHandle(DxfStore* store, uint32_t handle);
int DxfBlockIndexByName(DxfStore* store, const char* name);
// The block cursor, for a walk that makes block finds on the way.
int DxfGetBlockCursor(DxfStore* store);
void DxfSetBlockCursor(DxfStore* store, int cursor);
// The new handle, or 0 when 2048 blocks exist, the name exists or no entity
// area can be had.
uint32_t DxfAddBlock(DxfStore* store, const DxfBlockRecord& record);

// block: a block handle, or 0 for the ENTITIES section. The header gets the
// next handle and a cleared deleted field; the arrays of the data are copied
// into the store. A dimension without block whose style exists gets a new
// empty block "*D" + counter. The new handle, or 0.
uint32_t DxfAddEntity(DxfStore* store, uint32_t block, DxfEntityHeader& header,
                      const DxfEntityData& data);
// Walks the list of the named block (null: the ENTITIES section). DXF_FIRST,
// DXF_NEXT (at the cursor), DXF_LAST (the cursor goes to the end) and
// DXF_BY_HANDLE (the handle in header; the cursor goes after the record, or
// to the end). DXF_PREVIOUS always fails. The handle found, or 0.
uint32_t DxfFindEntity(DxfStore* store, const char* blockName, DxfEntityHeader* header,
                       DxfEntityData* data, int mode);
// Block references stored before their block (INSERTs with kDxfNoBlock,
// DIMENSIONs with kDxfNoBlock) get the handle of the block of their name;
// a DIMENSION whose block is still missing gets 0.
void DxfResolveBlockNames(DxfStore* store);
// The same on the list of the block with that handle (0: ENTITIES).
uint32_t DxfFindEntityInBlock(DxfStore* store, uint32_t block, DxfEntityHeader* header,
                              DxfEntityData* data, int mode);
// What a store holds at one moment; rolling back to it removes everything
// added since (tables, blocks, entities, arrays) and restores the header
// values and counters.
struct DxfStoreSavepoint {
    int tableCounts[4];
    int blockCount;
    uint32_t entityUsed;
    uint32_t entityLast;
    uint32_t entityCount;
    uint32_t blockEntityUsed;  // of the block a load fills, when any
    uint32_t blockEntityLast;
    uint32_t blockEntityCount;
    uint32_t block;
    uint32_t arraysEnd;
    uint32_t lastHandle;
    uint32_t dimBlockCounter;
    double lineTypeScale;
    double dimArrowSize;
};
DxfStoreSavepoint DxfStoreSave(DxfStore* store, uint32_t block);
void DxfStoreRollback(DxfStore* store, const DxfStoreSavepoint& savepoint);

// Offset of the next record a walk of the ENTITIES section reads, and of
// its last record.
uint32_t DxfGetEntityCursor(DxfStore* store);
uint32_t DxfGetEntityLastOffset(DxfStore* store);
