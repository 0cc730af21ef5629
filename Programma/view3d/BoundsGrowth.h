#pragma once

#include "core/Box3D.h"
#include "core/Point3D.h"

// A box grown point by point: the first point or box seen sets all six
// values, every later one widens them. Unlike a union it does not treat a
// box at the origin as nothing.
class CBoundsGrowth
{
public:
    void Add(const CPoint3D& p) { Add({p.x, p.x, p.y, p.y, p.z, p.z}); }
    void Add(const CBox3D& box);
    bool Seen() const { return m_seen; }
    const CBox3D& Box() const { return m_box; }

private:
    CBox3D m_box;
    bool m_seen = false;
};
