#include "drawing/formats/DxfExport.h"

#include "drawing/formats/DxfDimStyleFields.h"
#include "drawing/formats/DxfDrawing.h"
#include "drawing/formats/DxfExplode.h"
#include "drawing/formats/PatternPathDxf.h"

#include "drawing/entities/BlockDefArray.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/DimData.h"
#include "drawing/entities/DimParams.h"
#include "drawing/entities/DimStyle.h"
#include "drawing/entities/DimStyleArray.h"
#include "drawing/entities/LineArc.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/PatternPath.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/styles/ArrowheadTable.h"
#include "drawing/styles/TextStyleArray.h"

#include "core/BoundingBox.h"
#include "core/Globals.h"
#include "geomlib/gk_record.h"
#include "platform/UserFolders.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr double kTextHeightFactor = 1.2;
constexpr double kStyleHeightFactor = 1.5;
// The colour a pattern path is written in where its own is negative.
constexpr int16_t kPathColorInForce = -1;

// The DXF colour number of a colour of the drawing.
int16_t DxfColor(int16_t color)
{
    return color == -2 ? 0 : color == -1 ? 256 : color;
}

std::string Key(const char* name)
{
    std::string key(name ? name : "");
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return key;
}

CString NameOrUnnamed(const CString& name, int index)
{
    return name.IsEmpty() ? CString::Formatted("FromGraviel_Unnamed_%i", index) : name;
}

CString Replace(const char* name, const char* from, char to)
{
    CString out(name ? name : "");
    for (int i = 0; i < out.GetLength(); ++i)
        if (std::strchr(from, out[i]))
            out.SetAt(i, to);
    return out;
}

// Names given in the file, unique without regard to case: a cleaned name
// that is taken gets "_1", "_2" ...
class FileNames {
public:
    void Reserve(const char* name) { m_taken.insert(Key(name)); }
    CString Claim(const CString& original, const CString& cleaned)
    {
        CString name = cleaned;
        if (cleaned != original)
            for (int i = 1; m_taken.count(Key(name)); ++i)
                name = CString::Formatted("%s_%i", cleaned.c_str(), i);
        m_taken.insert(Key(name));
        return name;
    }

private:
    std::set<std::string> m_taken;
};

// The justification written for an alignment code of a text.
int16_t Justification(int32_t alignment)
{
    static const int16_t kJustifications[16] = {0, 0, 0, 1, 4, 2, 0, 768, 769, 770, 512, 513, 514, 256, 257, 258};
    return alignment >= 0 && alignment < 16 ? kJustifications[alignment] : 0;
}

}  // namespace

double DxfDegrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

CString DxfCleanLayerName(const char* name)
{
    return Replace(Replace(name, "*|", '-'), " <>/\\", '_');
}

CString DxfCleanBlockName(const char* name)
{
    return Replace(name, " <>/\\:;?|,+'.", '_');
}

std::string DxfArrowBlocksFile()
{
    const std::string folder = g_InstallFolder.IsEmpty() ? InstalledDataFolder() : g_InstallFolder.str();
    return folder + "DimArrows.dxf";
}

namespace {

// The heights of an entity that is a CAM move: before and after the move.
struct MoveHeights {
    double before = 0.0;
    double after = 0.0;
    uint8_t rapid = 0;
    uint8_t special = 0;
};

// The values a reference passes to the entities of its block drawn "by block".
struct ByBlock {
    int16_t lineType = kLineTypeSolid;
};

class CDxfExport {
public:
    CDxfExport(CTLXCurves& curves, CDxfExplode& explode) : m_curves(curves), m_explode(explode) {}

