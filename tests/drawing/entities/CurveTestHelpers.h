#pragma once

#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/TLXCurve.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// The drawing tolerance the geometric tests work to.
constexpr double kTestTolerance = 0.01;

// A memory snapshot (undo steps, with erase stamps and bridge owners) or a
// disk image.
inline StreamPurpose PurposeOf(bool snapshot)
{
    return snapshot ? StreamPurpose::MemorySnapshot : StreamPurpose::DiskImage;
}

// One entity record through a memory file: as a disk file would hold it, or
// as an undo snapshot (with its erase stamp).
inline std::vector<uint8_t> WriteToMemory(CTLXCurve& curve, bool snapshot)
{
    CMioMemFile file;
    EXPECT_EQ(curve.Write(file, PurposeOf(snapshot)), 1);
    return file.Data();
}

inline int ReadFromMemory(CTLXCurve& curve, const std::vector<uint8_t>& bytes, bool snapshot,
                          const char* version = "V0.03")
{
    CMioMemFile file(bytes);
    return curve.Read(file, nullptr, PurposeOf(snapshot), false, version);
}

struct XY { double x; double y; };

inline void ExpectEnds(CTLXCurve& entity, XY start, XY end)
{
    CPoint2D s, e;
    ASSERT_TRUE(entity.GetEndPointRec(0, s));
    ASSERT_TRUE(entity.GetEndPointRec(1, e));
    EXPECT_NEAR(s.x, start.x, 1e-6);
    EXPECT_NEAR(s.y, start.y, 1e-6);
    EXPECT_NEAR(e.x, end.x, 1e-6);
    EXPECT_NEAR(e.y, end.y, 1e-6);
}

// A point entity's record at (x, y), the other fields at their defaults.
inline CTLXCurve::PointRecord PointAt(double x, double y)
{
    CTLXCurve::PointRecord record;
    record.x = x;
    record.y = y;
    return record;
}
