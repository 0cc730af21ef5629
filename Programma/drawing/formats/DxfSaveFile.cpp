/*
 * Writes a drawing store as a DXF file while holding the store's lock. Names are first gathered
 * into a StoreNames, because the store's records refer to each other by handle and the file refers
 * by name. The tables go out before the blocks and the blocks before the main entity list, all
 * through one DxfWriter. The walks use cursors kept inside the store, so two walks over the same
 * table or list cannot be nested. One progress count runs through the block lists and the main
 * list.
 */
#include "drawing/formats/DxfSaveFile.h"

#include "drawing/formats/DxfStore.h"
#include "drawing/formats/DxfWriter.h"

#include "drawing/entities/TLXCurves.h"
#include "platform/Reporter.h"
#include "platform/StringTable.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr char kContinuous[] = "Continuous";

// The names of the store's records by handle, gathered once.
struct StoreNames {
    std::unordered_map<uint32_t, std::string> layers;
    std::unordered_map<uint32_t, uint32_t> layerLineTypes;
    std::unordered_map<uint32_t, std::string> lineTypes;
    std::unordered_map<uint32_t, std::string> textStyles;
    std::vector<DxfDimStyleRecord> dimStyles;
    std::unordered_map<uint32_t, std::string> blocks;

    // Null for an unknown handle. The pointer leads into the map's own string, so it holds only
    // while this StoreNames lives and the entry stays.
    const char* Find(const std::unordered_map<uint32_t, std::string>& names, uint32_t handle) const
    {
        const auto it = names.find(handle);
        return it == names.end() ? nullptr : it->second.c_str();
    }
    // Falls back to the first style of the table, so handle 0 or an unknown one still gives a
    // style; null only when the store has no dimension styles.
    const DxfDimStyleRecord* DimStyle(uint32_t handle) const
    {
        for (const DxfDimStyleRecord& style : dimStyles)
            if (style.handle == handle)
                return &style;
        return dimStyles.empty() ? nullptr : &dimStyles.front();
    }
};

// Calls f with every record of a table, in table order.
template <typename F>
void ForEachTableRecord(DxfStore* store, int type, F&& f)
{
    DxfTableRecord record{};
    // The walk moves the table's own cursor, so f must not start another walk over the same table;
    // searches by name or handle leave that cursor alone.
    for (int mode = DXF_FIRST; DxfFindTableEntry(store, type, mode, record); mode = DXF_NEXT)
        f(record);
}

StoreNames GatherNames(DxfStore* store)
{
    StoreNames names;
    ForEachTableRecord(store, DXF_TABLE_LAYER, [&](const DxfTableRecord& r) {
        names.layers.emplace(r.layer.handle, r.layer.name);
        names.layerLineTypes.emplace(r.layer.handle, r.layer.lineType);
    });
    ForEachTableRecord(store, DXF_TABLE_LTYPE,
                       [&](const DxfTableRecord& r) { names.lineTypes.emplace(r.head.handle, r.head.name); });
    ForEachTableRecord(store, DXF_TABLE_STYLE,
                       [&](const DxfTableRecord& r) { names.textStyles.emplace(r.head.handle, r.head.name); });
    ForEachTableRecord(store, DXF_TABLE_DIMSTYLE,
                       [&](const DxfTableRecord& r) { names.dimStyles.push_back(r.dimStyle); });
    DxfBlockRecord block{};
    for (int mode = DXF_FIRST; DxfFindBlock(store, mode, block); mode = DXF_NEXT)
        names.blocks.emplace(block.handle, block.name);
    return names;
}

// The line type written for a layer whose line type the store lacks: the
// store's own "Continuous" as it spells it (names match in any case), so
// that reading the file back gives the same name; else "Continuous", which
// the LTYPE table then defines.
std::string StoredContinuous(DxfStore* store)
{
    // The record is both key and result: the search reads the name from it and, on a match,
    // overwrites it with the stored spelling. A store that holds "CONTINUOUS" gives "CONTINUOUS";
    // one without the line type gives an empty string.
    DxfTableRecord continuous{};
    DxfCopyName(continuous.head.name, kContinuous);
    return DxfFindTableEntry(store, DXF_TABLE_LTYPE, DXF_BY_NAME, continuous) ? continuous.head.name : "";
}

// Null when the handle is unknown or the name is empty; WriteTables then puts the Continuous name
// in its place.
const char* LayerLineType(const StoreNames& names, const DxfLayerRecord& layer)
{
    const char* lineType = names.Find(names.lineTypes, layer.lineType);
    return lineType && *lineType ? lineType : nullptr;
}

bool AnyLayerWithoutLineType(DxfStore* store, const StoreNames& names)
{
    bool any = false;
    ForEachTableRecord(store, DXF_TABLE_LAYER,
                       [&](const DxfTableRecord& r) { any = any || !LayerLineType(names, r.layer); });
    return any;
}