    int Run(const char* path, bool showProgress)
    {
        if (!m_dxf.Create())
            return 0;
        ExportLineTypes();
        ExportTextStyles();
        ExportDimStyles();
        ExportLayers();
        ExportBlockDefinitions();
        m_dxf.ImportBlocksFromFile(DxfArrowBlocksFile().c_str());
        m_dxf.SetCurrentBlock(0);
        ExportAll(m_curves);
        return m_dxf.Save(path, showProgress);
    }

private:
    void ExportLineTypes();
    void ExportTextStyles();
    void ExportDimStyles();
    void ExportLayers();
    void ExportBlockDefinitions();
    void ExportAll(CTLXCurves& curves);
    void ExportDxf(CTLXCurve& entity);
    void SetProperties(CTLXCurve& entity);
    void ExportDxfPolyline(CTLXCurve& entity, GK_CURVE* record);
    void ExportDxfStartPolyline(CTLXCurve& entity, GK_CURVE* record, double z);
    void ExportCircle(CTLXCurve& entity);
    void ExportPoint(CTLXCurve& entity, const MoveHeights* move);
    void ExportRegion(CTLXCurve& entity);
    void ExportText(CTLXCurve& entity);
    void ExportTextPath(CTLXCurve& entity);
    void ExportDxfDimension(CTLXCurve& entity);
    void ExportDimLines(CTLXCurve& drawn, CDimData& dim);
    void ExportDimTexts(CTLXCurve& entity, CDimData& dim);
    void ExportDimArrows(CTLXCurve& entity, CTLXCurve& drawn);
    void ExportBlockReference(CTLXCurve& entity);
    bool ExportDxfPattern(CTLXCurve& entity, const CTextStyle* style = nullptr);
    uint32_t BeginAnonymousBlock(char letter, double baseX, double baseY);
    CString LineTypeName(int16_t index) const;
    bool HasSymbols(int16_t lineType) const;

