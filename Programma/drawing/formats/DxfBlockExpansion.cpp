/*
 * Works out how many entities the block references of a DXF file would expand to, without
 * expanding them, and fails the import if blocks contain themselves or grow too large. BlockGraph
 * first reduces the store to plain counts and reference indices, and BlockSizes then adds these up
 * recursively, keeping each finished size. This makes the cost follow the number of records, not
 * the expanded size, which can double with every level of nesting. The loop and depth flags are
 * meaningful only after the sizes have been asked for, and must be looked at before the sizes are
 * trusted.
 */
#include "drawing/formats/DxfBlockExpansion.h"

#include "drawing/formats/DxfEntityImport.h"
#include "drawing/formats/DxfNames.h"
#include "drawing/formats/DxfStore.h"

#include "drawing/entities/BlockDefArray.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kNoBlock = -1;

// A block's records: how many are no references, and the block each
// reference names (by index).
struct BlockRecords {
    uint64_t plain = 0;
    // A block named twice is listed twice, since each reference expands by itself.
    std::vector<int> references;
};

// Makes names compare without regard to ASCII case, so "Door" and "DOOR" meet; other bytes stay as
// they are.
std::string NameKey(const char* name)
{
    std::string key(name);
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return key;
}

class BlockGraph {
public:
    explicit BlockGraph(DxfStore* store) : m_store(store)
    {
        // The walk below moves the store's block cursor, so it is saved here and put back
        // afterwards for whoever else is stepping through the blocks.
        const int cursor = DxfGetBlockCursor(store);
        auto block = std::make_unique<DxfBlockRecord>();
        std::vector<uint32_t> handles;
        for (int mode = DXF_FIRST; DxfFindBlock(store, mode, *block); mode = DXF_NEXT) {
            // The number of handles so far is this block's index, so both maps are filled before
            // the push. With a repeated handle or name, emplace keeps the first block.
            m_byHandle.emplace(block->handle, static_cast<int>(handles.size()));
            m_byName.emplace(NameKey(block->name), static_cast<int>(handles.size()));
            handles.push_back(block->handle);
        }
        DxfSetBlockCursor(store, cursor);
        // Records are read only once the maps are complete, because a block may refer to one that
        // comes later. Reading in handle order keeps m_blocks in step with the indices in the
        // maps.
        for (const uint32_t handle : handles)
            m_blocks.push_back(Read(handle));
        m_entities = Read(0);
    }

    const std::vector<BlockRecords>& Blocks() const { return m_blocks; }
    const BlockRecords& Entities() const { return m_entities; }

private:
    BlockRecords Read(uint32_t block)
    {
        BlockRecords records;
        auto header = std::make_unique<DxfEntityHeader>();
        auto data = std::make_unique<DxfEntityData>();
        for (int mode = DXF_FIRST; DxfFindEntityInBlock(m_store, block, header.get(), data.get(), mode);
             mode = DXF_NEXT) {
            // Deleted entities stay in the store but count for nothing.
            if (header->deleted != 0)
                continue;
            if (header->kind == DXF_INSERT)
                records.references.push_back(Find(data->insert.block, data->insert.blockName));
            else if (header->kind == DXF_DIMENSION)
                records.references.push_back(Find(data->dimension.block, data->dimension.blockName));
            else
                ++records.plain;
        }
        return records;
    }

    // As the conversion finds a reference's block: by handle, else by name.
    int Find(uint32_t handle, const char* name) const
    {
        // A given handle decides alone: if it is unknown, the name is not tried.
        if (handle != 0 && handle != kDxfNoBlock) {
            const auto it = m_byHandle.find(handle);
            return it == m_byHandle.end() ? kNoBlock : it->second;
        }
        const auto it = m_byName.find(NameKey(name));
        return it == m_byName.end() ? kNoBlock : it->second;
    }

    DxfStore* m_store;
    std::unordered_map<uint32_t, int> m_byHandle;
    std::unordered_map<std::string, int> m_byName;
    std::vector<BlockRecords> m_blocks;
    BlockRecords m_entities;
};

