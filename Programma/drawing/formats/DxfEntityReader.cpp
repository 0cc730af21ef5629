/*
 * Fills one DxfReadEntity from the group pairs that DxfReader delivers. Read looks the name up in
 * kKinds, resets the entity and lets ReadGroups hand header codes to TakeCommon and every code to
 * the kind's handler, until a pair with code 0 is put back for the caller. A POLYLINE then
 * collects its VERTEX entities, and a finisher mirrors or tidies the result. Handlers write into
 * one shared union, so a handler must match the kind that Reset prepared. Array pointers inside a
 * record stay null until BindArrays is called after reading.
 */
#include "drawing/formats/DxfEntityReader.h"

#include "drawing/formats/DxfReader.h"
#include "core/Tolerances.h"

#include "platform/TextCodec.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

// Header groups a kind takes besides 6, 8, 62 and 67.
enum HeaderGroups : unsigned {
    kThickness = 1,   // 39
    kLtScale = 2,     // 48
    kExtrusion = 4,   // 210, 220, 230
    kLineWeight = 8,  // 370
    // Code 43 is a width only for the polyline kinds. An INSERT reads it as its z scale and a
    // SPLINE as its control tolerance, so those kinds leave this bit out.
    kWidth = 16,      // 43
};

// What a handler needs for one entity. The last three members refer to locals of ReadGroups, so
// text pieces and a half-read override last from group to group but do not reach the next entity.
struct Context {
    DxfReader& reader;
    DxfReadEntity& entity;
    bool utf8;
    std::string& text;        // MTEXT pieces, in file order
    int& pendingOverride;     // a DSTYLE code waiting for its value, else 0
    bool& inDimStyleData;
};

using DataHandler = bool (*)(Context&, int code);
// MTEXT pieces gathered before the text is cut to its field (which a
// conversion to UTF-8 may lengthen).
constexpr size_t kMTextGatherLimit = 4 * kDxfTextSize;
using Finisher = void (*)(DxfReadEntity&);

