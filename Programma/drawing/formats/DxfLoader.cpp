#include "drawing/formats/DxfLoader.h"

#include "drawing/formats/DxfEntityReader.h"
#include "drawing/formats/DxfNames.h"
#include "drawing/formats/DxfReader.h"
#include "drawing/formats/DxfStore.h"
#include "drawing/formats/DxfTableReader.h"

#include "drawing/entities/TLXCurves.h"
#include "platform/Reporter.h"
#include "platform/StringTable.h"

#include <charconv>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

// Files from release 2007 on ("AC1021") hold UTF-8 text.
constexpr std::string_view kFirstUtf8Version = "AC1021";

std::string Key(std::string_view name)
{
    std::string key(name);
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return key;
}

// Handles by upper-cased name, looked up in the store on a miss. Names are
// unique in a store and records never go, so a hit stays true.
class NameCache {
public:
    NameCache(DxfStore* store, int type) : m_store(store), m_type(type) {}

    uint32_t Find(std::string_view name)
    {
        // Entities in a row mostly name the same record.
        if (m_lastHandle != 0 && name == m_lastName)
            return m_lastHandle;
        const uint32_t handle = Lookup(name);
        if (handle) {
            m_lastName.assign(name);
            m_lastHandle = handle;
        }
        return handle;
    }
    void Remember(std::string_view name, uint32_t handle) { m_handles.emplace(Key(name), handle); }

private:
    uint32_t Lookup(std::string_view name)
    {
        const std::string key = Key(name);
        if (const auto it = m_handles.find(key); it != m_handles.end())
            return it->second;
        DxfTableRecord record{};
        DxfCopyName(record.head.name, std::string(name).c_str());
        const uint32_t handle = m_type == 0 ? FindBlock(record.head.name)
                                            : DxfFindTableEntry(m_store, m_type, DXF_BY_NAME, record);
        if (handle)
            m_handles.emplace(key, handle);
        return handle;
    }

    uint32_t FindBlock(const char* name)
    {
        const int index = DxfBlockIndexByName(m_store, name);
        if (index < 0)
            return 0;
        DxfBlockRecord block{};
        DxfCopyName(block.name, name);
        const int cursor = DxfGetBlockCursor(m_store);
        const uint32_t handle = DxfFindBlock(m_store, DXF_BY_NAME, block);
        DxfSetBlockCursor(m_store, cursor);
        return handle;
    }

    DxfStore* m_store;
    int m_type;  // a table type, or 0 for blocks
    std::unordered_map<std::string, uint32_t> m_handles;
    std::string m_lastName;
    uint32_t m_lastHandle = 0;
};

// The number behind the first two characters of a block name ("*D12": 12).
uint32_t DimensionBlockNumber(std::string_view name)
{
    if (name.size() <= 2)
        return 0;
    uint32_t number = 0;
    const std::string_view digits = name.substr(2);
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return result.ec == std::errc() ? number : 0;
}

// The variables a dimension does not override take the values of the style
// its overrides are written against (its own, else the store's first), so
// that writing them again gives only what the file overrides; the import
// reads only the overridden ones. The fixed references (176, 371, 372) and
// the block names (5, 6, 7) are written from their own values and stay.
void TakeStyleValuesNotOverridden(DxfStore* store, DxfDimensionRecord& dim)
{
    DxfTableRecord style{};
    style.head.handle = dim.dimStyle;
    if (!(dim.dimStyle && DxfFindTableEntry(store, DXF_TABLE_DIMSTYLE, DXF_BY_HANDLE, style)) &&
        !DxfFindTableEntry(store, DXF_TABLE_DIMSTYLE, DXF_FIRST, style))
        return;
    DxfDimOverrides& o = dim.overrides;
    const DxfDimVariables& from = style.dimStyle.values;
    for (int i = 0; i < kDxfDimOverrideCount; ++i) {
        const int code = kDxfDimOverrideCodes[i];
        if (o.present[i] || code == 176 || code == 371 || code == 372)
            continue;
        if (const int r = DxfDimRealIndex(code); r >= 0)
            o.values.reals[r] = from.reals[r];
        else if (const int n = DxfDimIntIndex(code); n >= 0)
            o.values.integers[n] = from.integers[n];
        else if (const int t = DxfDimStringIndex(code); t >= 0 && (code == 3 || code == 4))
            std::memcpy(o.values.strings[t], from.strings[t], kDxfNameSize);
    }
}

