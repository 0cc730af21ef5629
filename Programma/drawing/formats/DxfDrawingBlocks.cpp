// Blocks of a DXF store into block definitions, and blocks of another DXF
// file into the store.
#include "drawing/formats/DxfDrawing.h"

#include "drawing/formats/DxfEntityImport.h"

#include "drawing/entities/BlockDefArray.h"
#include "drawing/entities/TLXCurves.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Handles of one store's records, found again by name in another store.
class HandleMap {
public:
    // Both stores are borrowed and must outlive the map.
    HandleMap(DxfStore* from, DxfStore* to) : m_from(from), m_to(to) {}

    // Goes from handle to name to handle: the first search fills the record, name included, and
    // the second looks for that name in the other store. Handle 0 stays 0, and an entry missing
    // from either store gives 0 too.
    uint32_t Table(int type, uint32_t handle)
    {
        if (handle == 0)
            return 0;
        auto record = std::make_unique<DxfTableRecord>();
        record->head.handle = handle;
        if (!DxfFindTableEntry(m_from, type, DXF_BY_HANDLE, *record))
            return 0;
        return DxfFindTableEntry(m_to, type, DXF_BY_NAME, *record);
    }

    // The search goes by name alone. The old handle only decides the answer when nothing is found:
    // 0 stays 0, no reference, and any other handle becomes kDxfNoBlock, a reference whose block
    // is missing.
    uint32_t Block(uint32_t handle, const char* name)
    {
        auto block = std::make_unique<DxfBlockRecord>();
        const int cursor = DxfGetBlockCursor(m_to);
        DxfCopyName(block->name, name);
        const uint32_t found = DxfFindBlock(m_to, DXF_BY_NAME, *block);
        DxfSetBlockCursor(m_to, cursor);
        return found ? found : handle == 0 ? 0 : kDxfNoBlock;
    }

private:
    DxfStore* m_from;
    DxfStore* m_to;
};

// The references of a copied entity in the target store's handles.
void MapReferences(HandleMap& map, DxfEntityHeader& header, DxfEntityData& data)
{
    // The layer is not mapped here; the caller has already set it to a handle of the target store.
    header.lineType = map.Table(DXF_TABLE_LTYPE, header.lineType);
    switch (header.kind) {
    case DXF_TEXT:
    case DXF_MTEXT:
        data.text.style = map.Table(DXF_TABLE_STYLE, data.text.style);
        break;
    case DXF_INSERT:
        data.insert.block = map.Block(data.insert.block, data.insert.blockName);
        break;
    case DXF_DIMENSION: {
        const uint32_t block = map.Block(data.dimension.block, data.dimension.blockName);
        // A dimension can do without its block, as it is laid out again from its points, so a
        // missing block becomes 0 here. An insert keeps kDxfNoBlock.
        data.dimension.block = block == kDxfNoBlock ? 0 : block;
        data.dimension.dimStyle = map.Table(DXF_TABLE_DIMSTYLE, data.dimension.dimStyle);
        break;
    }
    default:
        break;
    }
}

}  // namespace

int CDxfDrawing::ImportEntities(CTLXCurves& curves, bool replace)
{
    auto* table = dynamic_cast<CBlockDefArray*>(&curves.GetItemTable());
    if (!m_store || !table)
        return 0;
    if (replace)
        table->RemoveAll();
    DxfStore* store = m_store.get();
    return DxfRunConversion(store, curves, false, [&](DxfImportContext& context) {
        auto block = std::make_unique<DxfBlockRecord>();
        for (int mode = DXF_FIRST; DxfFindBlock(store, mode, *block); mode = DXF_NEXT) {
            // The name is looked up anew for each block because defining an earlier block also
            // defines those inserted in it.
            if (block->entities.count == 0 || table->FindByName(block->name))
                continue;
            // The next DXF_NEXT goes on from the store's cursor, so it must stand where this step
            // found it.
            const int cursor = DxfGetBlockCursor(store);
            DxfDefineBlock(context, *block, 0);
            DxfSetBlockCursor(store, cursor);
            if (context.Failed())
                break;
        }
    });
}

int CDxfDrawing::ImportBlocksFromFile(const char* fileName)
{
    CDxfDrawing source;
    if (!m_store || !source.Create())
        return 0;
    source.Load(fileName, false);
    // The setting outlasts the call: entities added afterwards go on layer "0" with their line
    // type by layer.
    SetCurrentLayer("0");
    DxfStore* from = source.GetStore();
    // Blocks are added in a first pass and their entities in a second. If block A inserts block B
    // and B comes later in the file, B already has a handle here when A's insert is mapped.
    std::vector<std::pair<uint32_t, uint32_t>> added;  // source block, new block
    auto block = std::make_unique<DxfBlockRecord>();
    for (int mode = DXF_FIRST; DxfFindBlock(from, mode, *block); mode = DXF_NEXT) {
        // A block of the same name in this store keeps its own content, and inserts in the copied
        // blocks then refer to it.
        if (DxfBlockIndexByName(m_store.get(), block->name) >= 0)
            continue;
        // The second pass finds the entities by this handle, and the next step of the walk
        // overwrites the record it comes from.
        const uint32_t sourceHandle = block->handle;
        block->layer = m_currentLayer;
        if (const uint32_t handle = DxfAddBlock(m_store.get(), *block))
            added.emplace_back(sourceHandle, handle);
    }
    HandleMap map(from, m_store.get());
    auto header = std::make_unique<DxfEntityHeader>();
    auto data = std::make_unique<DxfEntityData>();
    for (const auto& [sourceBlock, targetBlock] : added) {
        for (int mode = DXF_FIRST; DxfFindEntityInBlock(from, sourceBlock, header.get(), data.get(), mode);
             mode = DXF_NEXT) {
            if (header->deleted != 0)
                continue;
            header->layer = m_currentLayer;
            MapReferences(map, *header, *data);
            DxfAddEntity(m_store.get(), targetBlock, *header, *data);
        }
    }
    return 1;
}