    CTLXCurves& m_curves;
    CDxfExplode& m_explode;
    CDxfDrawing m_dxf;
    std::vector<CString> m_lineTypeNames;  // by line-type index
    CString m_continuous;
    std::vector<CString> m_layerNames;     // by layer index
    std::unordered_map<std::string, CString> m_blockNames;  // upper-cased definition name
    ByBlock m_byBlock;
    // Of the entity being written: the colour it goes out in and whether
    // its line type carries symbols (which only its drawn path shows).
    int16_t m_entityColor = 256;
    bool m_symbolLineType = false;
};

// Dashes and gaps of a plain dashed line type; solid and symbol line types
// go out without a pattern.
void CDxfExport::ExportLineTypes()
{
    const CLineTypeTable& table = m_curves.GetLineTypes();
    for (int i = 0; i < table.GetSize(); ++i) {
        const CLineType& lineType = *table.GetAt(i);
        DxfLineTypeRecord record{};
        const CString name = NameOrUnnamed(lineType.m_name, i);
        DxfCopyName(record.name, name.c_str());
        DxfCopyName(record.description, lineType.m_description.c_str());
        const bool dashed = lineType.m_solid == 0 && lineType.m_symbols.IsEmpty();
        if (dashed) {
            const int n = std::min(lineType.m_dashPoints.GetSize(), kDxfMaxLineTypeElements);
            for (int e = 1; e < n; ++e) {
                const CPoint2D& dash = *lineType.m_dashPoints.GetAt(e);
                record.elements[e - 1] = dash.kind ? dash.x : -dash.x;
            }
            record.elementCount = static_cast<int16_t>(std::max(n - 1, 0));
            record.patternLength = lineType.m_patternLength;
        }
        m_dxf.AddLineType(record);
        m_lineTypeNames.push_back(name);
        if (m_continuous.IsEmpty() && lineType.m_solid != 0 && lineType.m_symbols.IsEmpty())
            m_continuous = name;
    }
    if (m_continuous.IsEmpty()) {
        DxfLineTypeRecord continuous{};
        DxfCopyName(continuous.name, "Continuous");
        DxfCopyName(continuous.description, "Solid line");
        m_dxf.AddLineType(continuous);
        m_continuous = "Continuous";
    }
}

// The heights go out as the import takes them in, so a file read back keeps them.
void CDxfExport::ExportTextStyles()
{
    const CTextStyleArray& styles = m_curves.GetTextStyles();
    for (int i = 0; i < styles.GetSize(); ++i) {
        const CTextStyle& style = *styles.GetAt(i);
        DxfTextStyleRecord record{};
        DxfCopyName(record.name, NameOrUnnamed(style.m_name, i).c_str());
        DxfCopyName(record.fontFile, style.m_face.c_str());
        record.obliqueAngle = DxfDegrees(style.m_obliqueAngle);
        record.generationFlags = static_cast<uint8_t>((style.m_backwards ? 2 : 0) | (style.m_upsideDown ? 4 : 0));
        record.widthFactor = style.m_widthFactor;
        record.fixedHeight = style.m_height / kStyleHeightFactor;
        record.lastHeight = record.fixedHeight;
        m_dxf.AddTextStyle(record);
    }
}

void CDxfExport::ExportDimStyles()
{
    const CDimStyleArray& styles = m_curves.GetDimensionStyles();
    for (int i = 0; i < styles.GetSize(); ++i) {
        const CDimStyle& style = *styles.GetAt(i);
        auto record = std::make_unique<DxfDimStyleRecord>();
        std::memset(record.get(), 0, sizeof *record);
        DxfCopyName(record->name, NameOrUnnamed(style.m_name, i).c_str());
        DxfTableRecord search{};
        DxfCopyName(search.head.name, style.m_textStyle.m_name.c_str());
        record->textStyle = DxfFindTableEntry(m_dxf.GetStore(), DXF_TABLE_STYLE, DXF_BY_NAME, search);
        DxfDimVariablesFromStyle(style, record->values, record->dimLineColor);
        m_dxf.AddDimStyle(*record);
    }
}

void CDxfExport::ExportLayers()
{
    CTLXLayers& layers = m_curves.GetLayers();
    FileNames names;
    for (int i = 0; i < layers.GetCount(); ++i)
        names.Reserve(layers.GetItem(i)->m_name);
    for (int i = 0; i < layers.GetCount(); ++i) {
        const CTLXLayer& layer = *layers.GetItem(i);
        const CString original = NameOrUnnamed(layer.m_name, i);
        const CString name = names.Claim(original, DxfCleanLayerName(original));
        DxfLayerRecord record{};
        DxfCopyName(record.name, name.c_str());
        record.color = static_cast<int16_t>(layer.m_color);
        record.lineWeight = layer.m_lineWeight;
        record.on = layer.m_on;
        record.plot = layer.m_print;
        DxfTableRecord search{};
        DxfCopyName(search.head.name, LineTypeName(layer.m_lineType).c_str());
        record.lineType = DxfFindTableEntry(m_dxf.GetStore(), DXF_TABLE_LTYPE, DXF_BY_NAME, search);
        m_dxf.AddLayerRecord(record);
        m_layerNames.push_back(name);
    }
}

void CDxfExport::ExportBlockDefinitions()
{
    auto* table = dynamic_cast<CBlockDefArray*>(&m_curves.GetItemTable());
    if (!table)
        return;
    FileNames names;
    for (int i = 0; i < table->GetSize(); ++i)
        names.Reserve(table->GetAt(i)->m_name);
    for (int i = 0; i < table->GetSize(); ++i) {
        CBlockDef& def = *table->GetAt(i);
        const CString name = names.Claim(def.m_name, DxfCleanBlockName(def.m_name));
        DxfBlockRecord record{};
        DxfCopyName(record.name, name.c_str());
        DxfCopyName(record.secondName, def.m_texts3[0].c_str());
        record.basePoint = {def.m_basePoint.x, def.m_basePoint.y, 0.0};
        record.flags = name.GetAt(0) == '*' ? 1 : 0;
        const uint32_t block = m_dxf.AddBlock(record, nullptr);
        if (!block)
            continue;
        m_blockNames[Key(def.m_name)] = name;
        m_dxf.SetCurrentBlock(block);
        ExportAll(def.GetCurves());
    }
    m_dxf.SetCurrentBlock(0);
}

void CDxfExport::ExportAll(CTLXCurves& curves)
{
    for (int i = 0; i < curves.GetCount(); ++i) {
        CTLXCurve& entity = *curves.GetItem(i);
        if (!entity.IsErased())
            ExportDxf(entity);
    }
}

bool CDxfExport::HasSymbols(int16_t index) const
{
    if (index < 0 || index >= static_cast<int>(m_lineTypeNames.size()))
        return false;
    const CLineType* lineType = m_curves.GetLineTypes().GetAt(index);
    return lineType && !lineType->m_symbols.IsEmpty();
}

CString CDxfExport::LineTypeName(int16_t index) const
{
    if (index < 0 || index >= static_cast<int>(m_lineTypeNames.size()) || !m_curves.GetLineTypes().GetAt(index))
        return m_continuous;
    // Symbols along a line exist in no other program: the line goes out solid.
    if (HasSymbols(index))
        return m_continuous;
    return m_lineTypeNames[static_cast<size_t>(index)];
}

// Layer, colour, line weight (whose value also travels as the thickness, in
// millimetres; the special weights -1 to -5 carry none) and the line type
// the entity is drawn with.
void CDxfExport::SetProperties(CTLXCurve& entity)
{
    const int layer = entity.GetLayer() >= 0 && entity.GetLayer() < static_cast<int>(m_layerNames.size())
                          ? entity.GetLayer()
                          : 0;
    if (!m_layerNames.empty())
        m_dxf.SetCurrentLayer(m_layerNames[static_cast<size_t>(layer)].c_str());
    const int16_t color = entity.GetColor();
    m_entityColor = DxfColor(color);
    m_dxf.SetCurrentColor(m_entityColor);
    const int16_t weight = entity.GetLineWeight();
    const bool special = weight >= -5 && weight <= -1;
    m_dxf.SetCurrentLineWeight(special ? 0 : weight);
    m_dxf.SetCurrentThickness(!special && weight > 0 ? weight * kDxfMillimetresPerWeight : 0.0);
    int16_t lineType = entity.GetLineType();
    if (lineType == kLineTypeByLayer)
        lineType = m_curves.GetLayers().GetLayer(layer).m_lineType;
    else if (lineType == kLineTypeByBlock)
        lineType = m_byBlock.lineType;
    m_dxf.SetCurrentLineType(LineTypeName(lineType).c_str());
    m_symbolLineType = HasSymbols(lineType);
}

void CDxfExport::ExportDxf(CTLXCurve& entity)
{
    SetProperties(entity);
    if (m_symbolLineType && m_explode.DrawsWithPattern(entity.GetKind()) && ExportDxfPattern(entity))
        return;
    MoveHeights move;
    const bool isMove = entity.GetStartPoint(move.before, move.after, move.rapid, move.special);
    switch (entity.GetKind()) {
    case CTLXCurve::kLine: {
        CPoint2D start, end;
        if (entity.GetEndPointRec(0, start) && entity.GetEndPointRec(1, end))
            m_dxf.AddLine3D(start.x, start.y, isMove ? move.before : 0.0, end.x, end.y, isMove ? move.after : 0.0);
        break;
    }
    case CTLXCurve::kArc:
    case CTLXCurve::kPolyline:
        if (isMove)
            ExportDxfStartPolyline(entity, entity.GetGeometry(1), move.after);
        else
            ExportDxfPolyline(entity, entity.GetGeometry(1));
        break;
    case CTLXCurve::kCircle:
        ExportCircle(entity);
        break;
    case CTLXCurve::kSpline:
    case CTLXCurve::kEllipse:
    case CTLXCurve::kEllipticalArc:
    case CTLXCurve::kSmartShape:
        ExportDxfPolyline(entity, entity.GetGeometry(0));
        break;
    case CTLXCurve::kPoint:
        ExportPoint(entity, isMove ? &move : nullptr);
        break;
    case CTLXCurve::kRegion:
        ExportRegion(entity);
        break;
    case CTLXCurve::kText:
        ExportText(entity);
        break;
    case CTLXCurve::kTextPath:
        ExportTextPath(entity);
        break;
    case CTLXCurve::kDimLinear:
    case CTLXCurve::kDimArcAngle:
    case CTLXCurve::kDimOrdinate:
    case CTLXCurve::kDimAngular:
    case CTLXCurve::kDimRadial:
    case CTLXCurve::kDimLeader:
        ExportDxfDimension(entity);
        break;
    case CTLXCurve::kBlock:
        ExportBlockReference(entity);
        break;
    default:
        break;
    }
}

void CDxfExport::ExportDxfPolyline(CTLXCurve& entity, GK_CURVE* record)
{
    ExportDxfStartPolyline(entity, record, 0.0);
}

// One open POLYLINE at height z: each vertex carries the bulge of the span
// that starts at it.
void CDxfExport::ExportDxfStartPolyline(CTLXCurve& entity, GK_CURVE* record, double z)
{
    CLineArcArray spans;
    if (!record || entity.GetSegmentList(spans, false, record) == 0)
        return;
    std::vector<DxfVertex> vertices;
    vertices.reserve(static_cast<size_t>(spans.GetSize()) + 1);
    for (int i = 0; i < spans.GetSize(); ++i) {
        const CLineArc& span = *spans.GetAt(i);
        const double bulge = span.IsArc() ? std::tan(span.m_sweep / 4.0) : 0.0;
        vertices.push_back({span.m_startX, span.m_startY, z, bulge});
    }
    const CLineArc& last = *spans.GetAt(spans.GetSize() - 1);
    vertices.push_back({last.m_endX, last.m_endY, z, 0.0});
    m_dxf.AddPolyline(vertices.data(), static_cast<uint32_t>(vertices.size()), 0, z);
}

void CDxfExport::ExportCircle(CTLXCurve& entity)
{
    GK_POINT centre{};
    double radius = 0.0;
    const GK_CURVE* record = entity.GetGeometry(1);
    if (record && gk_arc_get_centre(record, &centre) && gk_arc_get_radius(record, &radius))
        m_dxf.AddCircle(centre.x, centre.y, radius);
}

// A point that is a CAM move: the line the tool travels along it.
void CDxfExport::ExportPoint(CTLXCurve& entity, const MoveHeights* move)
{
    CPointArray points;
    if (!entity.GetCharacteristicPoints(points) || points.IsEmpty())
        return;
    const CPoint2D& at = *points.GetAt(0);
    if (move)
        m_dxf.AddLine3D(at.x, at.y, move->before, at.x, at.y, move->after);
    else
        m_dxf.AddPoint(at.x, at.y);
}

uint32_t CDxfExport::BeginAnonymousBlock(char letter, double baseX, double baseY)
{
    DxfBlockRecord record{};
    DxfCopyName(record.name, m_dxf.MakeUniqueName(letter).c_str());
    record.basePoint = {baseX, baseY, 0.0};
    record.flags = 1;
    const uint32_t block = m_dxf.AddBlock(record, nullptr);
    if (block)
        m_dxf.SetCurrentBlock(block);
    return block;
}

// The outer boundary and the islands in a block of their own, inserted
// where its base point lies, so every coordinate keeps its value.
void CDxfExport::ExportRegion(CTLXCurve& entity)
{
    CBoundingBox box;
    entity.GetExtents(box);
    const uint32_t previous = m_dxf.GetCurrentBlock();
    if (!BeginAnonymousBlock('R', box.left, box.top))
        return;
    const auto* region = entity.GetKindDataAs<CRegionData>();
    const CPatternPath* pattern = m_symbolLineType ? entity.GetPatternPath() : nullptr;
    if (pattern && pattern->GetCount() > 0) {
        WritePatternPathToDxf(*pattern, m_dxf, m_entityColor, nullptr);
    } else {
        ExportDxfPolyline(entity, entity.GetGeometry(1));
        if (region)
            for (int i = 0; i < region->GetBoundaryCount(); ++i)
                if (CTLXCurve* island = region->GetBoundary(i))
                    ExportDxfPolyline(*island, island->GetGeometry(1));
    }
    if (region && region->m_fillCache)
        WritePatternPathToDxf(*region->m_fillCache.Get(), m_dxf, m_entityColor, nullptr);
    const uint32_t block = m_dxf.GetCurrentBlock();
    m_dxf.SetCurrentBlock(previous);
    m_dxf.AddInsert(block, box.left, box.top, 1.0, 1.0, 0.0);
}

// The height goes out as the import takes it in, so a file read back keeps it.
void CDxfExport::ExportText(CTLXCurve& entity)
{
    const auto* text = entity.GetKindDataAs<CCurveTextData>();
    if (!text)
        return;
    m_dxf.SetCurrentTextStyle(text->m_style.m_name.c_str());
    const CPoint2D& at = text->m_insertion;
    m_dxf.AddText(text->m_text.c_str(), at.x, at.y, at.x, at.y, text->m_style.m_height / kTextHeightFactor,
                  Justification(text->m_alignment), DxfDegrees(text->m_rotation), text->m_style.m_widthFactor);
}

// The characters where they are drawn along the path, as one-character
// texts of the text's style; the path itself is not drawn.
void CDxfExport::ExportTextPath(CTLXCurve& entity)
{
    const auto* text = entity.GetKindDataAs<CCurveTextData>();
    if (!text)
        return;
    m_dxf.SetCurrentTextStyle(text->m_style.m_name.c_str());
    const CPatternPath* glyphs = entity.GetPatternPath();
    if (!glyphs || glyphs->GetCount() == 0)
        m_explode.PlaceTextPathGlyphs(entity);
    ExportDxfPattern(entity, &text->m_style);
}

// A dimension goes out as it is drawn: lines, texts and arrowheads in a
// block of its own, generated afresh from a copy so the drawing's own
// generation (made with the screen's pens) stays as it is. Linear, ordinate,
// angular and radial dimensions refer to the block through a DIMENSION (the
// block at its own coordinates, base point at the origin); arc-length
// dimensions and leaders insert it at its base point.
void CDxfExport::ExportDxfDimension(CTLXCurve& entity)
{
    if (!entity.GetKindDataAs<CDimData>())
        return;
    CTLXCurve drawn(-1, entity.GetTolerance());
    drawn.CopyFrom(entity);
    drawn.SetLayer(entity.GetLayer());
    CDimPens pens = m_explode.DimensionPens(drawn, m_byBlock.lineType);
    pens.lineColor = pens.extColor = kPathColorInForce;
    drawn.GenerateDimCurves(pens);
    auto* dim = drawn.GetKindDataAs<CDimData>();
    if (!dim)
        return;
    if (dim->m_style)
        m_dxf.SetCurrentDimStyle(dim->m_style->m_name.c_str());
    const int16_t kind = drawn.GetKind();
    const bool inserted = kind == CTLXCurve::kDimArcAngle || kind == CTLXCurve::kDimLeader;
    CPoint2D base(0.0, 0.0, 1);
    if (kind == CTLXCurve::kDimLeader && dim->m_generated && dim->m_generated->GetCount() > 0)
        dim->m_generated->GetExtents(false).GetCenter(base);
    const uint32_t previous = m_dxf.GetCurrentBlock();
    SetProperties(entity);
    const uint32_t block = BeginAnonymousBlock('B', base.x, base.y);
    if (!block)
        return;
    ExportDimLines(drawn, *dim);
    ExportDimTexts(entity, *dim);
    ExportDimArrows(entity, drawn);
    SetProperties(entity);
    if (kind == CTLXCurve::kDimOrdinate)
        ExportDxfPolyline(drawn, drawn.GetGeometry(1));
    CPointArray points;
    drawn.GetCharacteristicPoints(points);
    for (int i = 0; i < points.GetSize(); ++i)
        m_dxf.AddPoint(points.GetAt(i)->x, points.GetAt(i)->y);
    m_dxf.SetCurrentBlock(previous);
    SetProperties(entity);
    if (inserted) {
        m_dxf.AddInsert(block, base.x, base.y, 1.0, 1.0, 0.0);
        return;
    }
    DxfBlockRecord record{};
    record.handle = block;
    if (DxfFindBlock(m_dxf.GetStore(), DXF_BY_HANDLE, record))
        m_dxf.AddDimension(entity, record.name);
}

// The generated curves other than texts, then the dimension lines and the
// extension lines in the style's colours, dashed as their line types dash
// them on screen (so the pieces themselves go out solid).
void CDxfExport::ExportDimLines(CTLXCurve& drawn, CDimData& dim)
{
    if (dim.m_generated)
        for (int i = 0; i < dim.m_generated->GetCount(); ++i) {
            CTLXCurve& curve = *dim.m_generated->GetItem(i);
            if (!curve.IsErased() && curve.GetKind() != CTLXCurve::kText)
                ExportDxf(curve);
        }
    SetProperties(drawn);
    m_dxf.SetCurrentLineType(m_continuous.c_str());
    const CDimStyle* style = dim.m_style.get();
    const int16_t colors[2] = {DxfColor(style ? style->m_dimLineColor : -2),
                               DxfColor(style ? style->m_extLineColor : -2)};
    for (int i = 0; i < 2; ++i)
        if (dim.m_patterns[i])
            WritePatternPathToDxf(*dim.m_patterns[i], m_dxf, colors[i], nullptr);
}

// Each text in a block of its own on the dimension's layer, inserted where
// it stands.
void CDxfExport::ExportDimTexts(CTLXCurve& entity, CDimData& dim)
{
    if (!dim.m_generated)
        return;
    for (int i = 0; i < dim.m_generated->GetCount(); ++i) {
        CTLXCurve& text = *dim.m_generated->GetItem(i);
        if (text.IsErased() || text.GetKind() != CTLXCurve::kText)
            continue;
        const uint32_t outer = m_dxf.GetCurrentBlock();
        const int16_t layer = text.GetLayer();
        text.SetLayer(entity.GetLayer());
        const uint32_t block = BeginAnonymousBlock('B', 0.0, 0.0);
        if (block)
            ExportDxf(text);
        text.SetLayer(layer);
        m_dxf.SetCurrentBlock(outer);
        SetProperties(entity);
        if (block)
            m_dxf.AddInsert(block, 0.0, 0.0, 1.0, 1.0, 0.0);
    }
}

// The arrow blocks the dimension shows, at their tips, turned the way they
// point and scaled by their size, in the dimension-line colour.
void CDxfExport::ExportDimArrows(CTLXCurve& entity, CTLXCurve& drawn)
{
    CDimArrow arrows[2];
    if (drawn.ComputeDimArrows(arrows[0], arrows[1]) == 0)
        return;
    SetProperties(entity);
    const CDimStyle* style = drawn.GetDimStyle();
    m_dxf.SetCurrentColor(DxfColor(style ? style->m_dimLineColor : -2));
    const CArrowheadTable table;
    for (const CDimArrow& arrow : arrows) {
        if (arrow.style < 0 || !(arrow.size > 0.0))
            continue;
        CString name("_");
        name += table.KeyFromIndex(arrow.style);
        m_dxf.AddInsertByName(name.c_str(), arrow.tip.x, arrow.tip.y, arrow.size, arrow.size,
                              DxfDegrees(arrow.direction));
    }
}

// The path the entity was last drawn with, dashes and symbols (characters
// only with a style), in a block of its own whose base point is the path's
// origin, inserted there.
bool CDxfExport::ExportDxfPattern(CTLXCurve& entity, const CTextStyle* style)
{
    const CPatternPath* path = entity.GetPatternPath();
    if (!path || path->GetCount() == 0 || !path->HasOrigin())
        return false;
    const uint32_t previous = m_dxf.GetCurrentBlock();
    const uint32_t block = BeginAnonymousBlock('B', path->GetOriginX(), path->GetOriginY());
    if (!block)
        return false;
    WritePatternPathToDxf(*path, m_dxf, m_entityColor, style);
    m_dxf.SetCurrentBlock(previous);
    SetProperties(entity);
    m_dxf.AddInsert(block, path->GetOriginX(), path->GetOriginY(), 1.0, 1.0, 0.0);
    return true;
}

void CDxfExport::ExportBlockReference(CTLXCurve& entity)
{
    const auto it = m_blockNames.find(Key(entity.GetBlockName()));
    if (it == m_blockNames.end())
        return;
    double sx = 1.0, sy = 1.0;
    entity.GetInsertScale(sx, sy);
    const CPoint2D at = entity.GetInsertPoint();
    m_byBlock.lineType = entity.GetLineType();
    m_dxf.AddInsertByName(it->second.c_str(), at.x, at.y, sx, sy, DxfDegrees(entity.GetInsertRotation()));
}

}  // namespace

int ExportCurvesToDxf(CTLXCurves& curves, CDxfExplode& explode, const char* path, bool showProgress)
{
    CDxfExport exporter(curves, explode);
    return exporter.Run(path, showProgress);
}