bool IsAscii(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// The x, y or z of the point that a group names: base, base + 10, base + 20.
double* Coordinate(DxfPoint3& point, int code, int base)
{
    // With base 11, code 11 gives x, 21 gives y and 31 gives z. Other codes end in null, so a
    // caller can try several points in turn.
    if (code == base)
        return &point.x;
    if (code == base + 10)
        return &point.y;
    if (code == base + 20)
        return &point.z;
    return nullptr;
}

double& Field(DxfPoint3& point, int axis)
{
    return axis == 0 ? point.x : axis == 1 ? point.y : point.z;
}

bool Real(Context& c, double& out)
{
    return c.reader.Real(out);
}

void CopyText(Context& c, char* target, size_t size)
{
    // The whole value is converted before it is cut, because the field's size counts UTF-8 bytes,
    // not bytes of the file.
    const std::string text = DxfEntityReader::ToUtf8(c.reader.Value(), c.utf8);
    DxfCopyName(target, size, text.c_str());
}

// --- Point lists: a group that begins an element closes the one before ---

bool TakeVertexList(Context& c, int code)
{
    std::vector<DxfVertex>& list = c.entity.vertices;
    if (code == 10) {
        double x = 0.0;
        if (!Real(c, x))
            return false;
        // y, z and bulge start at zero, so a list without 30 or 42 groups gives a flat outline of
        // straight segments.
        list.push_back({x, 0.0, 0.0, 0.0});
        return true;
    }
    // Groups before the first 10 have no vertex to belong to; without this test back() would be
    // called on an empty list.
    if (list.empty())
        return true;
    if (code == 20) {
        // The y group clears z, so a 30 counts only when it follows its 20.
        list.back().z = 0.0;
        return Real(c, list.back().y);
    }
    if (code == 30)
        return Real(c, list.back().z);
    if (code == 42)
        return Real(c, list.back().bulge);
    return true;
}

bool TakePointList(Context& c, std::vector<DxfPoint3>& list, int code, int base)
{
    // The base is 10 for control points and 11 for fit points. Each list grows only on its own x
    // code, so the two may be interleaved in the file.
    if (code == base) {
        double x = 0.0;
        if (!Real(c, x))
            return false;
        list.push_back({x, 0.0, 0.0});
        return true;
    }
    if (list.empty())
        return true;
    if (code == base + 10) {
        list.back().z = 0.0;
        return Real(c, list.back().y);
    }
    if (code == base + 20)
        return Real(c, list.back().z);
    return true;
}

// --- Data groups per kind ---------------------------------------------------

bool TakeLine(Context& c, int code)
{
    // As in all the handlers, a code that is not used returns true; false means that a value could
    // not be read, and it makes Read return Ended.
    DxfLineRecord& r = c.entity.data.line;
    if (double* v = Coordinate(r.start, code, 10))
        return Real(c, *v);
    if (double* v = Coordinate(r.end, code, 11))
        return Real(c, *v);
    return true;
}

bool TakePoint(Context& c, int code)
{
    if (double* v = Coordinate(c.entity.data.point.point, code, 10))
        return Real(c, *v);
    return true;
}

bool TakeCircle(Context& c, int code)
{
    DxfCircleRecord& r = c.entity.data.circle;
    if (double* v = Coordinate(r.centre, code, 10))
        return Real(c, *v);
    if (code == 40)
        return Real(c, r.radius);
    return true;
}

bool TakeEllipse(Context& c, int code)
{
    DxfEllipseRecord& r = c.entity.data.ellipse;
    if (double* v = Coordinate(r.centre, code, 10))
        return Real(c, *v);
    if (double* v = Coordinate(r.majorAxis, code, 11))
        return Real(c, *v);
    switch (code) {
    case 40: return Real(c, r.ratio);
    case 41: return Real(c, r.startParam);
    case 42: return Real(c, r.endParam);
    default: return true;
    }
}

bool TakeTextCommon(Context& c, int code)
{
    DxfTextRecord& r = c.entity.data.text;
    if (double* v = Coordinate(r.insertion, code, 10))
        return Real(c, *v);
    switch (code) {
    case 7:
        DxfEntityReader::AssignUtf8(c.entity.styleName, c.reader.Value(), c.utf8);
        return true;
    case 40: return Real(c, r.height);
    case 41: return Real(c, r.widthFactor);
    default: return true;
    }
}

bool TakeText(Context& c, int code)
{
    DxfTextRecord& r = c.entity.data.text;
    if (double* v = Coordinate(r.second, code, 11))
        return Real(c, *v);
    int16_t alignment = 0;
    switch (code) {
    case 1:
        CopyText(c, r.text, sizeof r.text);
        return true;
    case 50:
        return Real(c, r.rotation);
    case 72:
        if (!c.reader.Int16(alignment))
            return false;
        // Only the low byte is replaced here and only the high byte under 73, so the two groups
        // may come in either order: 72 = 1 and 73 = 2 give 0x0201.
        r.justification = static_cast<int16_t>((r.justification & 0xFF00) | (alignment & 0xFF));
        return true;
    case 73:
        if (!c.reader.Int16(alignment))
            return false;
        r.justification = static_cast<int16_t>((r.justification & 0x00FF) | ((alignment & 0xFF) << 8));
        return true;
    default:
        return TakeTextCommon(c, code);
    }
}

bool TakeMText(Context& c, int code)
{
    DxfTextRecord& r = c.entity.data.text;
    int16_t attachment = 0;
    switch (code) {
    case 1:
    case 3:
        // Pieces are gathered as raw bytes up to 8192 (4 * 2048) and the rest is dropped.
        // ReadGroups converts and stores them once the entity ends.
        if (c.text.size() < kMTextGatherLimit)
            c.text += c.reader.Value().substr(0, kMTextGatherLimit - c.text.size());
        return true;
    case 11:
    case 21:
        // A direction vector and a rotation angle exclude each other: each clears the other when
        // it arrives, so the one that comes last in the file holds.
        r.rotation = 0.0;
        return Real(c, code == 11 ? r.second.x : r.second.y);
    case 31:
        return Real(c, r.second.z);
    case 50:
        r.second.x = 0.0;
        r.second.y = 0.0;
        return Real(c, r.rotation);
    case 71:
        if (!c.reader.Int16(attachment))
            return false;
        // Brings the attachment into the two-byte form that TEXT uses: 5, the middle centre,
        // becomes 0x0201.
        r.justification = DxfJustificationFromAttachment(attachment);
        return true;
    default:
        return TakeTextCommon(c, code);
    }
}

bool TakeArc(Context& c, int code)
{
    DxfArcRecord& r = c.entity.data.arc;
    if (double* v = Coordinate(r.centre, code, 10))
        return Real(c, *v);
    switch (code) {
    case 40: return Real(c, r.radius);
    case 50: return Real(c, r.startAngle);
    case 51: return Real(c, r.endAngle);
    default: return true;
    }
}

bool TakeSolid(Context& c, int code)
{
    DxfSolidRecord& r = c.entity.data.solid;
    // The bases 10 to 13 differ in their last digit, so at most one corner matches a code: 22 is
    // the y of corner 2.
    for (int corner = 0; corner < 4; ++corner)
        if (double* v = Coordinate(r.corners[corner], code, 10 + corner))
            return Real(c, *v);
    return true;
}

bool TakeInsert(Context& c, int code)
{
    DxfInsertRecord& r = c.entity.data.insert;
    if (double* v = Coordinate(r.insertion, code, 10))
        return Real(c, *v);
    switch (code) {
    case 2:
        // The name is kept twice, in full in the entity and cut to the field in the record. The
        // second copy is made from the converted string, so both are UTF-8.
        DxfEntityReader::AssignUtf8(c.entity.blockName, c.reader.Value(), c.utf8);
        DxfCopyName(r.blockName, c.entity.blockName.c_str());
        return true;
    case 41: return Real(c, r.xScale);
    case 42: return Real(c, r.yScale);
    case 43: return Real(c, r.zScale);
    case 50: return Real(c, r.rotation);
    default: return true;
    }
}

bool TakePolyline(Context& c, int code)
{
    DxfPolylineRecord& r = c.entity.data.polyline;
    // Groups 10 and 20 of the POLYLINE itself are passed over, since its points come from the
    // VERTEX entities that follow it.
    if (code == 30)
        return Real(c, r.elevation);
    if (code == 70)
        return c.reader.Int16(r.flags);
    return true;
}

bool TakeLwPolyline(Context& c, int code)
{
    if (code == 70)
        return c.reader.Int16(c.entity.data.polyline.flags);
    return TakeVertexList(c, code);
}

// Corners by their own group codes, so the order of the groups does not matter.
bool TakeFace(Context& c, int code)
{
    std::vector<DxfVertex>& corners = c.entity.vertices;
    // The last digit is the corner and the tens digit the axis: 23 is the y of corner 3. The range
    // test below keeps the axis within 0 to 2 before it is used.
    const int corner = code % 10;
    const int axis = code / 10 - 1;
    if (code < 10 || code > 33 || corner > 3)
        return true;
    // A higher corner may arrive first; the corners skipped over are filled with zeros until their
    // own groups come.
    if (corners.size() <= static_cast<size_t>(corner))
        corners.resize(static_cast<size_t>(corner) + 1, DxfVertex{0.0, 0.0, 0.0, 0.0});
    DxfVertex& v = corners[static_cast<size_t>(corner)];
    return Real(c, axis == 0 ? v.x : axis == 1 ? v.y : v.z);
}

bool TakeSpline(Context& c, int code)
{
    DxfSplineRecord& r = c.entity.data.spline;
    DxfReadEntity& e = c.entity;
    // The range tests keep 40 and 70, which also end in 0, out of the control points, and 41 and
    // 71 out of the fit points.
    if ((code >= 10 && code <= 30) && code % 10 == 0)
        return TakePointList(c, e.controlPoints, code, 10);
    if ((code >= 11 && code <= 31) && code % 10 == 1)
        return TakePointList(c, e.fitPoints, code, 11);
    if (double* v = Coordinate(r.startTangent, code, 12))
        return Real(c, *v);
    if (double* v = Coordinate(r.endTangent, code, 13))
        return Real(c, *v);
    double value = 0.0;
    switch (code) {
    case 40:
        if (!Real(c, value))
            return false;
        // Knots and weights are appended as they come. No count group of the file is used;
        // BindArrays takes the counts from the list sizes.
        e.knots.push_back(value);
        return true;
    case 41:
        if (!Real(c, value))
            return false;
        e.weights.push_back(value);
        return true;
    case 42: return Real(c, r.knotTolerance);
    case 43: return Real(c, r.controlTolerance);
    case 44: return Real(c, r.fitTolerance);
    case 70: return c.reader.Int16(r.flags);
    case 71: return c.reader.Int16(r.degree);
    default: return true;
    }
}

bool TakeLeader(Context& c, int code)
{
    DxfLeaderRecord& r = c.entity.data.leader;
    // Only the point codes are passed on, so the bulges of a leader stay zero.
    if (code == 10 || code == 20 || code == 30)
        return TakeVertexList(c, code);
    if (code == 72) {
        int16_t type = 0;
        if (!c.reader.Int16(type))
            return false;
        r.pathType = type;
        return true;
    }
    if (code == 1040)
        return Real(c, r.arrowSize);
    return true;
}

// Booleans of the override list: stored as 1 when positive.
bool IsOverrideSwitch(int code)
{
    switch (code) {
    case 75: case 76: case 170: case 172: case 175: case 281: case 282: case 288:
        return true;
    default:
        return false;
    }
}

bool ApplyDimOverride(Context& c, int code)
{
    DxfDimOverrides& o = c.entity.data.dimension.overrides;
    // A code that is not in kDxfDimOverrideCodes, and 278 although it is listed, is dropped
    // without reading its value, and no presence flag is set.
    const int flag = DxfDimOverrideIndex(code);
    if (flag < 0 || code == 278)
        return true;
    if (const int i = DxfDimStringIndex(code); i >= 0) {
        CopyText(c, o.values.strings[i], kDxfNameSize);
    } else if (const int r = DxfDimRealIndex(code); r >= 0) {
        if (!Real(c, o.values.reals[r]))
            return false;
    } else {
        int32_t value = 0;
        if (!c.reader.IntOrReal(value))
            return false;
        if (IsOverrideSwitch(code))
            value = value > 0 ? 1 : 0;
        if (code == 176)
            o.dimLineColor = static_cast<int16_t>(value);
        else
            o.values.integers[DxfDimIntIndex(code)] = value;
    }
    // Set only after the value was read. The flag is what tells an override of zero from no
    // override at all.
    o.present[flag] = 1;
    return true;
}

bool TakeDimensionData(Context& c, int code)
{
    // The marker starts the list afresh, dropping a code that still waits for its value.
    if (code == 1000 && DxfSameName(c.reader.Value(), "DSTYLE")) {
        c.inDimStyleData = true;
        c.pendingOverride = 0;
        return true;
    }
    if (!c.inDimStyleData || (code != 1070 && code != 1040 && code != 1000))
        return true;
    // Groups now alternate: a 1070 names the variable, and the next 1070, 1040 or 1000 holds its
    // value. So 1070 = 176 followed by 1070 = 1 sets the dimension line colour to 1.
    if (c.pendingOverride == 0) {
        if (code != 1070)
            return true;
        int32_t value = 0;
        if (!c.reader.IntOrReal(value))
            return false;
        c.pendingOverride = value;
        return true;
    }
    const int overrideCode = c.pendingOverride;
    // Cleared before the value is applied, so the next 1070 is taken as a code again even when
    // this override is dropped.
    c.pendingOverride = 0;
    return ApplyDimOverride(c, overrideCode);
}

bool TakeDimension(Context& c, int code)
{
    DxfDimensionRecord& r = c.entity.data.dimension;
    // Indexed by the last digit of the code, so the order must stay that of codes 10 to 16: 23 is
    // the y of defPoint1.
    DxfPoint3* points[] = {&r.definition, &r.textMidpoint, &r.point12, &r.defPoint1,
                           &r.defPoint2, &r.defPoint3, &r.defPoint4};
    if (code >= 10 && code <= 36 && code % 10 <= 6)
        return Real(c, Field(*points[code % 10], code / 10 - 1));
    switch (code) {
    case 1:
        CopyText(c, r.text, sizeof r.text);
        return true;
    case 2:
        DxfEntityReader::AssignUtf8(c.entity.blockName, c.reader.Value(), c.utf8);
        DxfCopyName(r.blockName, c.entity.blockName.c_str());
        return true;
    case 3:
        CopyText(c, r.dimStyleName, sizeof r.dimStyleName);
        return true;
    case 50: return Real(c, r.rotation);
    case 53: return Real(c, r.textRotation);
    case 70: return c.reader.Int32(r.type);
    default: return TakeDimensionData(c, code);
    }
}

// --- Mirroring of entities whose extrusion points down ---------------------

bool PointsDown(const DxfReadEntity& e)
{
    // Only the sign of z counts. Kinds without kExtrusion in their header groups keep the (0, 0,
    // 1) set by Reset, so this is false for them.
    return e.header.extrusion.z < 0.0;
}

double MirroredAngle(double degrees)
{
    // fmod keeps the sign of its first argument, so 270 gives -90 first and 270 after the
    // correction. The result lies in 0 to 360.
    double a = std::fmod(180.0 - degrees, 360.0);
    return a < 0.0 ? a + 360.0 : a;
}

void MirrorArc(DxfReadEntity& e)
{
    if (!PointsDown(e))
        return;
    DxfArcRecord& r = e.data.arc;
    r.centre.x = -r.centre.x;
    // A mirror reverses the sense of the arc, so the ends swap as well: 0 to 90 becomes 90 to 180.
    // The old end angle has to be used before it is overwritten.
    const double start = MirroredAngle(r.endAngle);
    r.endAngle = MirroredAngle(r.startAngle);
    r.startAngle = start;
}

void MirrorCircle(DxfReadEntity& e)
{
    if (PointsDown(e))
        e.data.circle.centre.x = -e.data.circle.centre.x;
}

void MirrorText(DxfReadEntity& e)
{
    if (!PointsDown(e))
        return;
    e.data.text.insertion.x = -e.data.text.insertion.x;
    e.data.text.second.x = -e.data.text.second.x;
}

void MirrorSolid(DxfReadEntity& e)
{
    if (PointsDown(e))
        for (DxfPoint3& corner : e.data.solid.corners)
            corner.x = -corner.x;
}

void MirrorInsert(DxfReadEntity& e)
{
    if (!PointsDown(e))
        return;
    DxfInsertRecord& r = e.data.insert;
    r.insertion.x = -r.insertion.x;
    // Mirroring a turned block equals flipping its own x axis and turning it the other way, so
    // both signs change: scale 2 at 30 degrees becomes scale -2 at -30.
    r.xScale = -r.xScale;
    r.rotation = -r.rotation;
}

// A mirror turns every arc the other way, so bulges change sign.
void MirrorVertices(DxfReadEntity& e)
{
    if (!PointsDown(e))
        return;
    for (DxfVertex& v : e.vertices) {
        v.x = -v.x;
        v.bulge = -v.bulge;
    }
}

// A triangle repeats its third corner as the fourth.
void FinishFace(DxfReadEntity& e)
{
    std::vector<DxfVertex>& v = e.vertices;
    if (v.size() == 4 && ExactlyEqual(v[3].x, v[2].x) && ExactlyEqual(v[3].y, v[2].y) &&
        ExactlyEqual(v[3].z, v[2].z))  // a repeated corner
        v.pop_back();
    // Bit 0 closes the outline, so the last corner is joined to the first.
    e.data.polyline.flags = 1;
}

}  // namespace