bool AnyEntityWithoutLayer(DxfStore* store, const StoreNames& names, uint32_t block)
{
    DxfEntityHeader header{};
    // The data is not looked at, but the walk returns nothing without a buffer for it.
    auto data = std::make_unique<DxfEntityData>();
    for (int mode = DXF_FIRST; DxfFindEntityInBlock(store, block, &header, data.get(), mode); mode = DXF_NEXT)
        if (header.deleted == 0 && !names.Find(names.layers, header.layer))
            return true;
    return false;
}

// An entity whose layer the store lacks is written on layer "0"
// (DxfWriteEntity), which the file must then define, as the reader would
// make it; a layer without a name is written "0" too.
bool NeedsLayerZero(DxfStore* store, const StoreNames& names)
{
    // The short look through the layer names comes first; the walks over all entities, the main
    // list (block 0) and then the blocks, are made only when no layer will be written as "0".
    for (const auto& layer : names.layers)
        if (layer.second.empty() || layer.second == "0")
            return false;
    if (AnyEntityWithoutLayer(store, names, 0))
        return true;
    for (const auto& block : names.blocks)
        if (AnyEntityWithoutLayer(store, names, block.first))
            return true;
    return false;
}

void WriteTables(DxfWriter& w, DxfStore* store, const StoreNames& names)
{
    const std::string stored = StoredContinuous(store);
    const char* continuous = stored.empty() ? kContinuous : stored.c_str();
    const bool layerZero = NeedsLayerZero(store, names);
    DxfBeginSection(w, DXF_SECTION_TABLES);
    DxfBeginTable(w, DXF_TABLE_LTYPE);
    ForEachTableRecord(store, DXF_TABLE_LTYPE, [&](const DxfTableRecord& r) { DxfWriteLineTypeEntry(w, r.lineType); });
    // The entry is added only when something will refer to it: the layer "0" written below, or a
    // layer without a usable line type. It has to go in here, before the LTYPE table is closed.
    if (stored.empty() && (layerZero || AnyLayerWithoutLineType(store, names))) {
        DxfLineTypeRecord record{};
        DxfCopyName(record.name, kContinuous);
        DxfCopyName(record.description, "Solid line");
        DxfWriteLineTypeEntry(w, record);
    }
    DxfEndTable(w);
    DxfBeginTable(w, DXF_TABLE_LAYER);
    ForEachTableRecord(store, DXF_TABLE_LAYER, [&](const DxfTableRecord& r) {
        const char* lineType = LayerLineType(names, r.layer);
        DxfWriteLayerEntry(w, r.layer, lineType ? lineType : continuous);
    });
    if (layerZero) {
        DxfLayerRecord zero{};
        DxfCopyName(zero.name, "0");
        zero.color = 7;
        zero.on = 1;
        DxfWriteLayerEntry(w, zero, continuous);
    }
    DxfEndTable(w);
    DxfBeginTable(w, DXF_TABLE_STYLE);
    ForEachTableRecord(store, DXF_TABLE_STYLE, [&](const DxfTableRecord& r) { DxfWriteStyleEntry(w, r.textStyle); });
    DxfEndTable(w);
    DxfBeginTable(w, DXF_TABLE_DIMSTYLE);
    for (const DxfDimStyleRecord& style : names.dimStyles)
        DxfWriteDimStyleEntry(w, style);
    DxfEndTable(w);
    DxfEndSection(w);
}

// A dimension needs a style (its own, else the store's first) that names a
// text style.
int WriteDimension(DxfWriter& w, const StoreNames& names, const DxfDimensionRecord& d)
{
    const DxfDimStyleRecord* style = names.DimStyle(d.dimStyle);
    if (!style || style->textStyle == 0)
        return 0;
    if (const char* textStyle = names.Find(names.textStyles, style->textStyle))
        DxfWriterSetTextStyle(w, textStyle);
    return DxfWriteDimension(w, d, *style);
}

