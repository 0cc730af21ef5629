/*
 * Holds one store and forwards work on it to the Dxf functions. Create comes before the rest. The
 * setters turn names into handles and keep each value twice, in an m_current field and, for what
 * an entity header carries, in m_template. The adding methods fill a DxfEntityData for their kind
 * and end in AddKind, which puts a copy of the template before it and adds both to the current
 * block. Text and dimension styles are not in the template; they travel inside the entity's own
 * record.
 */
#include "drawing/formats/DxfDrawing.h"

#include "drawing/formats/DxfEntityImport.h"
#include "drawing/formats/DxfLoader.h"
#include "drawing/formats/DxfSaveFile.h"

#include <cstring>
#include <memory>

int CDxfDrawing::Create()
{
    // A store already held is kept with all its content. Starting afresh takes a Destroy first,
    // which leaves m_store null.
    if (m_store)
        return 0;
    m_store.reset(DxfStoreCreate());
    if (!m_store)
        return 0;
    // Handles have a meaning only within the store that gave them, so none may survive from an
    // earlier one.
    m_currentLayer = 0;
    m_currentLineType = 0;
    m_currentDimStyle = 0;
    m_currentTextStyle = 0;
    m_currentColor = 256;
    m_currentLineWeight = 0;
    m_currentThickness = 0.0;
    m_currentBlock = 0;
    // Everything starts at zero except the two fields whose neutral value is another one: colour
    // 256 is by layer, and the line type scale is a factor, so 1.
    m_template = DxfEntityHeader{};
    m_template.color = 256;
    m_template.lineTypeScale = 1.0;
    return 1;
}

int CDxfDrawing::Destroy()
{
    // Giving up the pointer before the store is destroyed keeps the smart pointer from destroying
    // it a second time. It also leaves m_store null, so that Create works again.
    return DxfStoreDestroy(m_store.release());
}

int CDxfDrawing::Load(const char* fileName, bool showProgress)
{
    // Block 0 stands for the ENTITIES section as the place the file's entities go to; AddBlock
    // passes a block handle here instead.
    return m_store ? DxfLoadFile(m_store.get(), 0, fileName, showProgress) : 0;
}

int CDxfDrawing::Save(const char* fileName, bool showProgress)
{
    return m_store ? DxfSaveFile(m_store.get(), fileName, showProgress) : 0;
}

int CDxfDrawing::ConvertEntities(CTLXCurves& curves, bool showProgress)
{
    return m_store ? ImportDxfEntities(m_store.get(), curves, showProgress) : 0;
}

uint32_t CDxfDrawing::FindTable(int type, const char* name)
{
    if (!m_store || !name)
        return 0;
    DxfTableRecord record{};
    DxfCopyName(record.head.name, name);
    return DxfFindTableEntry(m_store.get(), type, DXF_BY_NAME, record);
}

int CDxfDrawing::SetCurrentLayer(const char* name)
{
    const uint32_t layer = FindTable(DXF_TABLE_LAYER, name);
    if (!layer)
        return 0;
    // The layer has to be set before the line type: a line type chosen earlier is dropped here.
    m_currentLayer = m_template.layer = layer;
    m_currentLineType = m_template.lineType = 0;
    return 1;
}

int CDxfDrawing::SetCurrentLineType(const char* name)
{
    if (!m_store)
        return 0;
    // A null name succeeds with handle 0, whereas a name that is not in the table fails and leaves
    // the current line type alone.
    const uint32_t lineType = name ? FindTable(DXF_TABLE_LTYPE, name) : 0;
    if (name && !lineType)
        return 0;
    m_currentLineType = m_template.lineType = lineType;
    return 1;
}

int CDxfDrawing::SetCurrentTextStyle(const char* name)
{
    const uint32_t style = FindTable(DXF_TABLE_STYLE, name);
    if (!style)
        return 0;
    // Read by AddText when it fills its record, so a change affects later texts only.
    m_currentTextStyle = style;
    return 1;
}

int CDxfDrawing::SetCurrentDimStyle(const char* name)
{
    const uint32_t style = FindTable(DXF_TABLE_DIMSTYLE, name);
    if (!style)
        return 0;
    // Read by AddDimension when it fills its record.
    m_currentDimStyle = style;
    return 1;
}