// One row of the table that steers a read. The header only declares the type, which keeps the
// handlers local to this source.
struct DxfEntityReader::Kind {
    std::string_view name;
    uint16_t kind;
    // A code whose bit is missing here is passed over by TakeCommon but still reaches the handler.
    unsigned headerGroups;
    DataHandler take;
    // Null when nothing is left to do after the groups are read.
    Finisher finish;
};

namespace {

constexpr unsigned kLineGroups = kThickness | kLtScale | kExtrusion | kLineWeight;
constexpr unsigned kPlainGroups = kThickness | kLtScale | kLineWeight;
constexpr unsigned kPolylineGroups = kLineGroups | kWidth;

// Three names share DXF_POLYLINE but need different handlers, so the name tells them apart, not
// the kind. A new kind also needs its size in DxfRecordSize; with 0 its record would start with
// bytes of the entity before.
const DxfEntityReader::Kind kKinds[] = {
    {"LINE", DXF_LINE, kLineGroups, TakeLine, nullptr},
    {"POINT", DXF_POINT, kPlainGroups, TakePoint, nullptr},
    {"CIRCLE", DXF_CIRCLE, kLineGroups, TakeCircle, MirrorCircle},
    {"ELLIPSE", DXF_ELLIPSE, kPlainGroups, TakeEllipse, nullptr},
    {"TEXT", DXF_TEXT, kLineGroups, TakeText, MirrorText},
    {"MTEXT", DXF_MTEXT, kPlainGroups, TakeMText, nullptr},
    {"ARC", DXF_ARC, kLineGroups, TakeArc, MirrorArc},
    {"SOLID", DXF_SOLID, kLineGroups, TakeSolid, MirrorSolid},
    {"INSERT", DXF_INSERT, kExtrusion, TakeInsert, MirrorInsert},
    {"POLYLINE", DXF_POLYLINE, kPolylineGroups, TakePolyline, MirrorVertices},
    {"LWPOLYLINE", DXF_POLYLINE, kPolylineGroups, TakeLwPolyline, MirrorVertices},
    {"3DFACE", DXF_POLYLINE, kPolylineGroups, TakeFace, FinishFace},
    {"SPLINE", DXF_SPLINE, kLineGroups, TakeSpline, nullptr},
    {"LEADER", DXF_LEADER, kPlainGroups, TakeLeader, nullptr},
    {"DIMENSION", DXF_DIMENSION, kThickness | kLtScale, TakeDimension, nullptr},
};

// The bytes of a record cleared before it is read: a text or a block name
// ends its record and only needs its first byte.
size_t ClearedPart(uint16_t kind)
{
    // The characters after the first keep what an earlier entity left there, so the field may be
    // read only up to its terminating zero.
    if (kind == DXF_TEXT || kind == DXF_MTEXT)
        return offsetof(DxfTextRecord, text) + 1;
    if (kind == DXF_INSERT)
        return offsetof(DxfInsertRecord, blockName) + 1;
    return DxfRecordSize(kind);
}

const DxfEntityReader::Kind* FindKind(std::string_view name)
{
    for (const auto& kind : kKinds)
        if (name == kind.name)
            return &kind;
    return nullptr;
}

}  // namespace

