/*
 * Turns one character of a font into closed polylines, in two stages that share the object's byte
 * buffer. GetOutline has to succeed first: it stores the native outline, rotated by the matrix it
 * passes along. AddPolygons then walks those bytes contour by contour and record by record, and
 * adds nothing while no outline is loaded. Points are scaled and shifted by Convert before
 * AppendFixed hands them to the entity as doubles. Curved records go through SubdivideQuadratic,
 * each starting where the record before it ended.
 */
#include "drawing/render/GlyphOutline.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include <cmath>
#include <cstring>

namespace {

constexpr size_t kHeaderBytes = 16;
constexpr size_t kRecordHeaderBytes = 4;
constexpr size_t kPointBytes = 8;
// The top call runs at depth 1, so depths 1, 2 and 3 split and depth 4 draws: 2 * 2 * 2 = 8
// chords.
constexpr int kChordDepth = 4;  // three halvings below the top call

int32_t Read32(const uint8_t* at)
{
    uint32_t value;
    std::memcpy(&value, at, 4);
    return int32_t(value);
}

uint16_t Read16(const uint8_t* at)
{
    uint16_t value;
    std::memcpy(&value, at, 2);
    return value;
}

FixedPoint ReadPoint(const uint8_t* at)
{
    return FixedPoint{Read32(at), Read32(at + 4)};
}

int32_t WholePart(int32_t fixed)
{
    // The shift rounds down, not towards zero: 1.5 gives 1, but -1.5 gives -2.
    return fixed >> 16;
}

void AppendFixed(CTLXCurve& entity, FixedPoint p)
{
    const double x = p.x / 65536.0;
    const double y = p.y / 65536.0;
    if (entity.GetGeometry(1))
        entity.AppendVertex(x, y);
    else
        entity.BeginPolyline(x, y);
}

}  // namespace

FixedPoint FixedMidpoint(FixedPoint a, FixedPoint b)
{
    // The 64-bit sum cannot overflow, and the shift rounds an odd sum down.
    return FixedPoint{int32_t((int64_t(a.x) + b.x) >> 1), int32_t((int64_t(a.y) + b.y) >> 1)};
}

bool SubdivideQuadratic(CTLXCurve& entity, FixedPoint p0, FixedPoint p1, FixedPoint p2, int depth)
{
    if (depth >= kChordDepth) {
        AppendFixed(entity, p0);
        AppendFixed(entity, p2);
        return true;
    }
    const FixedPoint m01 = FixedMidpoint(p0, p1);
    const FixedPoint m12 = FixedMidpoint(p1, p2);
    const FixedPoint middle = FixedMidpoint(m01, m12);
    SubdivideQuadratic(entity, p0, m01, middle, depth + 1);
    SubdivideQuadratic(entity, middle, m12, p2, depth + 1);
    return true;
}

void CGlyphOutline::Free()
{
    m_metrics = GLYPHMETRICS();
    m_buffer.clear();
    m_loaded = false;
}

MAT2 CGlyphOutline::RotationMatrix() const
{
    const double angle = m_rotation * 3.14159265358979 * 0.005555555555555556;
    MAT2 matrix;
    // The casts cut towards zero; 90 degrees gives 0 on the diagonal, 65536 in eM12 and -65536 in
    // eM21.
    matrix.eM11 = matrix.eM22 = int32_t(std::cos(angle) * 65536.0);
    matrix.eM12 = int32_t(std::sin(angle) * 65536.0);
    matrix.eM21 = int32_t(-std::sin(angle) * 65536.0);
    return matrix;
}

bool CGlyphOutline::GetOutline(uint32_t character, const LOGFONT* font)
{
    m_character = character;
    if (m_loaded)
        Free();
    if (!font)
        return false;
    const MAT2 matrix = RotationMatrix();
    const uint32_t size = GetGlyphOutline(*font, character, matrix, m_metrics, nullptr);
    if (size == GDI_ERROR)
        return false;
    std::vector<uint8_t> buffer;
    // The call above only asked for the size; if the filled buffer's size differs, nothing is
    // kept. A size of zero is no error and counts as loaded.
    if (GetGlyphOutline(*font, character, matrix, m_metrics, &buffer) != size) {
        Free();
        return false;
    }
    m_buffer = std::move(buffer);
    m_loaded = true;
    return true;
}