int CDxfDrawing::SetCurrentColor(int16_t color)
{
    m_currentColor = m_template.color = color;
    return 1;
}

int CDxfDrawing::SetCurrentLineWeight(int16_t weight)
{
    m_currentLineWeight = m_template.lineWeight = weight;
    return 1;
}

int CDxfDrawing::SetCurrentThickness(double thickness)
{
    m_currentThickness = m_template.thickness = thickness;
    return 1;
}

int CDxfDrawing::SetCurrentBlock(uint32_t block)
{
    // Handle 0 needs no lookup, as it is no block; any other handle must belong to a block of this
    // store.
    if (block != 0 && DxfBlockIndexByHandle(m_store.get(), block) < 0)
        return 0;
    m_currentBlock = block;
    return 1;
}

uint32_t CDxfDrawing::AddTableEntry(int type, const DxfTableRecord& record)
{
    return m_store ? DxfAddTableEntry(m_store.get(), type, record) : 0;
}

// Copies a typed record byte for byte over the start of the general one. This holds only while the
// typed record is trivially copyable, lies at offset 0 of DxfTableRecord and is no larger than it;
// a new table type must keep to that.
template <typename Record>
static uint32_t AddTyped(CDxfDrawing& drawing, int type, const Record& record)
{
    auto entry = std::make_unique<DxfTableRecord>();
    std::memcpy(entry.get(), &record, sizeof record);
    return drawing.AddTableEntry(type, *entry);
}

uint32_t CDxfDrawing::AddLayerRecord(const DxfLayerRecord& r) { return AddTyped(*this, DXF_TABLE_LAYER, r); }
uint32_t CDxfDrawing::AddLineType(const DxfLineTypeRecord& r) { return AddTyped(*this, DXF_TABLE_LTYPE, r); }
uint32_t CDxfDrawing::AddTextStyle(const DxfTextStyleRecord& r) { return AddTyped(*this, DXF_TABLE_STYLE, r); }
uint32_t CDxfDrawing::AddDimStyle(const DxfDimStyleRecord& r) { return AddTyped(*this, DXF_TABLE_DIMSTYLE, r); }

uint32_t CDxfDrawing::AddBlock(const DxfBlockRecord& record, const char* fileName)
{
    if (!m_store)
        return 0;
    // The block must exist before the file is read, since its handle is the destination of the
    // load. The result tells whether the block was made, not whether the file could be read.
    const uint32_t block = DxfAddBlock(m_store.get(), record);
    if (block && fileName)
        DxfLoadFile(m_store.get(), block, fileName, false);
    return block;
}

uint32_t CDxfDrawing::FindBlock(const char* name)
{
    if (!m_store || !name)
        return 0;
    auto block = std::make_unique<DxfBlockRecord>();
    DxfCopyName(block->name, name);
    // DxfFindBlock moves the store's block cursor. Putting it back lets a caller look up a name in
    // the middle of its own walk over the blocks.
    const int cursor = DxfGetBlockCursor(m_store.get());
    const uint32_t handle = DxfFindBlock(m_store.get(), DXF_BY_NAME, *block);
    DxfSetBlockCursor(m_store.get(), cursor);
    return handle;
}

// The name is only found, not reserved: two calls with no block added between them return the same
// name.
CString CDxfDrawing::MakeUniqueName(char c)
{
    const CString base = CString::Formatted("*%c", c);
    if (DxfBlockIndexByName(m_store.get(), base) < 0)
        return base;
    for (int i = 1;; ++i) {
        CString name = CString::Formatted("%s%i", base.c_str(), i);
        if (DxfBlockIndexByName(m_store.get(), name) < 0)
            return name;
    }
}

uint32_t CDxfDrawing::AddEntity(uint32_t block, DxfEntityHeader& header, const DxfEntityData& data)
{
    return m_store ? DxfAddEntity(m_store.get(), block, header, data) : 0;
}