// Depth-first sizes with memoised results; sums stop growing past the
// limit. A block met again while on the path contains itself; a path
// longer than a drawing nests is left to the conversion.
class BlockSizes {
public:
    BlockSizes(const BlockGraph& graph, uint64_t limit)
        : m_graph(graph), m_limit(limit), m_state(graph.Blocks().size(), State::Unknown),
          m_size(graph.Blocks().size(), 0)
    {
    }

    // If A holds 3 lines, and B holds 2 lines and two references to A, B comes to 2 + 3 + 3 = 8,
    // with A added up only once.
    uint64_t Of(int block, int pathLength)
    {
        if (block == kNoBlock)
            return 0;
        const size_t i = static_cast<size_t>(block);
        if (m_state[i] == State::Known)
            return m_size[i];
        // Returning 0 ends the recursion; the flag carries the finding to the caller.
        if (m_state[i] == State::OnPath) {
            m_loop = true;
            return 0;
        }
        // Bounds the recursion, and with it the stack, for long chains without a loop.
        if (pathLength >= kMaxBlockNesting) {
            m_tooDeep = true;
            return 0;
        }
        m_state[i] = State::OnPath;
        const BlockRecords& records = m_graph.Blocks()[i];
        uint64_t size = records.plain;
        // A reference counts as at least 1, even to an empty or unknown block, so masses of them
        // still add up. The sum stops one past the limit: with a limit of 1000 it stays at 1001,
        // which cannot overflow and still compares as too large.
        for (const int nested : records.references)
            size = std::min(size + std::max<uint64_t>(Of(nested, pathLength + 1), 1), m_limit + 1);
        // Sizes kept after a loop or a cut path are too small, which is why the caller checks
        // those flags first.
        m_state[i] = State::Known;
        m_size[i] = size;
        return size;
    }

    bool Loops() const { return m_loop; }
    bool TooDeep() const { return m_tooDeep; }

private:
    enum class State { Unknown, OnPath, Known };

    const BlockGraph& m_graph;
    uint64_t m_limit;
    std::vector<State> m_state;
    std::vector<uint64_t> m_size;
    bool m_loop = false;
    bool m_tooDeep = false;
};

}  // namespace

bool DxfCheckBlockExpansion(DxfImportContext& context)
{
    DxfStore* store = context.Store();
    if (DxfGetBlockCount(store) == 0)
        return true;
    const BlockGraph graph(store);
    BlockSizes sizes(graph, kMaxDxfExpandedEntities);
    uint64_t largest = 0;
    uint64_t total = 0;
    const auto add = [&](const BlockRecords& records) {
        for (const int block : records.references) {
            const uint64_t size = sizes.Of(block, 0);
            largest = std::max(largest, size);
            total = std::min(total + size, kMaxDxfExpandedEntities + 1);
        }
    };
    // References inside blocks count beside those of the drawing itself. If A has 3 lines, B two
    // references to A, and the drawing one to B, the total is 3 + 3 + 6 = 12.
    for (const BlockRecords& records : graph.Blocks())
        add(records);
    add(graph.Entities());
    // The flags come before the sizes, and a loop before depth, since a file can show both and
    // only the loop is refused here.
    if (sizes.Loops())
        context.Fail("The DXF file holds blocks that contain themselves; it cannot be imported.");
    else if (sizes.TooDeep())
        return true;
    else if (largest > kMaxExpandedEntities)
        context.Fail(CString::Formatted("The DXF file holds a block that expands to more than %llu entities; it "
                                        "cannot be imported.",
                                        static_cast<unsigned long long>(kMaxExpandedEntities)));
    else if (total > kMaxDxfExpandedEntities)
        context.Fail(CString::Formatted("The blocks of the DXF file expand to more than %llu entities in all; it "
                                        "cannot be imported.",
                                        static_cast<unsigned long long>(kMaxDxfExpandedEntities)));
    return !context.Failed();
}