// Call this after Read has succeeded and before the record's arrays are used. The pointers hold
// only while the lists are unchanged; the next Read clears them. Only the union member that
// belongs to the header's kind is written.
void DxfReadEntity::BindArrays()
{
    const auto count = [](const auto& list) { return static_cast<uint32_t>(list.size()); };
    if (header.kind == DXF_POLYLINE) {
        data.polyline.vertices = vertices.data();
        data.polyline.count = count(vertices);
    } else if (header.kind == DXF_LEADER) {
        data.leader.vertices = vertices.data();
        data.leader.count = count(vertices);
    } else if (header.kind == DXF_SPLINE) {
        DxfSplineRecord& s = data.spline;
        s.controlPoints = controlPoints.data();
        s.controlCount = count(controlPoints);
        s.fitPoints = fitPoints.data();
        s.fitCount = count(fitPoints);
        s.knots = knots.data();
        s.knotCount = count(knots);
        s.weights = weights.data();
        s.weightCount = count(weights);
    }
}

std::string DxfEntityReader::ToUtf8(std::string_view value, bool textIsUtf8)
{
    // ASCII bytes are the same in Windows-1252 and UTF-8, so such values need no conversion.
    if (textIsUtf8 || IsAscii(value))
        return std::string(value);
    return Cp1252ToUtf8(value).str();
}