// Works on a copy of the template because the kind is set in it and AddEntity takes the header by
// a reference it may write to; the template stays fit for the next entity.
uint32_t CDxfDrawing::AddKind(uint16_t kind, const DxfEntityData& data)
{
    DxfEntityHeader header = m_template;
    header.kind = kind;
    return AddEntity(m_currentBlock, header, data);
}

uint32_t CDxfDrawing::AddLine(double x1, double y1, double x2, double y2)
{
    return AddLine3D(x1, y1, 0.0, x2, y2, 0.0);
}

uint32_t CDxfDrawing::AddLine3D(double x1, double y1, double z1, double x2, double y2, double z2)
{
    DxfEntityData data{};
    data.line = {{x1, y1, z1}, {x2, y2, z2}};
    return AddKind(DXF_LINE, data);
}

uint32_t CDxfDrawing::AddPoint(double x, double y)
{
    DxfEntityData data{};
    data.point.point = {x, y, 0.0};
    return AddKind(DXF_POINT, data);
}

uint32_t CDxfDrawing::AddCircle(double x, double y, double radius)
{
    DxfEntityData data{};
    data.circle = {{x, y, 0.0}, radius};
    return AddKind(DXF_CIRCLE, data);
}

uint32_t CDxfDrawing::AddArc(double x, double y, double radius, double startAngle, double endAngle)
{
    DxfEntityData data{};
    data.arc = {{x, y, 0.0}, radius, startAngle, endAngle};
    return AddKind(DXF_ARC, data);
}

uint32_t CDxfDrawing::AddSolid(const CPoint2D& p1, const CPoint2D& p2, const CPoint2D& p3, const CPoint2D& p4)
{
    DxfEntityData data{};
    // The corners are stored in the order given, and a DXF solid is outlined 1, 2, 4, 3. Corners
    // passed in order around a square would give a crossed outline.
    const CPoint2D* corners[] = {&p1, &p2, &p3, &p4};
    for (int i = 0; i < 4; ++i)
        data.solid.corners[i] = {corners[i]->x, corners[i]->y, 0.0};
    return AddKind(DXF_SOLID, data);
}

uint32_t CDxfDrawing::AddText(const char* text, double x, double y, double alignX, double alignY,
                              double height, int16_t justification, double rotation, double widthFactor)
{
    auto data = std::make_unique<DxfEntityData>();
    DxfTextRecord& t = data->text;
    // Fields not set below must read as zero.
    std::memset(&t, 0, sizeof t);
    t.insertion = {x, y, 0.0};
    t.second = {alignX, alignY, 0.0};
    t.height = height;
    t.justification = justification;
    t.rotation = rotation;
    t.widthFactor = widthFactor;
    t.style = m_currentTextStyle;
    DxfCopyName(t.text, text);
    return AddKind(DXF_TEXT, *data);
}

uint32_t CDxfDrawing::AddPolyline(const DxfVertex* vertices, uint32_t count, int16_t flags, double elevation)
{
    DxfEntityData data{};
    // The record takes a non-const pointer, hence the cast. It points at the caller's array, which
    // must stay alive during the call.
    data.polyline = {const_cast<DxfVertex*>(vertices), count, flags, elevation};
    return AddKind(DXF_POLYLINE, data);
}

uint32_t CDxfDrawing::AddInsert(uint32_t block, double x, double y, double xScale, double yScale,
                                double rotation)
{
    auto data = std::make_unique<DxfEntityData>();
    DxfInsertRecord& r = data->insert;
    std::memset(&r, 0, sizeof r);
    r.insertion = {x, y, 0.0};
    r.xScale = xScale;
    r.yScale = yScale;
    // The clearing left a z scale of 0, which would flatten the block.
    r.zScale = 1.0;
    r.rotation = rotation;
    r.block = block;
    return AddKind(DXF_INSERT, *data);
}

uint32_t CDxfDrawing::AddInsertByName(const char* name, double x, double y, double xScale,
                                      double yScale, double rotation)
{
    // An unknown name ends here, because AddInsert stores whatever handle it gets without looking
    // it up.
    const uint32_t block = FindBlock(name);
    return block ? AddInsert(block, x, y, xScale, yScale, rotation) : 0;
}