class Loader {
public:
    Loader(DxfStore* store, uint32_t block, bool showProgress)
        : m_store(store), m_block(block), m_showProgress(showProgress), m_layers(store, DXF_TABLE_LAYER),
          m_lineTypes(store, DXF_TABLE_LTYPE), m_textStyles(store, DXF_TABLE_STYLE),
          m_dimStyles(store, DXF_TABLE_DIMSTYLE), m_blocks(store, 0)
    {
    }

    int Run(const char* fileName);

private:
    bool ReadSections();
    bool ReadHeader();
    bool ReadTables();
    bool ReadTable(std::string_view name);
    bool ReadTableEntry(int type);
    bool AddLayer(DxfLayerRecord& layer, const std::string& lineTypeName);
    bool ReadBlocks();
    bool ReadBlock();
    bool ReadEntities(uint32_t block, uint32_t inBlock, std::string_view end, const char* section);
    bool StoreEntity(DxfReadEntity& entity, uint32_t block, uint32_t inBlock);
    uint32_t LayerHandle(const std::string& name);
    bool SkipTo(std::string_view end, const char* section);
    bool Truncated(const char* section);
    uint32_t Unresolved();
    // The store could not take more: false.
    bool FailTooLarge();
    // False when the reporter asked to stop: the load ends as declined.
    bool Progress();

    DxfStore* m_store;
    uint32_t m_block;
    bool m_showProgress;
    DxfReader m_reader;
    bool m_utf8 = false;
    bool m_declined = false;
    bool m_missingLineTypesAccepted = false;
    bool m_unresolved = false;  // a reference stored before its block
    int m_lastPercent = 0;
    NameCache m_layers;
    NameCache m_lineTypes;
    NameCache m_textStyles;
    NameCache m_dimStyles;
    NameCache m_blocks;
};

int Loader::Run(const char* fileName)
{
    if (!fileName)
        return 0;
    if (!m_reader.Open(fileName)) {
        Reporter().ShowMessage(m_reader.Error(), MessageKind::Error);
        return 0;
    }
    const DxfStoreLock lock(m_store);
    const DxfStoreSavepoint savepoint = DxfStoreSave(m_store, m_block);
    if (m_showProgress)
        Reporter().Progress(0, LoadResString(IDS_LOADING_IN_PROGRESS));
    DxfSetLineTypeScale(m_store, 1.0);
    DxfSetDimArrowSize(m_store, 1.0);
    bool read = false;
    try {
        read = ReadSections();
    } catch (const std::bad_alloc&) {
        FailTooLarge();
    }
    m_reader.Close();
    if (read && m_unresolved)
        DxfResolveBlockNames(m_store);
    if (!read) {
        DxfStoreRollback(m_store, savepoint);
        if (!m_declined)
            Reporter().ShowMessage(m_reader.Error(), MessageKind::Error);
        return 0;
    }
    if (m_showProgress)
        Reporter().Progress(100, LoadResString(IDS_LOADING_IN_PROGRESS));
    return 1;
}

// Whatever stands between sections is passed over. A file that has
// sections ends with "0"/"EOF", so one without it was cut short.
bool Loader::ReadSections()
{
    bool sectionsRead = false;
    while (m_reader.ReadGroup()) {
        if (m_reader.Is(0, "EOF"))
            return true;
        if (!m_reader.Is(0, "SECTION"))
            continue;
        sectionsRead = true;
        if (!m_reader.ReadGroup())
            return Truncated("SECTION");
        const std::string name(m_reader.Value());
        bool read = true;
        if (name == "HEADER")
            read = ReadHeader();
        else if (name == "TABLES")
            read = ReadTables();
        else if (name == "BLOCKS")
            read = ReadBlocks();
        else if (name == "ENTITIES")
            read = ReadEntities(m_block, 0, "ENDSEC", "ENTITIES");
        else
            read = SkipTo("ENDSEC", name.c_str());
        if (!read)
            return false;
    }
    if (sectionsRead && !m_reader.Failed())
        m_reader.FailTruncated(nullptr);
    return !m_reader.Failed();
}

