/*
 * Produces the outline of a single character as TrueType-style contour records, along with its
 * metrics. GetGlyphOutline resolves the font to a file, takes the face from a shared cache, sizes
 * and transforms it, and has FreeType load the glyph; WriteContour then walks each contour and
 * OutlineWriter turns it into bytes. Sizes, transforms and the loaded glyph are state of the
 * cached face, so the cache lock is held from opening the face until the last contour is written.
 */
#include "platform/gui/FontOutline.h"

#include "platform/gui/FontMatch.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>

namespace {

constexpr int kDefaultEmPixels = 16;
constexpr int kLargestEmPixels = 20000;

// The FreeType library and the faces opened so far; used under its lock.
class FaceCache
{
public:
    ~FaceCache()
    {
        // Faces must be released before the library that created them.
        for (auto& entry : m_faces)
            if (entry.second)
                FT_Done_Face(entry.second);
        if (m_library)
            FT_Done_FreeType(m_library);
    }

    // The caller holds the lock, and the returned face stays owned by the cache. A file that fails
    // to open is remembered as null, so it is not tried again.
    FT_Face Open(const CFontFace& face)
    {
        if (face.file.empty())
            return nullptr;
        if (!m_library && FT_Init_FreeType(&m_library) != 0)
            return nullptr;
        const auto key = std::make_pair(face.file, face.index);
        auto found = m_faces.find(key);
        if (found == m_faces.end()) {
            FT_Face opened = nullptr;
            if (FT_New_Face(m_library, face.file.c_str(), face.index, &opened) != 0)
                opened = nullptr;
            found = m_faces.emplace(key, opened).first;
        }
        return found->second;
    }

    std::mutex lock;

private:
    FT_Library m_library = nullptr;
    std::map<std::pair<std::string, int>, FT_Face> m_faces;
};

FaceCache& Faces()
{
    static FaceCache cache;
    return cache;
}

// The em size in pixels: the character height, or the cell height (ascent
// and descent of the face) scaled to the em.
int EmPixels(FT_Face face, int32_t height)
{
    // Widened before the sign change, because the lowest int32_t has no positive counterpart.
    if (height < 0)
        return int(std::min(-int64_t(height), int64_t(kLargestEmPixels)));
    if (height == 0)
        return kDefaultEmPixels;
    // FreeType's descender is negative below the baseline, so subtracting it adds its depth. The
    // Windows ascent and descent of the OS/2 table take precedence when present and not both zero.
    double cell = double(face->ascender) - face->descender;
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)))
        if (os2->usWinAscent + os2->usWinDescent > 0)
            cell = double(os2->usWinAscent) + os2->usWinDescent;
    if (cell <= 0)
        return std::min(int(height), kLargestEmPixels);
    // Height 20 with 2048 units per em and a cell of 2288 units gives 17.9, so 18 pixels.
    const double em = height * double(face->units_per_EM) / cell;
    return int(std::clamp(std::lround(em), 1L, long(kLargestEmPixels)));
}

// 26.6 to 16.16.
int32_t Fixed(FT_Pos value)
{
    // Six fractional bits become sixteen, a factor of 2 to the 10th: 1.5 pixels is 96 in 26.6 and
    // 98304 in 16.16.
    return int32_t(value * 1024);
}

// Writes contours in the native form: straight points grouped into one
// LINE record, each run of quadratic controls with its end point one
// QSPLINE record.
class OutlineWriter
{
public:
    explicit OutlineWriter(std::vector<uint8_t>& out) : m_out(out) {}

    void BeginContour(FT_Vector start)
    {
        m_contourStart = m_out.size();
        // Holds the place of the contour's size, which EndContour fills in once it is known.
        Put32(0);
        Put32(TT_POLYGON_TYPE);
        PutPoint(start);
    }
    void EndContour()
    {
        // Waiting lines have to be written before the size is taken. The size includes the 16-byte
        // header: a triangle has one LINE record of two points, 16 + 4 + 16 = 36 bytes.
        FlushLines();
        const auto size = uint32_t(m_out.size() - m_contourStart);
        for (int i = 0; i < 4; ++i)
            m_out[m_contourStart + size_t(i)] = uint8_t(size >> (8 * i));
    }
    void AddLine(FT_Vector point) { m_lines.push_back(point); }
    void AddSpline(const std::vector<FT_Vector>& controls, FT_Vector end)
    {
        // Lines collected so far come before this curve, so they are written first to keep the
        // contour in order.
        FlushLines();
        Put16(TT_PRIM_QSPLINE);
        Put16(uint16_t(controls.size() + 1));
        for (const FT_Vector& p : controls)
            PutPoint(p);
        PutPoint(end);
    }

private:
    void FlushLines()
    {
        // Avoids a LINE record with no points when curves follow each other directly.
        if (m_lines.empty())
            return;
        Put16(TT_PRIM_LINE);
        Put16(uint16_t(m_lines.size()));
        for (const FT_Vector& p : m_lines)
            PutPoint(p);
        m_lines.clear();
    }
    void Put16(uint16_t v)
    {
        m_out.push_back(uint8_t(v));
        m_out.push_back(uint8_t(v >> 8));
    }
    void Put32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_out.push_back(uint8_t(v >> (8 * i)));
    }
    void PutPoint(FT_Vector p)
    {
        Put32(uint32_t(Fixed(p.x)));
        Put32(uint32_t(Fixed(p.y)));
    }

    std::vector<uint8_t>& m_out;
    size_t m_contourStart = 0;
    std::vector<FT_Vector> m_lines;
};

