/*
 * Writes a DXF file as pairs of lines, a group code and then its value, gathered in memory and
 * sent to the file in large pieces. The caller opens a writer, fills one section after another
 * with tables, blocks or entities, and finishes with DxfFileClose; openSection and openTable let
 * calls that come out of turn be refused with 0. A table entry or entity is built in a buffer of
 * its own and joins the output whole or not at all. Layer, line type, colour, weight and text
 * style stay set for the entities that follow. A failed file write is remembered and reported at
 * the close.
 */
#include "drawing/formats/DxfWriter.h"

#include "drawing/formats/DxfSplinePolyline.h"
#include "core/Tolerances.h"

#include "platform/FileException.h"
#include "platform/Reporter.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Pairs gathered before they go to the file.
constexpr size_t kFlushSize = 1 << 20;
// Bulges and tangents of smaller magnitude are not written.
constexpr double kWrittenValueTol = 0.0000001;
constexpr char kLineEnd[] = "\r\n";

// Pairs go to the entity buffer between BeginEntity or WriteEntry and EndEntity, and straight to
// the output otherwise, so the same DxfWrite functions serve section marks and entities.
std::string& Target(DxfWriter& w)
{
    return w.inEntity ? w.entity : w.out;
}

// The exception ends here as a flag, so a caller halfway through a drawing need not handle it;
// DxfFileClose turns the flag into a message and an abort. After a failure nothing more is sent to
// the file.
void Flush(DxfWriter& w)
{
    if (w.ioFailed || w.out.empty())
        return;
    try {
        w.file.Write(w.out.data(), static_cast<unsigned>(w.out.size()));
    } catch (const CFileException&) {
        w.ioFailed = true;
    }
    w.out.clear();
}

void AppendCode(std::string& s, int code)
{
    // The longest 32-bit value, -2147483648, takes 11 characters. std::to_chars adds no
    // terminating zero, hence the append up to result.ptr.
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, code);
    s.append(digits, result.ptr);
    s += kLineEnd;
}

// Texts of the file are Windows-1252 on one line.
std::string FileText(std::string_view text)
{
    std::string out = Utf8ToCp1252(text);
    // A line break inside a value would end it early, and the rest would be read as the next group
    // code, so each break becomes a space.
    for (char& c : out)
        if (c == '\r' || c == '\n')
            c = ' ';
    return out;
}

// While a block is open, openSection holds the sum of the BLOCKS and ENTITIES codes. Entities are
// thus taken in their own section and inside a block, but not between two blocks.
bool CanWriteEntity(const DxfWriter& w)
{
    return w.openSection == DXF_SECTION_ENTITIES ||
           w.openSection == DXF_SECTION_BLOCKS + DXF_SECTION_ENTITIES;
}

// The entity's pairs go to a buffer of their own and reach the output only
// when every one of them could be written.
bool BeginEntity(DxfWriter& w, const char* name)
{
    // Tested before any state changes, so a refused entity leaves inEntity as it was. After a true
    // result EndEntity has to follow, or later section marks would land in the entity buffer.
    if (!CanWriteEntity(w))
        return false;
    w.entity.clear();
    w.inEntity = true;
    w.entityFailed = false;
    DxfWriteString(w, 0, name);
    return true;
}

// Returns 0 when a real of the entity was not finite. A 1 means that the pairs joined the output,
// not that they reached the file.
int EndEntity(DxfWriter& w)
{
    // Reset before the failure test, so that after a dropped entity, too, later pairs go to the
    // output again.
    w.inEntity = false;
    if (w.entityFailed)
        return 0;
    w.out += w.entity;
    if (w.out.size() >= kFlushSize)
        Flush(w);
    return 1;
}

void WriteLayerPair(DxfWriter& w)
{
    DxfWriteString(w, 8, w.layerName.empty() ? "0" : w.layerName);
}