bool Loader::ReadHeader()
{
    std::string variable;
    while (m_reader.ReadGroup()) {
        const int code = m_reader.Code();
        if (code == 0) {
            if (m_reader.Value() != "ENDSEC")
                m_reader.Unread();
            return true;
        }
        if (code == 9) {
            variable = m_reader.Value();
            continue;
        }
        double value = 0.0;
        if (code == 40 && (variable == "$LTSCALE" || variable == "$DIMASZ")) {
            if (!m_reader.Real(value))
                return false;
            if (variable == "$LTSCALE")
                DxfSetLineTypeScale(m_store, value);
            else
                DxfSetDimArrowSize(m_store, value);
        } else if (code == 1 && variable == "$ACADVER") {
            m_utf8 = m_reader.Value() >= kFirstUtf8Version;
        }
    }
    return Truncated("HEADER");
}

bool Loader::ReadTables()
{
    while (m_reader.ReadGroup()) {
        if (m_reader.Is(0, "ENDSEC"))
            return true;
        if (!m_reader.Is(0, "TABLE"))
            continue;
        if (!m_reader.ReadGroup())
            break;
        if (m_reader.Code() == 0) {
            m_reader.Unread();
            continue;
        }
        if (!ReadTable(std::string(m_reader.Value())))
            return false;
    }
    return Truncated("TABLES");
}

int TableType(std::string_view name)
{
    if (name == "LAYER")
        return DXF_TABLE_LAYER;
    if (name == "LTYPE")
        return DXF_TABLE_LTYPE;
    if (name == "STYLE")
        return DXF_TABLE_STYLE;
    if (name == "DIMSTYLE")
        return DXF_TABLE_DIMSTYLE;
    return 0;
}

// Entries of the table's own name are read; other objects are passed over.
bool Loader::ReadTable(std::string_view name)
{
    const int type = TableType(name);
    DxfEntityReader skipper(m_reader, m_utf8);
    while (m_reader.ReadGroup()) {
        if (m_reader.Code() != 0)
            continue;
        if (m_reader.Value() == "ENDTAB")
            return true;
        if (m_reader.Value() == "ENDSEC") {
            m_reader.Unread();
            return true;
        }
        const bool read = type != 0 && m_reader.Value() == name
                              ? ReadTableEntry(type)
                              : skipper.Skip() != DxfEntityReader::Result::Ended;
        if (!read)
            return m_reader.Failed() || m_declined ? false : Truncated("TABLES");
    }
    return Truncated("TABLES");
}

// A record the store refuses (a duplicate, a full table, a missing
// reference) is dropped and the reading goes on.
bool Loader::ReadTableEntry(int type)
{
    DxfTableReader tables(m_reader, m_utf8);
    DxfTableRecord record{};
    std::string lineTypeName;
    switch (type) {
    case DXF_TABLE_LTYPE:
        if (!tables.ReadLineType(record.lineType, DxfGetLineTypeScale(m_store)))
            return false;
        break;
    case DXF_TABLE_LAYER:
        if (!tables.ReadLayer(record.layer, lineTypeName))
            return false;
        // A layer without a name is one no entity can be put on.
        return record.layer.name[0] == 0 || AddLayer(record.layer, lineTypeName);
    case DXF_TABLE_STYLE:
        if (!tables.ReadTextStyle(record.textStyle))
            return false;
        break;
    default:
        if (!tables.ReadDimStyle(record.dimStyle))
            return false;
        record.dimStyle.textStyle = m_textStyles.Find("STANDARD");
        break;
    }
    DxfAddTableEntry(m_store, type, record);
    return true;
}