FT_Vector Mid(FT_Vector a, FT_Vector b)
{
    return FT_Vector{(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// One contour, started on a point on the curve (or between two controls
// when it has none) and walked once round; the straight way back to the
// start is left implicit. A cubic piece (PostScript faces) becomes one
// quadratic piece.
void WriteContour(const FT_Outline& outline, int first, int last, OutlineWriter& writer)
{
    const int count = last - first + 1;
    // Indices run past the end and wrap, so the walk can start at any point of the contour.
    auto point = [&](int i) { return outline.points[first + i % count]; };
    auto tag = [&](int i) { return FT_CURVE_TAG(outline.tags[first + i % count]); };
    int startIndex = 0;
    while (startIndex < count && tag(startIndex) != FT_CURVE_TAG_ON)
        ++startIndex;
    const bool onCurveStart = startIndex < count;
    const FT_Vector start = onCurveStart ? point(startIndex) : Mid(point(count - 1), point(0));
    // A start on the curve is already written and is skipped: with 4 points and startIndex 1 the
    // walk visits 2, 3 and 0. With a midpoint as the start, all points are still to come.
    const int base = onCurveStart ? startIndex + 1 : 0;
    const int steps = onCurveStart ? count - 1 : count;

    writer.BeginContour(start);
    std::vector<FT_Vector> controls;
    FT_Vector current = start;
    for (int k = 0; k < steps; ++k) {
        const int i = base + k;
        const FT_Vector p = point(i);
        if (tag(i) == FT_CURVE_TAG_ON) {
            if (controls.empty())
                writer.AddLine(p);
            else
                writer.AddSpline(controls, p);
            controls.clear();
            current = p;
        } else if (tag(i) == FT_CURVE_TAG_CONIC) {
            controls.push_back(p);
        } else {
            const FT_Vector second = point(i + 1);
            // A cubic is two controls and an end point. When the walk has no point left for the
            // end, the curve closes the contour and ends on the start.
            const FT_Vector end = k + 2 < steps ? point(i + 2) : start;
            // The control that reproduces the cubic exactly if it was a raised quadratic: from 0
            // to 60 with cubic controls 40 and 60, (3 * 100 - 60) / 4 = 60. For other cubics it is
            // an approximation.
            const FT_Vector control{(3 * (p.x + second.x) - (current.x + end.x)) / 4,
                                    (3 * (p.y + second.y) - (current.y + end.y)) / 4};
            writer.AddSpline({control}, end);
            current = end;
            // Together with the loop's own step this passes the second control and the end point.
            k += 2;
        }
    }
    // Controls left over belong to a curve back to the start, which has to be written out; just a
    // straight way back may be left implicit.
    if (!controls.empty())
        writer.AddSpline(controls, start);
    writer.EndContour();
}

void FillMetrics(FT_Face face, const FT_Outline& outline, GLYPHMETRICS& metrics)
{
    FT_BBox box;
    // The control box also covers off-curve points, so it can be larger than the visible shape.
    FT_Outline_Get_CBox(&outline, &box);
    const auto floorPixels = [](FT_Pos v) { return int32_t(std::floor(v / 64.0)); };
    const auto ceilPixels = [](FT_Pos v) { return int32_t(std::ceil(v / 64.0)); };
    metrics.gmptGlyphOrigin = CPoint{floorPixels(box.xMin), ceilPixels(box.yMax)};
    // Edges are rounded outwards: xMin -10 and xMax 130 in 26.6 become -1 and 3, a width of 4. An
    // empty outline still reports a box of 1 by 1.
    metrics.gmBlackBoxX = uint32_t(std::max(1, ceilPixels(box.xMax) - floorPixels(box.xMin)));
    metrics.gmBlackBoxY = uint32_t(std::max(1, ceilPixels(box.yMax) - floorPixels(box.yMin)));
    metrics.gmCellIncX = int16_t(std::lround(face->glyph->advance.x / 64.0));
    metrics.gmCellIncY = int16_t(std::lround(face->glyph->advance.y / 64.0));
}

}  // namespace

uint32_t GetGlyphOutline(const LOGFONT& font, uint32_t character, const MAT2& matrix,
                         GLYPHMETRICS& metrics, std::vector<uint8_t>* buffer)
{
    metrics = GLYPHMETRICS();
    const CFontFace match = MatchFontFace(font.lfFaceName, font.lfWeight, font.lfItalic != 0);
    FaceCache& cache = Faces();
    std::lock_guard<std::mutex> guard(cache.lock);
    FT_Face face = cache.Open(match);
    if (!face)
        return GDI_ERROR;
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(EmPixels(face, font.lfHeight))) != 0)
        return GDI_ERROR;
    // FT_Matrix lists xx, xy, yx, yy, and xy is the share of y in x', which is eM21 here; hence
    // the swapped middle pair.
    FT_Matrix transform{matrix.eM11, matrix.eM21, matrix.eM12, matrix.eM22};
    FT_Set_Transform(face, &transform, nullptr);
    const FT_Error error = FT_Load_Char(face, character, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
    // The glyph is transformed while loading, so the matrix can be taken off at once. The face is
    // shared, and the next caller must not inherit it.
    FT_Set_Transform(face, nullptr, nullptr);
    if (error != 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return GDI_ERROR;
    const FT_Outline& outline = face->glyph->outline;
    FillMetrics(face, outline, metrics);
    std::vector<uint8_t> bytes;
    OutlineWriter writer(bytes);
    int first = 0;
    for (int c = 0; c < outline.n_contours; ++c) {
        // FreeType stores the index of a contour's last point, so the next contour starts one
        // after it.
        const int last = outline.contours[c];
        if (last >= first && last < outline.n_points)
            WriteContour(outline, first, last, writer);
        first = last + 1;
    }
    if (buffer)
        *buffer = std::move(bytes);
    // With a buffer given, the bytes have been moved into it, so the size is read from there.
    return buffer ? uint32_t(buffer->size()) : uint32_t(bytes.size());
}