// By layer (256) is what a missing colour means; by block (0) is written, so
// the entities of a block keep following the colour of their reference.
void WriteColorPair(DxfWriter& w)
{
    if (w.color >= 0 && w.color <= 255)
        DxfWriteInt(w, 62, w.color);
}

void WriteLineTypePair(DxfWriter& w)
{
    if (!w.lineTypeName.empty())
        DxfWriteString(w, 6, w.lineTypeName);
}

// The line weight travels as group 39 in millimetres. Without a weight, a
// thickness above 0 takes the same place, so that a weight read back as the
// thickness is written again where it stood: group 39 is written once.
void WriteWeightPair(DxfWriter& w, double thickness)
{
    // The weight counts hundredths of a millimetre: 25 goes out as 0.250000. Zero or a negative
    // number counts as no weight.
    if (w.lineWeight > 0)
        DxfWriteReal(w, 39, w.lineWeight * 0.01);
    else if (thickness > 0.0)
        DxfWriteReal(w, 39, thickness);
}

// Without is for entities that carry no group 39 or, like DxfWritePoint, write it themselves.
enum class Weight { Without, With };

// 0/name, 8/layer, [39/weight or thickness], [62/colour], [6/line type]:
// what most entities begin with. False outside a section that takes entities.
bool BeginDrawnEntity(DxfWriter& w, const char* name, Weight weight, double thickness = 0.0)
{
    if (!BeginEntity(w, name))
        return false;
    WriteLayerPair(w);
    if (weight == Weight::With)
        WriteWeightPair(w, thickness);
    WriteColorPair(w);
    WriteLineTypePair(w);
    return true;
}

// DXF puts y ten codes above x and z twenty above: code 11 gives 11 and 21 here, and 31 as well in
// WriteXYZ.
void WriteXY(DxfWriter& w, int code, const DxfPoint3& p)
{
    DxfWriteReal(w, code, p.x);
    DxfWriteReal(w, code + 10, p.y);
}

void WriteXYZ(DxfWriter& w, int code, const DxfPoint3& p)
{
    WriteXY(w, code, p);
    DxfWriteReal(w, code + 20, p.z);
}

// x and y with a zero z.
void WriteXY0(DxfWriter& w, int code, const DxfPoint3& p)
{
    WriteXY(w, code, p);
    DxfWriteReal(w, code + 20, 0.0);
}

bool CanWriteEntry(const DxfWriter& w, int table)
{
    return w.openSection == DXF_SECTION_TABLES && w.openTable == table;
}

// Entries borrow the entity buffer and EndEntity, so a real that is not finite drops that one
// entry and leaves the table around it intact. CanWriteEntity does not apply, as tables have a
// section of their own.
template <typename Record>
int WriteEntry(DxfWriter& w, int table, const char* name, void (*pairs)(DxfWriter&, const Record&),
               const Record& record)
{
    if (!CanWriteEntry(w, table))
        return 0;
    w.entity.clear();
    w.inEntity = true;
    w.entityFailed = false;
    DxfWriteString(w, 0, name);
    pairs(w, record);
    return EndEntity(w);
}

// WriteEntry hands one record to its pairs function, while a layer record knows its line type by
// handle alone; this joins the record with the name. It holds a reference, so it must not outlive
// the layer.
struct LayerEntry {
    const DxfLayerRecord& layer;
    const char* lineTypeName;
};

void LayerPairs(DxfWriter& w, const LayerEntry& entry)
{
    const DxfLayerRecord& layer = entry.layer;
    const char* lineTypeName = entry.lineTypeName;
    // The sign of group 62 tells whether the layer is on, so the colour needs a magnitude: 0, 256
    // and other values outside 1 to 255 become 7. Colour 3 on a layer that is off goes out as -3.
    const int color = layer.color >= 1 && layer.color <= 255 ? layer.color : 7;
    DxfWriteString(w, 2, layer.name[0] ? layer.name : "0");
    DxfWriteInt(w, 70, 0);
    DxfWriteInt(w, 62, layer.on ? color : -color);
    DxfWriteString(w, 6, lineTypeName && *lineTypeName ? lineTypeName : "Continuous");
}

