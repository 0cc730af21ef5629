/*
 * Keeps a y-up box ordered, combines it with other boxes and stores it. The tests lean on one
 * another: Intersects runs Intersect on a scratch box, and ContainsBox asks ContainsPoint about
 * two corners. Overlap and containment use slacks from core/Tolerances.h, so boxes that merely
 * touch still overlap. Write and Read have to keep the same field order.
 */
#include "core/BoundingBox.h"

#include "core/DamagedFile.h"
#include "core/Tolerances.h"
#include "platform/Archive.h"
#include "platform/File.h"

#include <algorithm>
#include <cmath>

void CBoundingBox::SetFromCorners(double x1, double y1, double x2, double y2)
{
    // Any two opposite corners will do: (10, 2) and (4, 8) give left 4, right 10, top 8, bottom 2.
    left = std::min(x1, x2);
    right = std::max(x1, x2);
    top = std::max(y1, y2);
    bottom = std::min(y1, y2);
}

CPoint2D& CBoundingBox::GetCenter(CPoint2D& out) const
{
    out = CPoint2D((left + right) / 2.0, (top + bottom) / 2.0, 1);
    return out;
}

void CBoundingBox::Union(const CBoundingBox& a, const CBoundingBox& b)
{
    // Built aside first, because a or b may be this very box. An all-zero box counts as a point at
    // the origin and stretches the result to it.
    const CBoundingBox result{std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right),
                              std::min(a.bottom, b.bottom)};
    *this = result;
}

int CBoundingBox::Intersect(const CBoundingBox& a, const CBoundingBox& b)
{
    const CBoundingBox result{std::max(a.left, b.left), std::min(a.top, b.top), std::min(a.right, b.right),
                              std::max(a.bottom, b.bottom)};
    // Within the slack the stored overlap can have a slightly negative width or height.
    if (result.Width() > -kBoxOverlapSlackMm && result.Height() > -kBoxOverlapSlackMm) {
        *this = result;
        return 1;
    }
    SetEmpty();
    return 0;
}

int CBoundingBox::Intersects(const CBoundingBox& box) const
{
    CBoundingBox overlap;
    return overlap.Intersect(*this, box);
}

int CBoundingBox::ContainsPoint(double x, double y) const
{
    return left - kBoxContainSlackMm < x && x < right + kBoxContainSlackMm && bottom - kBoxContainSlackMm < y &&
           y < top + kBoxContainSlackMm;
}

int CBoundingBox::ContainsBox(const CBoundingBox& box) const
{
    // Two opposite corners are enough, since the sides are parallel to the axes.
    return ContainsPoint(box.left, box.bottom) && ContainsPoint(box.right, box.top);
}

int CBoundingBox::IsNull() const
{
    return std::fabs(left) < kEmptyBoxTolMm && std::fabs(top) < kEmptyBoxTolMm && std::fabs(right) < kEmptyBoxTolMm &&
           std::fabs(bottom) < kEmptyBoxTolMm;
}

int CBoundingBox::IsEmpty() const
{
    return std::fabs(Width()) < kEmptyBoxTolMm && std::fabs(Height()) < kEmptyBoxTolMm;
}

void CBoundingBox::Inflate(double dx, double dy)
{
    left -= dx;
    right += dx;
    top += dy;
    bottom -= dy;
}

void CBoundingBox::InflatePercent(double percent)
{
    // Each side moves by the full percentage: at 10 percent a width of 200 gains 20 left and 20
    // right, making 240.
    Inflate(Width() * percent * 0.01, Height() * percent * 0.01);
}

void CBoundingBox::Offset(double dx, double dy)
{
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
}

int CBoundingBox::Write(CFile& file) const
{
    CArchive ar(file, CArchive::store);
    ar << left << right << bottom << top;
    return 1;
}

int CBoundingBox::Read(CFile& file)
{
    const uint64_t start = file.GetPosition();
    try {
        CArchive ar(file, CArchive::load);
        // Filled aside, so an exception halfway leaves this box untouched.
        CBoundingBox read;
        ar >> read.left >> read.right >> read.bottom >> read.top;
        *this = read;
        return 1;
    } catch (const CArchiveException&) {
        file.Seek(static_cast<int64_t>(start), CFile::begin);
        ReportDamagedFile(file);
        return 0;
    }
}