void DxfEntityReader::AssignUtf8(std::string& target, std::string_view value, bool textIsUtf8)
{
    if (textIsUtf8 || IsAscii(value))
        target.assign(value);
    else
        target = Cp1252ToUtf8(value).str();
}

void DxfEntityReader::Reset(const Kind& kind)
{
    DxfReadEntity& e = m_entity;
    e.header = DxfEntityHeader{};
    e.header.kind = kind.kind;
    e.header.color = 256;
    e.header.lineTypeScale = 1.0;
    e.header.extrusion = {0.0, 0.0, 1.0};
    e.header.lineWeight = -1;
    // Clears only the part of the union that this kind uses. It must come before the defaults
    // below, which it would otherwise wipe out.
    std::memset(&e.data, 0, ClearedPart(kind.kind));
    e.layerName.clear();
    e.lineTypeName.clear();
    e.styleName.clear();
    e.blockName.clear();
    e.vertices.clear();
    e.controlPoints.clear();
    e.fitPoints.clear();
    e.knots.clear();
    e.weights.clear();
    // Scales default to 1, not to the cleared 0, so an INSERT without groups 41 to 43 keeps its
    // size.
    if (kind.kind == DXF_INSERT) {
        e.data.insert.xScale = 1.0;
        e.data.insert.yScale = 1.0;
        e.data.insert.zScale = 1.0;
    } else if (kind.kind == DXF_SPLINE) {
        e.data.spline.knotTolerance = kDxfSplineToleranceDefault;
        e.data.spline.controlTolerance = kDxfSplineToleranceDefault;
        e.data.spline.fitTolerance = kDxfSplineToleranceDefault;
    }
}