void LineTypePairs(DxfWriter& w, const DxfLineTypeRecord& r)
{
    // The clamp keeps the loop inside the elements array and group 73 equal to the number of group
    // 49 pairs: a count of 40 writes 30 of them.
    const int count = std::clamp<int>(r.elementCount, 0, kDxfMaxLineTypeElements);
    DxfWriteString(w, 2, r.name);
    DxfWriteInt(w, 70, r.flags);
    DxfWriteString(w, 3, r.description);
    DxfWriteInt(w, 72, 65);
    DxfWriteInt(w, 73, count);
    DxfWriteReal(w, 40, r.patternLength);
    for (int i = 0; i < count; ++i)
        DxfWriteReal(w, 49, r.elements[i]);
}

void StylePairs(DxfWriter& w, const DxfTextStyleRecord& r)
{
    DxfWriteString(w, 2, r.name);
    DxfWriteString(w, 3, r.fontFile);
    DxfWriteInt(w, 70, r.flags);
    DxfWriteInt(w, 71, r.generationFlags);
    DxfWriteReal(w, 40, r.fixedHeight);
    DxfWriteReal(w, 41, r.widthFactor);
    DxfWriteReal(w, 42, r.lastHeight);
    DxfWriteReal(w, 50, r.obliqueAngle);
}

// The code must be listed in kDxfDimRealCodes; for others the index is -1, in front of the array.
// Code 140 reads reals[9].
double RealOf(const DxfDimVariables& v, int code)
{
    return v.reals[DxfDimRealIndex(code)];
}

// The same condition holds with kDxfDimIntCodes. Code 176 is not listed there, since the records
// keep that value in dimLineColor.
int32_t IntOf(const DxfDimVariables& v, int code)
{
    return v.integers[DxfDimIntIndex(code)];
}

// The release-12 variables of a dimension style; the group-5 arrow block is
// written empty.
void DimStylePairs(DxfWriter& w, const DxfDimStyleRecord& r)
{
    const DxfDimVariables& v = r.values;
    DxfWriteString(w, 2, r.name);
    DxfWriteInt(w, 70, 0);
    for (const int code : {3, 4, 5, 6, 7})
        DxfWriteString(w, code, code == 5 ? "" : v.strings[DxfDimStringIndex(code)]);
    for (const int code : {40, 41, 42, 43, 44, 45, 46, 47, 48, 140, 141})
        DxfWriteReal(w, code, RealOf(v, code));
    // Codes 142, 144 and 145 have no slot among the stored reals, so they get constants; RealOf
    // must not be asked for them.
    DxfWriteReal(w, 142, 0.0);
    DxfWriteReal(w, 143, RealOf(v, 143));
    DxfWriteReal(w, 144, 1.0);
    DxfWriteReal(w, 145, 0.0);
    DxfWriteReal(w, 146, RealOf(v, 146));
    DxfWriteReal(w, 147, RealOf(v, 147));
    // The order of the rows is the order in the file. Codes 72, 74, 78, 173 and 174 have no slot
    // in the record and carry their constant here; since -1 and -2 are markers, neither can serve
    // as a constant.
    const struct {
        int code;
        int fixed;  // -1: the record's value
    } integers[] = {{71, -1}, {72, 0}, {73, -1}, {74, 1}, {75, -1}, {76, -1}, {77, -1},
                    {78, 0},  {170, -1}, {171, -1}, {172, -1}, {173, 1}, {174, 0}, {175, -1},
                    {176, -2}, {177, -1}, {178, -1}, {271, -1}, {272, -1}, {273, -1}, {274, -1},
                    {275, -1}, {280, -1}, {281, -1}, {282, -1}, {283, -1}, {288, -1}};
    for (const auto& i : integers) {
        // Row {71, -1} reads the stored integer, {176, -2} takes dimLineColor and {74, 1} writes
        // 1.
        const int32_t value = i.fixed == -2 ? r.dimLineColor : i.fixed == -1 ? IntOf(v, i.code) : i.fixed;
        DxfWriteInt(w, i.code, value);
    }
}