// An entity whose layer is unknown is written on layer "0".
int DxfWriteEntity(DxfWriter& w, const StoreNames& names, const DxfEntityHeader& h, const DxfEntityData& d)
{
    const char* layer = names.Find(names.layers, h.layer);
    const char* lineType = names.Find(names.lineTypes, h.lineType);
    // Layer, line type, colour and line weight are set before each entity, so none of the four
    // carries over from the entity before. An unknown line type is passed as null.
    DxfWriterSetLayer(w, layer ? layer : "0", lineType);
    DxfWriterSetColor(w, h.color);
    DxfWriterSetLineWeight(w, h.lineWeight);
    switch (h.kind) {
    case DXF_LINE: return DxfWriteLine(w, d.line, h.thickness);
    case DXF_POINT: return DxfWritePoint(w, d.point, h.thickness);
    case DXF_CIRCLE: return DxfWriteCircle(w, d.circle, h.thickness);
    case DXF_SPLINE: return DxfWriteSpline(w, d.spline, h.thickness);
    case DXF_TEXT: return DxfWriteText(w, d.text, names.Find(names.textStyles, d.text.style));
    case DXF_ARC: return DxfWriteArc(w, d.arc, h.thickness);
    case DXF_SOLID: return DxfWriteSolid(w, d.solid);
    case DXF_INSERT: return DxfWriteInsert(w, d.insert, names.Find(names.blocks, d.insert.block));
    case DXF_POLYLINE: return DxfWritePolyline(w, d.polyline, h.thickness);
    case DXF_DIMENSION: return WriteDimension(w, names, d.dimension);
    // Kinds without a case write nothing; WriteList still counts them as passed.
    default: return 0;
    }
}

class ProgressCounter {
public:
    ProgressCounter(bool show, uint64_t total) : m_show(show), m_total(total) { Send(0); }
    void Step()
    {
        ++m_passed;
        if (m_total > 0)
            Send(static_cast<int>(m_passed * 100 / m_total));
    }
    void Finish() { Send(100); }

private:
    void Send(int percent)
    {
        // A percentage that has not risen is not sent again, except 0, which has to get past the
        // starting value of m_last. With 250 records the third gives 300 / 250 = 1 and is sent;
        // the fourth gives 400 / 250 = 1 and is not.
        if (!m_show || (percent <= m_last && percent != 0))
            return;
        m_last = percent;
        Reporter().Progress(percent, LoadResString(IDS_FILE_WRITING_IN_PROGRESS));
    }

    bool m_show;
    uint64_t m_total;
    uint64_t m_passed = 0;
    int m_last = 0;
};

void WriteList(DxfWriter& w, DxfStore* store, const StoreNames& names, uint32_t block, ProgressCounter& progress)
{
    DxfEntityHeader header{};
    auto data = std::make_unique<DxfEntityData>();
    for (int mode = DXF_FIRST; DxfFindEntityInBlock(store, block, &header, data.get(), mode); mode = DXF_NEXT) {
        // Deleted records are not written but still counted, because RecordCount's total includes
        // them.
        if (header.deleted == 0)
            DxfWriteEntity(w, names, header, *data);
        progress.Step();
    }
}

void WriteBlocks(DxfWriter& w, DxfStore* store, const StoreNames& names, ProgressCounter& progress)
{
    DxfBeginSection(w, DXF_SECTION_BLOCKS);
    DxfBlockRecord block{};
    for (int mode = DXF_FIRST; DxfFindBlock(store, mode, block); mode = DXF_NEXT) {
        // The walk's position is kept in the store, so it is put back after the block's contents
        // are written; DXF_NEXT must go on from this block whatever was looked up meanwhile.
        const int cursor = DxfGetBlockCursor(store);
        const char* layer = names.Find(names.layers, block.layer);
        if (DxfBeginBlock(w, block.name, layer, block.basePoint.x, block.basePoint.y, block.flags)) {
            WriteList(w, store, names, block.handle, progress);
            DxfEndBlock(w);
        }
        DxfSetBlockCursor(store, cursor);
    }
    DxfEndSection(w);
}

// Has to count the same lists that are walked for writing, or the percentage would drift from the
// records passed.
uint64_t RecordCount(DxfStore* store, const StoreNames& names)
{
    uint64_t total = DxfGetEntityCount(store, 0);
    for (const auto& block : names.blocks)
        total += DxfGetEntityCount(store, block.first);
    return total;
}

}  // namespace

int DxfSaveFile(DxfStore* store, const char* fileName, bool showProgress)
{
    if (!store || !fileName)
        return 0;
    // Held to the end, so that names, counts and entities come from one state of the store. The
    // calls below lock it again, which the recursive mutex permits.
    DxfLock(store);
    const StoreNames names = GatherNames(store);
    ProgressCounter progress(showProgress, RecordCount(store, names));
    std::unique_ptr<DxfWriter> writer = DxfWriterOpen(fileName);
    int result = 0;
    if (writer) {
        DxfBeginSection(*writer, DXF_SECTION_HEADER);
        DxfEndSection(*writer);
        WriteTables(*writer, store, names);
        WriteBlocks(*writer, store, names, progress);
        DxfBeginSection(*writer, DXF_SECTION_ENTITIES);
        WriteList(*writer, store, names, 0, progress);
        DxfEndSection(*writer);
        result = DxfFileClose(*writer);
    }
    // Reached also when the file could not be opened, so the reporter gets its closing 100 either
    // way; a 100 already sent by the last record is not repeated.
    progress.Finish();
    DxfUnlock(store);
    return result;
}