namespace {

// The header codes below 64 (6, 8, 39, 43, 48, 62), as bits.
constexpr uint64_t kLowHeaderCodes = (1ull << 6) | (1ull << 8) | (1ull << 39) | (1ull << 43) | (1ull << 48) | (1ull << 62);

// Whether TakeCommon takes the code: a test of one bit for the codes of
// points and values, which most groups are.
bool IsHeaderCode(int code)
{
    // Code 62 tests bit 62, which is set; code 40 finds a zero bit and skips TakeCommon. The set
    // must match the cases there, as a code left out here would not reach them.
    if (code >= 0 && code < 64)
        return (kLowHeaderCodes >> code) & 1;
    return code == 67 || code == 370 || code == 210 || code == 220 || code == 230;
}

}  // namespace

bool DxfEntityReader::TakeCommon(const Kind& kind, int code)
{
    DxfEntityHeader& h = m_entity.header;
    int32_t value = 0;
    switch (code) {
    case 6:
        AssignUtf8(m_entity.lineTypeName, m_reader.Value(), m_utf8);
        return true;
    case 8:
        AssignUtf8(m_entity.layerName, m_reader.Value(), m_utf8);
        return true;
    case 62:
        return m_reader.Int16(h.color);
    case 67:
        if (!m_reader.Int(value, 0, 1))
            return false;
        h.paperSpace = static_cast<uint32_t>(value);
        return true;
    case 39:
        // Where the kind does not take the group, the value is not even parsed here, so it cannot
        // make the read fail. The cases below work the same way.
        return !(kind.headerGroups & kThickness) || m_reader.Real(h.thickness);
    case 48:
        return !(kind.headerGroups & kLtScale) || m_reader.Real(h.lineTypeScale);
    case 43:
        return !(kind.headerGroups & kWidth) || m_reader.Real(h.constantWidth);
    case 370:
        return !(kind.headerGroups & kLineWeight) || m_reader.Int16(h.lineWeight);
    case 210:
    case 220:
    case 230:
        // The pointer cannot be null, because the three case labels are exactly the codes that
        // Coordinate knows for base 210.
        return !(kind.headerGroups & kExtrusion) || m_reader.Real(*Coordinate(h.extrusion, code, 210));
    default:
        return true;
    }
}