// Each kind of dimension gets just the points listed for it, with z written as 0; a type outside
// the cases gets none. The definition point and the text midpoint come from DxfWriteDimension.
void WriteDimensionPoints(DxfWriter& w, const DxfDimensionRecord& d)
{
    switch (d.type) {
    case kDxfDimRotated:
    case kDxfDimAligned:
        WriteXY0(w, 13, d.defPoint1);
        WriteXY0(w, 14, d.defPoint2);
        DxfWriteReal(w, 50, d.rotation);
        break;
    case kDxfDimAngular3Point:
        WriteXY0(w, 13, d.defPoint1);
        WriteXY0(w, 14, d.defPoint2);
        WriteXY0(w, 15, d.defPoint3);
        break;
    case kDxfDimOrdinateY:
    case kDxfDimOrdinateX:
        WriteXY0(w, 13, d.defPoint1);
        WriteXY0(w, 14, d.defPoint2);
        break;
    case kDxfDimDiameter:
    case kDxfDimRadius:
        WriteXY0(w, 15, d.defPoint3);
        break;
    default:
        break;
    }
}

// Overrides that differ from the style: strings of the arrow blocks, the
// colour and line weights, the integers, the reals, the suffixes.
void WriteDimensionOverrides(DxfWriter& w, const DxfDimOverrides& o, const DxfDimStyleRecord& style)
{
    const DxfDimVariables& own = o.values;
    const DxfDimVariables& ref = style.values;
    constexpr int32_t kNoValue = -99;
    // Extended data stands after the ordinary groups of an entity, so this function has to be the
    // last to write before EndEntity. The braces go out even when no variable differs.
    DxfWriteString(w, 1001, "ACAD");
    DxfWriteString(w, 1000, "DSTYLE");
    DxfWriteString(w, 1002, "{");
    // Arrow block names are not compared with the style: a name that is present is written even
    // when the style has the same one.
    for (const int code : {5, 6, 7}) {
        const char* text = own.strings[DxfDimStringIndex(code)];
        if (*text) {
            DxfWriteInt(w, 1070, code);
            DxfWriteString(w, 1000, text);
        }
    }
    const struct {
        int code;
        int32_t value;
    } fixedReference[] = {{176, o.dimLineColor}, {371, IntOf(own, 371)}, {372, IntOf(own, 372)}};
    for (const auto& each : fixedReference) {
        if (each.value != kNoValue) {
            DxfWriteInt(w, 1070, each.code);
            DxfWriteInt(w, 1070, each.value);
        }
    }
    for (const int code : {71, 73, 75, 76, 77, 170, 171, 172, 175, 177, 178, 179, 281, 282, 271, 272,
                           273, 274, 275, 277, 280, 283, 288}) {
        // An override takes two pairs, 1070 with the variable's code and then its value. If code
        // 77 is 1 here and 0 in the style, 1070/77 and 1070/1 go out.
        if (IntOf(own, code) != IntOf(ref, code)) {
            DxfWriteInt(w, 1070, code);
            DxfWriteInt(w, 1070, IntOf(own, code));
        }
    }
    for (const int code : kDxfDimRealCodes) {
        // Code 140 at 3.5 against 2.5 in the style gives 1070/140 and 1040/3.500000; a difference
        // of 0.00000005 counts as equal.
        if (std::fabs(RealOf(own, code) - RealOf(ref, code)) > kWrittenValueTol) {
            DxfWriteInt(w, 1070, code);
            DxfWriteReal(w, 1040, RealOf(own, code));
        }
    }
    for (const int code : {3, 4}) {
        const char* text = own.strings[DxfDimStringIndex(code)];
        // An empty text is written too when the style has one; left out, it would let the style's
        // text apply.
        if (std::strcmp(text, ref.strings[DxfDimStringIndex(code)]) != 0) {
            DxfWriteInt(w, 1070, code);
            DxfWriteString(w, 1000, text);
        }
    }
    DxfWriteString(w, 1002, "}");
}

}  // namespace

