#pragma once

#include "view3d/Polyline3D.h"
#include "view3d/Scene3DGroups.h"

#include "core/Box3D.h"
#include "core/Point3D.h"
#include "platform/CString.h"

#include <array>
#include <cstdint>
#include <memory>

class ISceneTree;

// The 3D model of one wing project: named groups of scene objects with the
// bounds and the view box the camera frames. Boxes are float64 here (the
// scene file stores them as float32).
class CScene3D
{
public:
    // Tree item data: the object's kind times kTreeKindStep plus its index.
    static constexpr uint32_t kTreeKindStep = 0x1000000;
    enum TreeKind : uint32_t { kTreeMesh = 1, kTreePolyline = 2, kTreePlane = 3, kTreeInstance = 4 };
    // The camera looks this share of the width left of the middle when shifted.
    static constexpr double kViewCentreShift = 0.2;

    CScene3D();
    virtual ~CScene3D() = default;
    CScene3D(const CScene3D&) = delete;
    CScene3D& operator=(const CScene3D&) = delete;

    // Box, highest pass and view box from every object of every group, shown
    // or not; a scene without any point keeps its previous box.
    void UpdateBounds();
    void ComputeViewBox(bool shiftCentre);
    void FillTree(ISceneTree& tree);
    // Visibility from the tree's check marks after the user changed them.
    void ApplyTreeChecks(const ISceneTree& tree);
    // Out-of-range group indices change nothing.
    void SetHighlightByName(int groupIndex, const CString& name, int on);

    // The XY, XZ and YZ grid line sets.
    CPolyline3D& Grid(int axis) { return *m_grids[static_cast<size_t>(axis)]; }

    CBox3D m_box{0.0, 1000.0, 0.0, 1000.0, 0.0, 1000.0};
    CPoint3D m_centre;
    CScene3DGroups m_groups;
    int32_t m_alpha = 255;
    int32_t m_transparentPlans = 0;
    int32_t m_mirror = 0;
    int32_t m_highestPass = 0;
    int32_t m_readResult = 0;
    int32_t m_packOnSave = 1;
    int32_t m_planesVisible = 1;
    CBox3D m_viewBox{0.0, 1000.0, 0.0, 1000.0, 0.0, 1000.0};
    double m_gridOffsetZ = 0.0;  // height of the XY grid

private:
    std::array<std::unique_ptr<CPolyline3D>, 3> m_grids;
};