bool DxfEntityReader::ReadGroups(const Kind& kind)
{
    std::string text;
    int pendingOverride = 0;
    bool inDimStyleData = false;
    Context context{m_reader, m_entity, m_utf8, text, pendingOverride, inDimStyleData};
    while (m_reader.ReadGroup()) {
        const int code = m_reader.Code();
        if (code == 0) {
            // The pair with code 0 names the next entity and is put back, so that the next reader
            // of groups sees it.
            m_reader.Unread();
            // The text can be converted only now, when all its pieces are joined.
            if (kind.kind == DXF_MTEXT)
                DxfCopyName(m_entity.data.text.text, ToUtf8(text, m_utf8).c_str());
            return true;
        }
        // The handler runs for header codes too, since a code can mean something else to a kind:
        // 43 of an INSERT passes TakeCommon unread and is then taken as the z scale.
        if ((IsHeaderCode(code) && !TakeCommon(kind, code)) || !kind.take(context, code))
            return false;
    }
    // The groups ran out before a closing code 0, so the entity counts as incomplete.
    return false;
}

DxfEntityReader::Result DxfEntityReader::Read(std::string_view name)
{
    const Kind* kind = FindKind(name);
    if (!kind)
        return Skip();
    Reset(*kind);
    if (!ReadGroups(*kind))
        return Result::Ended;
    // Compared by name because LWPOLYLINE and 3DFACE have the same kind code but no VERTEX
    // entities after them.
    if (kind->name == "POLYLINE") {
        const Result vertices = ReadPolylineVertices();
        if (vertices != Result::Entity)
            return vertices;
    }
    // Runs after the vertices are read, so that a mirror reaches all of them.
    if (kind->finish)
        kind->finish(m_entity);
    // The finishers test the extrusion, so it is reset only after them. Leaving it pointing down
    // would invite a second mirroring of coordinates that are already mirrored.
    m_entity.header.extrusion = {0.0, 0.0, 1.0};
    return Result::Entity;
}