// Gives null, after a message, when there is no name or the file does not open. Otherwise the
// caller owns the writer and has to finish with DxfFileClose, the one place that commits the file.
std::unique_ptr<DxfWriter> DxfWriterOpen(const char* fileName)
{
    auto writer = std::make_unique<DxfWriter>();
    if (!fileName || !writer->file.Open(fileName)) {
        Reporter().ShowMessage(CString("Cannot write file  ") + (fileName ? fileName : ""),
                               MessageKind::Error);
        return nullptr;
    }
    return writer;
}

int DxfFileClose(DxfWriter& w)
{
    // With a section still open nothing is written or reported, and the caller can end the section
    // and call again.
    if (w.openSection != 0)
        return 0;
    DxfWriteString(w, 0, "EOF");
    Flush(w);
    if (!w.ioFailed) {
        // A failed commit joins the path of an earlier failed write: one message, then Abort.
        try {
            w.file.Commit();
            return 1;
        } catch (const CFileException&) {
            w.ioFailed = true;
        }
    }
    Reporter().ShowMessage(CString("Cannot write file  ") + w.file.GetTargetPath(), MessageKind::Error);
    w.file.Abort();
    return 0;
}

// The text must not be made from a null pointer, which std::string_view does not allow; callers
// with optional names replace null first.
int DxfWriteString(DxfWriter& w, int code, std::string_view text)
{
    std::string& s = Target(w);
    AppendCode(s, code);
    s += FileText(text);
    s += kLineEnd;
    return 1;
}

int DxfWriteInt(DxfWriter& w, int code, int32_t value)
{
    std::string& s = Target(w);
    AppendCode(s, code);
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    s.append(digits, result.ptr);
    s += kLineEnd;
    return 1;
}

int DxfWriteReal(DxfWriter& w, int code, double value)
{
    // Neither the code nor the value is written, so the pairs stay in step, and EndEntity drops
    // the entity. Outside an entity the mark has no effect, as the next BeginEntity or WriteEntry
    // clears it.
    if (!std::isfinite(value)) {
        w.entityFailed = true;
        return 0;
    }
    std::string& s = Target(w);
    AppendCode(s, code);
    char digits[400];  // the largest double has 309 integer digits
    // Fixed notation gives 0.25 as 0.250000, with no exponent and with a point whatever the
    // locale.
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6);
    s.append(digits, result.ptr);
    s += kLineEnd;
    return 1;
}

int DxfBeginSection(DxfWriter& w, int code)
{
    const char* name = code == DXF_SECTION_HEADER     ? "HEADER"
                       : code == DXF_SECTION_TABLES   ? "TABLES"
                       : code == DXF_SECTION_BLOCKS   ? "BLOCKS"
                       : code == DXF_SECTION_ENTITIES ? "ENTITIES"
                                                      : nullptr;
    // A section can be written once per file and not inside another. The order of the sections is
    // left to the caller.
    if (!name || w.openSection != 0 || (w.sectionsWritten & static_cast<unsigned>(code)))
        return 0;
    DxfWriteString(w, 0, "SECTION");
    DxfWriteString(w, 2, name);
    w.openSection = code;
    return 1;
}

int DxfEndSection(DxfWriter& w)
{
    // An open table or block has to be ended first. This also keeps the sum that marks an open
    // block out of sectionsWritten.
    if (w.openSection == 0 || w.openTable != 0 || w.openSection == DXF_SECTION_BLOCKS + DXF_SECTION_ENTITIES)
        return 0;
    DxfWriteString(w, 0, "ENDSEC");
    w.sectionsWritten |= static_cast<unsigned>(w.openSection);
    w.openSection = 0;
    return 1;
}

