#pragma once

#include "core/Point3D.h"

#include <array>
#include <cstdint>
#include <deque>

class CPolyline3D;
class CPolyline3DList;
struct GK_CURVE;

// One extrusion of closed outlines into a 3D scene group: side walls as
// triangle lists and caps filled by the GLU tessellator (positive winding,
// normal worked out by the tessellator). Every value the tessellator's
// callbacks use lives in this object, handed to them as the polygon data,
// so that two extrusions never share state.
class COutlineTessellator
{
public:
    // A drawing point (x, y) at height z becomes a 3D point by the axis
    // mode: 0 (x, y, z), 1 (x, z, y), 2 (y, x, z), 3 (z, x, y), 4 (y, z, x),
    // 5 (z, y, x); the mode also gives the caps' normal.
    COutlineTessellator(CPolyline3DList& target, int axisMode, uint32_t capColor,
                        uint32_t wallColor);
    ~COutlineTessellator();
    COutlineTessellator(const COutlineTessellator&) = delete;
    COutlineTessellator& operator=(const COutlineTessellator&) = delete;

    // False when GLU gave no tessellator (then only walls are made).
    bool HasTessellator() const { return m_tess != nullptr; }

    // One outline at height z: walls up to z + step when |step| > 1e-7,
    // with cap one filled polygon of its contours. orientation goes to the
    // caps' winding and cull flags.
    void BeginOutline(double z, double step, bool cap, int32_t orientation);
    // Only polyline records take part. Outer contours run clockwise, holes
    // counter-clockwise; arc spans are flattened to the chord tolerance.
    void AddContour(const GK_CURVE* contour, bool outer, double chordTolerance);
    void EndOutline();

    CPoint3D Map(double x, double y, double z) const;
    static CPoint3D NormalOf(int axisMode);

private:
    struct Callbacks;

    void AddWall(const CPoint3D& b0, const CPoint3D& t0, const CPoint3D& b1, const CPoint3D& t1);
    bool AddPoint(double x, double y, double previousX, double previousY, bool first);

    CPolyline3DList& m_target;
    int m_axisMode;
    uint32_t m_capColor;
    uint32_t m_wallColor;
    CPoint3D m_normal;
    void* m_tess = nullptr;  // GLUtesselator

    double m_z = 0.0;
    double m_step = 0.0;
    bool m_cap = false;
    bool m_inPolygon = false;
    int32_t m_orientation = 0;
    CPolyline3D* m_wall = nullptr;     // of the contour being walked
    CPoint3D m_contourStart;
    CPolyline3D* m_current = nullptr;  // the cap primitive being filled
    // Vertices handed to the tessellator and those it makes at crossings;
    // a deque keeps their addresses while the polygon is open.
    std::deque<std::array<double, 3>> m_vertices;
    std::deque<std::array<double, 6>> m_combined;
};