// Changes only the fields whose groups are present; the others keep what the caller put in. False
// means a refused value or the end of the file.
bool DxfEntityReader::ReadVertex(DxfVertex& vertex, int16_t& flags)
{
    while (m_reader.ReadGroup()) {
        const int code = m_reader.Code();
        bool ok = true;
        switch (code) {
        case 0:
            m_reader.Unread();
            return true;
        case 10: ok = m_reader.Real(vertex.x); break;
        case 20: ok = m_reader.Real(vertex.y); break;
        case 30: ok = m_reader.Real(vertex.z); break;
        case 42: ok = m_reader.Real(vertex.bulge); break;
        case 70: ok = m_reader.Int16(flags); break;
        default: break;
        }
        if (!ok)
            return false;
    }
    return false;
}

// Spline frame points (16) and face records (128) are no outline vertices.
DxfEntityReader::Result DxfEntityReader::ReadPolylineVertices()
{
    DxfVertex previous{0.0, 0.0, 0.0, 0.0};
    while (m_reader.ReadGroup()) {
        // Stops at the first entity that is not a VERTEX and puts it back. A SEQEND is not in
        // kKinds, so Read passes over it when given its name.
        if (!m_reader.Is(0, "VERTEX")) {
            m_reader.Unread();
            return Result::Entity;
        }
        // Coordinates missing from a VERTEX are taken over from the one before, but the bulge
        // starts at zero each time.
        DxfVertex vertex{previous.x, previous.y, previous.z, 0.0};
        int16_t flags = 0;
        if (!ReadVertex(vertex, flags))
            return Result::Ended;
        // Updated for left-out vertices as well, so a later one may take its coordinates from
        // them.
        previous = vertex;
        // The flags are compared as a whole value, not bit by bit, so a vertex with 192 (128 + 64)
        // is kept.
        if (flags != 16 && flags != 128)
            m_entity.vertices.push_back(vertex);
    }
    return Result::Ended;
}

DxfEntityReader::Result DxfEntityReader::Skip()
{
    // Values are not parsed, so a malformed number in an unknown entity does no harm here.
    while (m_reader.ReadGroup()) {
        if (m_reader.Code() == 0) {
            m_reader.Unread();
            return Result::Skipped;
        }
    }
    return Result::Ended;
}