int DxfBeginTable(DxfWriter& w, int type)
{
    const char* name = type == DXF_TABLE_LAYER      ? "LAYER"
                       : type == DXF_TABLE_LTYPE    ? "LTYPE"
                       : type == DXF_TABLE_STYLE    ? "STYLE"
                       : type == DXF_TABLE_DIMSTYLE ? "DIMSTYLE"
                                                    : nullptr;
    // The type codes are single bits: after LAYER (8) and LTYPE (16) tablesWritten is 24, and 24 &
    // 8 refuses a second LAYER table.
    if (!name || w.openSection != DXF_SECTION_TABLES || w.openTable != 0 ||
        (w.tablesWritten & static_cast<unsigned>(type)))
        return 0;
    DxfWriteString(w, 0, "TABLE");
    DxfWriteString(w, 2, name);
    w.openTable = type;
    return 1;
}

int DxfEndTable(DxfWriter& w)
{
    // The section needs no test: a table opens in TABLES alone, and DxfEndSection refuses while
    // one is open.
    if (w.openTable == 0)
        return 0;
    DxfWriteString(w, 0, "ENDTAB");
    w.tablesWritten |= static_cast<unsigned>(w.openTable);
    w.openTable = 0;
    return 1;
}

int DxfBeginBlock(DxfWriter& w, const char* name, const char* layerName, double baseX, double baseY,
                  int32_t flags)
{
    if (w.openSection != DXF_SECTION_BLOCKS || !name)
        return 0;
    // The head of a block goes straight to the output, where pairs cannot be taken back as in an
    // entity, so the base point is tested before the first one.
    if (!std::isfinite(baseX) || !std::isfinite(baseY))
        return 0;
    DxfWriteString(w, 0, "BLOCK");
    DxfWriteString(w, 8, layerName && *layerName ? layerName : "0");
    DxfWriteString(w, 2, name);
    DxfWriteInt(w, 70, static_cast<int8_t>(flags));
    DxfWriteReal(w, 10, baseX);
    DxfWriteReal(w, 20, baseY);
    DxfWriteString(w, 3, name);
    // From here on entities are accepted, while another block or the end of the section is refused
    // until DxfEndBlock.
    w.openSection = DXF_SECTION_BLOCKS + DXF_SECTION_ENTITIES;
    return 1;
}

int DxfEndBlock(DxfWriter& w)
{
    if (w.openSection != DXF_SECTION_BLOCKS + DXF_SECTION_ENTITIES)
        return 0;
    DxfWriteString(w, 0, "ENDBLK");
    w.openSection = DXF_SECTION_BLOCKS;
    // Block heads and ends bypass EndEntity, so a long run of empty blocks reaches the file
    // through this test.
    if (w.out.size() >= kFlushSize)
        Flush(w);
    return 1;
}

void DxfWriterSetLayer(DxfWriter& w, const char* layerName, const char* lineTypeName)
{
    // Without a layer name the line type stays as it was too. With one, a null line type clears
    // the old one, and group 6 is then left out.
    if (!layerName)
        return;
    w.layerName = layerName;
    w.lineTypeName = lineTypeName ? lineTypeName : "";
}

// A negative colour or one above 255 makes WriteColorPair leave group 62 out.
void DxfWriterSetColor(DxfWriter& w, int32_t color) { w.color = color; }
void DxfWriterSetLineWeight(DxfWriter& w, int32_t lineWeight) { w.lineWeight = lineWeight; }
void DxfWriterSetTextStyle(DxfWriter& w, const char* name) { w.textStyleName = name ? name : ""; }

int DxfWriteLayerEntry(DxfWriter& w, const DxfLayerRecord& layer, const char* lineTypeName)
{
    const LayerEntry entry{layer, lineTypeName};
    return WriteEntry(w, DXF_TABLE_LAYER, "LAYER", LayerPairs, entry);
}

int DxfWriteLineTypeEntry(DxfWriter& w, const DxfLineTypeRecord& lineType)
{
    return WriteEntry(w, DXF_TABLE_LTYPE, "LTYPE", LineTypePairs, lineType);
}