// A layer whose line type is missing asks whether to go on with the first
// line type of the store; No ends the load, Yes serves every such layer.
bool Loader::AddLayer(DxfLayerRecord& layer, const std::string& lineTypeName)
{
    if (DxfGetTableCount(m_store, DXF_TABLE_LTYPE) == 0) {
        DxfTableRecord continuous{};
        DxfCopyName(continuous.lineType.name, "Continuous");
        DxfCopyName(continuous.lineType.description, "Solid line");
        DxfAddTableEntry(m_store, DXF_TABLE_LTYPE, continuous);
    }
    layer.lineType = lineTypeName.empty() ? 0 : m_lineTypes.Find(lineTypeName);
    if (layer.lineType == 0) {
        if (!lineTypeName.empty() && !m_missingLineTypesAccepted) {
            const CString question = CString::Formatted("DXF: LineType '%s' not found.\n\nContinue?",
                                                        lineTypeName.c_str());
            if (Reporter().ShowMessage(question, MessageKind::Question) == Answer::No) {
                m_declined = true;
                return false;
            }
            m_missingLineTypesAccepted = true;
        }
        DxfTableRecord first{};
        layer.lineType = DxfFindTableEntry(m_store, DXF_TABLE_LTYPE, DXF_FIRST, first);
    }
    DxfTableRecord record{};
    record.layer = layer;
    DxfAddTableEntry(m_store, DXF_TABLE_LAYER, record);
    return true;
}

bool Loader::ReadBlocks()
{
    while (m_reader.ReadGroup()) {
        if (m_reader.Is(0, "ENDSEC"))
            return true;
        if (m_reader.Is(0, "BLOCK") && !ReadBlock())
            return false;
    }
    return Truncated("BLOCKS");
}

// The entities of a block the store cannot take (a second block of one
// name, a full block table) are passed over.
bool Loader::ReadBlock()
{
    DxfBlockRecord block{};
    std::string layerName;
    while (m_reader.ReadGroup()) {
        const int code = m_reader.Code();
        bool read = true;
        switch (code) {
        case 0:
            break;
        case 2:
        case 3: {
            const std::string text = DxfEntityReader::ToUtf8(m_reader.Value(), m_utf8);
            DxfCopyName(code == 2 ? block.name : block.secondName, kDxfNameSize, text.c_str());
            continue;
        }
        case 8: layerName = DxfEntityReader::ToUtf8(m_reader.Value(), m_utf8); continue;
        case 10: read = m_reader.Real(block.basePoint.x); break;
        case 20: read = m_reader.Real(block.basePoint.y); break;
        case 30: read = m_reader.Real(block.basePoint.z); break;
        case 70: {
            int16_t flags = 0;
            read = m_reader.Int16(flags);
            block.flags = flags & 0xFF;
            break;
        }
        default: continue;
        }
        if (!read)
            return false;
        if (code == 0)
            break;
    }
    if (m_reader.Failed())
        return false;
    if (m_reader.Code() != 0)
        return Truncated("BLOCKS");
    m_reader.Unread();
    block.layer = layerName.empty() ? 0 : m_layers.Find(layerName);
    const uint32_t handle = DxfAddBlock(m_store, block);
    if (handle)
        m_blocks.Remember(block.name, handle);
    else if (DxfGetBlockCount(m_store) < kDxfMaxBlocks && DxfBlockIndexByName(m_store, block.name) < 0)
        return FailTooLarge();
    return ReadEntities(handle, 1, "ENDBLK", "BLOCKS");
}

// Entities up to the "0"/end pair; a section end also closes a block that
// lacks its ENDBLK. block 0 with inBlock 1: a block that is passed over.
bool Loader::ReadEntities(uint32_t block, uint32_t inBlock, std::string_view end, const char* section)
{
    DxfEntityReader entities(m_reader, m_utf8);
    while (m_reader.ReadGroup()) {
        if (m_reader.Code() != 0)
            continue;
        // Read looks at the name before it reads on.
        const std::string_view name = m_reader.Value();
        if (name == end) {
            if (inBlock)
                entities.Skip();
            return !m_reader.Failed();
        }
        if (name == "ENDSEC") {
            m_reader.Unread();
            return true;
        }
        const DxfEntityReader::Result result = entities.Read(name);
        if (result == DxfEntityReader::Result::Ended)
            return m_reader.Failed() ? false : Truncated(section);
        const bool passedOver = inBlock && block == 0;
        if (result == DxfEntityReader::Result::Entity && !passedOver &&
            !StoreEntity(entities.Entity(), block, inBlock))
            return false;
        if (!Progress())
            return false;
    }
    return m_reader.Failed() ? false : Truncated(section);
}