FixedPoint CGlyphOutline::Convert(FixedPoint raw, int32_t xOffset, int32_t yOffset) const
{
    // The offset is added before the cut to an integer: raw 10.75 at scale 0.75 with offset 3 is
    // 10 * 0.75 + 3 = 10.5, so 10.
    const auto x = int32_t(WholePart(raw.x) * m_scale + xOffset);
    const auto y = int32_t(WholePart(raw.y) * m_scale + yOffset);
    // Shifted as unsigned so that negative values are well defined; the whole part must lie within
    // -32768 to 32767 to survive.
    return FixedPoint{int32_t(uint32_t(x) << 16), int32_t(uint32_t(y) << 16)};
}

void CGlyphOutline::AddQuadraticRecord(CTLXCurve& entity, const uint8_t* points, int count,
                                       FixedPoint& current, int32_t xOffset, int32_t yOffset) const
{
    for (int i = 0; i + 1 < count; ++i) {
        const FixedPoint control = ReadPoint(points + kPointBytes * size_t(i));
        const FixedPoint next = ReadPoint(points + kPointBytes * size_t(i + 1));
        // Only the last point lies on the curve; the others are controls, with an implied joint
        // halfway between neighbours. Points A, B, C give two pieces: control A ending at the
        // middle of A and B, then control B ending at C. The middle is taken from raw values,
        // before Convert drops their fractions.
        const FixedPoint end = i == count - 2 ? next : FixedMidpoint(control, next);
        const FixedPoint convertedEnd = Convert(end, xOffset, yOffset);
        SubdivideQuadratic(entity, current, Convert(control, xOffset, yOffset), convertedEnd);
        current = convertedEnd;
    }
}

void CGlyphOutline::AddPolygons(CTLXCurves& collection, int32_t xOffset, int32_t yOffset) const
{
    if (!m_loaded || m_buffer.size() < kHeaderBytes)
        return;
    const uint8_t* bytes = m_buffer.data();
    size_t offset = 0;
    while (offset + kHeaderBytes <= m_buffer.size()) {
        const auto contourSize = size_t(uint32_t(Read32(bytes + offset)));
        // A size below the header would stall the walk, and one past the buffer would read beyond
        // it.
        if (contourSize < kHeaderBytes || offset + contourSize > m_buffer.size())
            return;
        const FixedPoint start = Convert(ReadPoint(bytes + offset + 8), xOffset, yOffset);
        CTLXCurve& entity = *collection.AddNew();
        entity.BeginPolyline(start.x / 65536.0, start.y / 65536.0);
        FixedPoint current = start;
        size_t curve = kHeaderBytes;
        while (curve + kRecordHeaderBytes + kPointBytes <= contourSize) {
            const uint16_t type = Read16(bytes + offset + curve);
            const int count = Read16(bytes + offset + curve + 2);
            const uint8_t* points = bytes + offset + curve + kRecordHeaderBytes;
            if (curve + kRecordHeaderBytes + kPointBytes * size_t(count) > contourSize)
                break;
            if (type == TT_PRIM_LINE) {
                for (int i = 0; i < count; ++i) {
                    current = Convert(ReadPoint(points + kPointBytes * size_t(i)), xOffset, yOffset);
                    AppendFixed(entity, current);
                }
            } else if (type == TT_PRIM_QSPLINE) {
                AddQuadraticRecord(entity, points, count, current, xOffset, yOffset);
            }
            // Records of other types are stepped over by their length.
            curve += kRecordHeaderBytes + kPointBytes * size_t(count);
        }
        AppendFixed(entity, start);
        offset += contourSize;
    }
}