int DxfWriteStyleEntry(DxfWriter& w, const DxfTextStyleRecord& style)
{
    return WriteEntry(w, DXF_TABLE_STYLE, "STYLE", StylePairs, style);
}

int DxfWriteDimStyleEntry(DxfWriter& w, const DxfDimStyleRecord& style)
{
    return WriteEntry(w, DXF_TABLE_DIMSTYLE, "DIMSTYLE", DimStylePairs, style);
}

int DxfWriteLine(DxfWriter& w, const DxfLineRecord& line, double thickness)
{
    if (!BeginDrawnEntity(w, "LINE", Weight::With, thickness))
        return 0;
    WriteXYZ(w, 10, line.start);
    WriteXYZ(w, 11, line.end);
    return EndEntity(w);
}

int DxfWritePoint(DxfWriter& w, const DxfPointRecord& point, double thickness)
{
    if (!BeginDrawnEntity(w, "POINT", Weight::Without))
        return 0;
    WriteXY(w, 10, point.point);
    // Group 39 holds the thickness alone here; the writer's line weight is not used. Unlike in
    // WriteWeightPair, a negative thickness goes out as well.
    if (!ExactlyEqual(thickness, 0.0))  // no thickness at all
        DxfWriteReal(w, 39, thickness);
    return EndEntity(w);
}

int DxfWriteCircle(DxfWriter& w, const DxfCircleRecord& circle, double thickness)
{
    if (!BeginDrawnEntity(w, "CIRCLE", Weight::With, thickness))
        return 0;
    WriteXY(w, 10, circle.centre);
    DxfWriteReal(w, 40, circle.radius);
    return EndEntity(w);
}

int DxfWriteArc(DxfWriter& w, const DxfArcRecord& arc, double thickness)
{
    if (!BeginDrawnEntity(w, "ARC", Weight::With, thickness))
        return 0;
    WriteXY(w, 10, arc.centre);
    DxfWriteReal(w, 40, arc.radius);
    DxfWriteReal(w, 50, arc.startAngle);
    DxfWriteReal(w, 51, arc.endAngle);
    return EndEntity(w);
}

int DxfWriteSolid(DxfWriter& w, const DxfSolidRecord& solid)
{
    if (!BeginDrawnEntity(w, "SOLID", Weight::Without))
        return 0;
    // The corner number shifts the codes: corner 2 is written as 12, 22 and 32.
    for (int corner = 0; corner < 4; ++corner)
        WriteXY0(w, 10 + corner, solid.corners[corner]);
    return EndEntity(w);
}

int DxfWriteText(DxfWriter& w, const DxfTextRecord& text, const char* styleName)
{
    if (!BeginDrawnEntity(w, "TEXT", Weight::Without))
        return 0;
    // The caller's style name wins over the one set on the writer; when both are empty, group 7 is
    // left out.
    const char* style = styleName && *styleName ? styleName : w.textStyleName.c_str();
    if (*style)
        DxfWriteString(w, 7, style);
    WriteXY(w, 10, text.insertion);
    // The low byte is group 72 and the next one group 73: 0x0201 gives 72 = 1 and 73 = 2. With 0
    // the second point is left out as well.
    if (text.justification != 0) {
        DxfWriteInt(w, 72, text.justification & 0xFF);
        DxfWriteInt(w, 73, (text.justification >> 8) & 0xFF);
        WriteXY(w, 11, text.second);
    }
    DxfWriteReal(w, 40, text.height);
    if (!ExactlyEqual(text.widthFactor, 0.0))  // the factor was never set
        DxfWriteReal(w, 41, text.widthFactor);
    DxfWriteReal(w, 50, text.rotation);
    DxfWriteString(w, 1, text.text);
    return EndEntity(w);
}