uint32_t Loader::LayerHandle(const std::string& name)
{
    if (name.empty())
        return 0;
    if (const uint32_t handle = m_layers.Find(name))
        return handle;
    // A name the store would keep as nothing (a leading NUL, say) is layer
    // "0", as the writer names it; a record of its own would be a second "0".
    char kept[kDxfNameSize];
    DxfCopyName(kept, name.c_str());
    if (kept[0] == '\0')
        return 0;
    const uint32_t handle = DxfAddEntityLayer(m_store, name.c_str());
    if (handle)
        m_layers.Remember(name, handle);
    return handle;
}

bool Loader::StoreEntity(DxfReadEntity& e, uint32_t block, uint32_t inBlock)
{
    e.header.inBlock = inBlock;
    e.header.layer = LayerHandle(e.layerName);
    e.header.lineType = e.lineTypeName.empty() ? 0 : m_lineTypes.Find(e.lineTypeName);
    const uint16_t kind = e.header.kind;
    if ((kind == DXF_TEXT || kind == DXF_MTEXT) && !e.styleName.empty())
        e.data.text.style = m_textStyles.Find(e.styleName);
    if (kind == DXF_INSERT) {
        const uint32_t handle = m_blocks.Find(e.blockName);
        e.data.insert.block = handle ? handle : Unresolved();
    }
    if (kind == DXF_DIMENSION) {
        const uint32_t handle = m_blocks.Find(e.blockName);
        e.data.dimension.block = handle || e.blockName.empty() ? handle : Unresolved();
        // Without a name it names no style, not a nameless one of the table.
        const char* styleName = e.data.dimension.dimStyleName;
        e.data.dimension.dimStyle = styleName[0] ? m_dimStyles.Find(styleName) : 0;
        TakeStyleValuesNotOverridden(m_store, e.data.dimension);
        DxfRaiseDimBlockCounter(m_store, DimensionBlockNumber(e.blockName));
    }
    e.BindArrays();
    if (DxfAddEntity(m_store, block, e.header, e.data))
        return true;
    return FailTooLarge();
}

// A block further down the file is found once the whole file is read.
uint32_t Loader::Unresolved()
{
    m_unresolved = true;
    return kDxfNoBlock;
}

bool Loader::FailTooLarge()
{
    m_reader.Fail(CString::Formatted("The DXF file '%s' is too large to be read into memory.",
                                     m_reader.Path().c_str()));
    return false;
}

bool Loader::SkipTo(std::string_view end, const char* section)
{
    while (m_reader.ReadGroup())
        if (m_reader.Code() == 0 && m_reader.Value() == end)
            return true;
    return m_reader.Failed() ? false : Truncated(section);
}

bool Loader::Truncated(const char* section)
{
    if (!m_reader.Failed())
        m_reader.FailTruncated(section);
    return false;
}

bool Loader::Progress()
{
    if (!m_showProgress || m_reader.Size() == 0)
        return true;
    const int percent = static_cast<int>(m_reader.Position() * 100 / m_reader.Size());
    if (percent > m_lastPercent) {
        m_lastPercent = percent;
        if (!Reporter().Progress(percent, LoadResString(IDS_LOADING_IN_PROGRESS)))
            m_declined = true;
    }
    return !m_declined;
}

}  // namespace

int DxfLoadFile(DxfStore* store, uint32_t block, const char* fileName, bool showProgress)
{
    if (!store)
        return 0;
    Loader loader(store, block, showProgress);
    return loader.Run(fileName);
}
