#pragma once
// The object through which the program uses the DXF library: it owns one
// DXF drawing store and the current state an exporter adds entities with
// (layer, line type, text and dimension style, colour, line weight,
// thickness and the block receiving them), gathered in an entity header
// template. It also copies the store's tables into the program's own tables
// and its blocks into block definitions.
//
// Every operation fails (0) without a store and shows no message of its
// own; loading and saving show theirs.

#include "drawing/formats/DxfStore.h"

#include "core/Point2D.h"
#include "platform/CString.h"

#include <cstdint>

class CDimStyleArray;
class CLineTypeTable;
class CTLXCurve;
class CTLXCurves;
class CTLXLayers;
class CTextStyleArray;

class CDxfDrawing {
public:
    CDxfDrawing() = default;
    ~CDxfDrawing() { Destroy(); }
    CDxfDrawing(const CDxfDrawing&) = delete;
    CDxfDrawing& operator=(const CDxfDrawing&) = delete;

    // 1 when a new store was made; 0 when there is one already or none can be
    // had. Resets the current state.
    int Create();
    int Destroy();
    DxfStore* GetStore() const { return m_store.get(); }

    int Load(const char* fileName, bool showProgress);
    int Save(const char* fileName, bool showProgress);
    // The entities of the ENTITIES section into the collection.
    int ConvertEntities(CTLXCurves& curves, bool showProgress);

    // --- Current state (1, or 0 changing nothing when the name is unknown)

    // The line type goes back to by layer.
    int SetCurrentLayer(const char* name);
    // Null: by layer.
    int SetCurrentLineType(const char* name);
    int SetCurrentTextStyle(const char* name);
    int SetCurrentDimStyle(const char* name);
    int SetCurrentColor(int16_t color);
    int SetCurrentLineWeight(int16_t weight);
    int SetCurrentThickness(double thickness);
    // 0: the ENTITIES section; otherwise a block handle.
    int SetCurrentBlock(uint32_t block);
    uint32_t GetCurrentBlock() const { return m_currentBlock; }

    // --- Tables and blocks

    uint32_t AddTableEntry(int type, const DxfTableRecord& record);
    uint32_t AddLayerRecord(const DxfLayerRecord& record);
    uint32_t AddLineType(const DxfLineTypeRecord& record);
    uint32_t AddTextStyle(const DxfTextStyleRecord& record);
    uint32_t AddDimStyle(const DxfDimStyleRecord& record);
    // With a file name, the file's ENTITIES section fills the new block (its
    // tables and blocks join the store as in any load).
    uint32_t AddBlock(const DxfBlockRecord& record, const char* fileName);
    uint32_t FindBlock(const char* name);
    // "*" + c when no block has that name, else the first free "*c1", "*c2" ...
    CString MakeUniqueName(char c);

    // --- Entities, added to the current block with the template header

    uint32_t AddEntity(uint32_t block, DxfEntityHeader& header, const DxfEntityData& data);
    uint32_t AddLine(double x1, double y1, double x2, double y2);
    uint32_t AddLine3D(double x1, double y1, double z1, double x2, double y2, double z2);
    uint32_t AddPoint(double x, double y);
    uint32_t AddCircle(double x, double y, double radius);
    // Degrees, counter-clockwise from start to end.
    uint32_t AddArc(double x, double y, double radius, double startAngle, double endAngle);
    uint32_t AddSolid(const CPoint2D& p1, const CPoint2D& p2, const CPoint2D& p3, const CPoint2D& p4);
    // The current text style; at most 2,047 bytes of the text are kept.
    uint32_t AddText(const char* text, double x, double y, double alignX, double alignY,
                     double height, int16_t justification, double rotation, double widthFactor);
    uint32_t AddPolyline(const DxfVertex* vertices, uint32_t count, int16_t flags, double elevation);
    uint32_t AddInsert(uint32_t block, double x, double y, double xScale, double yScale, double rotation);
    // Nothing when no block has the name.
    uint32_t AddInsertByName(const char* name, double x, double y, double xScale, double yScale,
                             double rotation);
    // A DIMENSION of the dimension entity (kinds 17, 19, 20, 21) referring to
    // the block of its drawn geometry, with the current dimension style and
    // the entity's own style as overrides.
    uint32_t AddDimension(CTLXCurve& dimension, const char* blockName);

    // --- Copying into the program's tables (replace empties the target
    // first; without it, names already there are passed over)

    int ImportLayers(const CLineTypeTable& lineTypes, CTLXLayers& layers, bool replace);
    int ImportLineTypes(CLineTypeTable& lineTypes, double& lineTypeScale, bool replace);
    int ImportTextStyles(CTextStyleArray& styles, bool replace);
    int ImportDimStyles(CDimStyleArray& styles, const CTextStyleArray& textStyles, bool replace);
    // Every block holding entities whose name no definition has becomes a
    // block definition of the collection.
    int ImportEntities(CTLXCurves& curves, bool replace);
    // The blocks of a DXF file that this store lacks, on the current layer
    // "0", with handles of this store. 1 when both stores could be used (also
    // when the file could not be read), 0 otherwise.
    int ImportBlocksFromFile(const char* fileName);

private:
    uint32_t AddKind(uint16_t kind, const DxfEntityData& data);
    uint32_t FindTable(int type, const char* name);

    DxfStorePtr m_store;
    uint32_t m_currentLayer = 0;
    uint32_t m_currentLineType = 0;
    uint32_t m_currentDimStyle = 0;
    uint32_t m_currentTextStyle = 0;
    int16_t m_currentColor = 256;
    int16_t m_currentLineWeight = 0;
    double m_currentThickness = 0.0;
    uint32_t m_currentBlock = 0;
    DxfEntityHeader m_template{};
};