int DxfWriteInsert(DxfWriter& w, const DxfInsertRecord& insert, const char* blockName)
{
    // The name is tested first, because a return after BeginDrawnEntity would leave inEntity set
    // and divert the pairs that follow.
    if (!blockName || !BeginDrawnEntity(w, "INSERT", Weight::Without))
        return 0;
    DxfWriteString(w, 2, blockName);
    WriteXY(w, 10, insert.insertion);
    DxfWriteReal(w, 41, insert.xScale);
    DxfWriteReal(w, 42, insert.yScale);
    DxfWriteReal(w, 50, insert.rotation);
    return EndEntity(w);
}

int DxfWritePolyline(DxfWriter& w, const DxfPolylineRecord& polyline, double thickness)
{
    // Head, vertices and SEQEND share one entity buffer, so a single coordinate that is not finite
    // drops the whole polyline instead of leaving vertices without their end.
    if (!BeginDrawnEntity(w, "POLYLINE", Weight::With, thickness))
        return 0;
    DxfWriteInt(w, 70, polyline.flags);
    // Group 66 announces the vertices. The point in 10, 20 and 30 is a dummy whose z alone
    // matters, as the elevation.
    DxfWriteString(w, 66, " 1");
    DxfWriteString(w, 10, "0.0");
    DxfWriteString(w, 20, "0.0");
    DxfWriteReal(w, 30, polyline.elevation);
    for (uint32_t i = 0; i < polyline.count; ++i) {
        const DxfVertex& v = polyline.vertices[i];
        DxfWriteString(w, 0, "VERTEX");
        WriteLayerPair(w);
        DxfWriteReal(w, 10, v.x);
        DxfWriteReal(w, 20, v.y);
        DxfWriteReal(w, 30, v.z);
        // A vertex without group 42 starts a straight segment, so a bulge of 0 needs no pair.
        if (std::fabs(v.bulge) > kWrittenValueTol)
            DxfWriteReal(w, 42, v.bulge);
    }
    DxfWriteString(w, 0, "SEQEND");
    DxfWriteString(w, 8, "0");
    return EndEntity(w);
}

// Release 12 knows no SPLINE: the curve goes out as a polyline along it.
int DxfWriteSpline(DxfWriter& w, const DxfSplineRecord& s, double thickness)
{
    const std::vector<DxfPoint3> points = DxfSplinePolyline(s);
    // Returns before the writer is touched, so a spline that yields no points leaves no trace in
    // the file.
    if (points.empty())
        return 0;
    std::vector<DxfVertex> vertices;
    vertices.reserve(points.size());
    for (const DxfPoint3& p : points)
        vertices.push_back({p.x, p.y, p.z, 0.0});
    // The record points into the vector, which therefore has to live until DxfWritePolyline
    // returns. The zero flags leave the polyline open.
    const DxfPolylineRecord polyline{vertices.data(), static_cast<uint32_t>(vertices.size()), 0, 0.0};
    return DxfWritePolyline(w, polyline, thickness);
}

// A style is needed even for a dimension that names none, because the overrides are found by
// comparing with it.
int DxfWriteDimension(DxfWriter& w, const DxfDimensionRecord& d, const DxfDimStyleRecord& style)
{
    if (!BeginEntity(w, "DIMENSION"))
        return 0;
    WriteLayerPair(w);
    WriteLineTypePair(w);
    WriteColorPair(w);
    // A stand-in style, the reference of the overrides only, is not named:
    // read back, a named style would give the dimension a new "*D" block.
    if (style.name[0] && style.handle == d.dimStyle)
        DxfWriteString(w, 3, style.name);
    DxfWriteString(w, 2, d.blockName);
    WriteXY0(w, 10, d.definition);
    WriteXY0(w, 11, d.textMidpoint);
    DxfWriteInt(w, 70, d.type);
    // Without group 1 a reader shows the measured value as the text.
    if (d.text[0])
        DxfWriteString(w, 1, d.text);
    WriteDimensionPoints(w, d);
    WriteDimensionOverrides(w, d.overrides, style);
    return EndEntity(w);
}
