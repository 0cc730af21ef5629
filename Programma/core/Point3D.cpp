#include "core/Point3D.h"

#include "core/DamagedFile.h"
#include "core/Tolerances.h"
#include "core/Transform3D.h"
#include "platform/Archive.h"
#include "platform/File.h"

#include <cmath>

CPoint3D& CPoint3D::operator=(const CPoint3D& other)
{
    x = other.x;
    y = other.y;
    z = other.z;
    flag = 0;
    return *this;
}

int CPoint3D::Write(CFile& file, bool withFlag) const
{
    CArchive ar(file, CArchive::store);
    Write(ar, withFlag);
    return 1;
}

void CPoint3D::Write(CArchive& ar, bool withFlag) const
{
    ar << x << y << z;
    if (withFlag)
        ar << flag;
}

int CPoint3D::Read(CFile& file, bool withFlag)
{
    const uint64_t start = file.GetPosition();
    try {
        CArchive ar(file, CArchive::load);
        Read(ar, withFlag);
        return 1;
    } catch (const CArchiveException&) {
        file.Seek(static_cast<int64_t>(start), CFile::begin);
        ReportDamagedFile(file);
        return 0;
    }
}

void CPoint3D::Read(CArchive& ar, bool withFlag)
{
    // Into a scratch point first, so a short read changes nothing.
    CPoint3D read;
    ar >> read.x >> read.y >> read.z;
    if (withFlag)
        ar >> read.flag;
    x = read.x;
    y = read.y;
    z = read.z;
    flag = read.flag;
}

double CPoint3D::Distance(const CPoint3D& other) const
{
    const double dx = x - other.x;
    const double dy = y - other.y;
    const double dz = z - other.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double CPoint3D::ManhattanDistance(const CPoint3D& other) const
{
    return std::fabs(x - other.x) + std::fabs(y - other.y) + std::fabs(z - other.z);
}

int CPoint3D::IsZero() const
{
    return std::fabs(x) <= kZeroCoordinateMm && std::fabs(y) <= kZeroCoordinateMm && std::fabs(z) <= kZeroCoordinateMm;
}

int CPoint3D::Equals(const CPoint3D& other) const
{
    return ManhattanDistance(other) < kLengthTolMm;
}

void CPoint3D::Snap(double step)
{
    if (ExactlyEqual(step, 0.0) || !std::isfinite(step))
        return;
    x = step * RoundHalfAway(x / step);
    y = step * RoundHalfAway(y / step);
    z = step * RoundHalfAway(z / step);
}

void CPoint3D::Midpoint(const CPoint3D& a, const CPoint3D& b)
{
    x = (a.x + b.x) / 2.0;
    y = (a.y + b.y) / 2.0;
    z = (a.z + b.z) / 2.0;
    flag = 0;
}

CPoint3D& CPoint3D::Transform(const CTransform3D& transform)
{
    transform.TransformPoint(*this);
    return *this;
}

CPoint3D& AddPoints(CPoint3D& out, const CPoint3D& a, const CPoint3D& b)
{
    out = CPoint3D(a.x + b.x, a.y + b.y, a.z + b.z);
    return out;
}

CPoint3D& SubtractPoints(CPoint3D& out, const CPoint3D& a, const CPoint3D& b)
{
    out = CPoint3D(a.x - b.x, a.y - b.y, a.z - b.z);
    return out;
}

double RoundHalfAway(double value)
{
    return std::round(value);
}
