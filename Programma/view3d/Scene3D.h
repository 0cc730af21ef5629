#pragma once

#include "view3d/Polyline3D.h"
#include "view3d/Scene3DGroups.h"
#include "view3d/ViewSettings3D.h"

#include "core/Box3D.h"
#include "core/Point3D.h"
#include "platform/CString.h"

#include <array>
#include <cstdint>
#include <memory>

class CFile;
class CIniFile;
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

    // Lines per family of a grid, at most.
    static constexpr int kMaxGridLines = 100000;

    CScene3D();
    // The view settings come from that settings file and go back to it when
    // the scene ends; the file must outlive the scene.
    explicit CScene3D(CIniFile* settings);
    virtual ~CScene3D();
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

    // The three grids from the view box and the settings, then the plan's height.
    void BuildGrids();
    void ResetViewAndGrids();
    // The scene's, the grids' and every group's objects' mirror flag.
    void SetMirror(int flag);
    // Every texture of every image plane of the first group at that z.
    void SetPlanZ(double z);

    // The scene file. Save writes beside the file and renames over it, so a
    // failed save leaves the old file; Load reads into a scratch scene and
    // takes it over only when the whole file read. Both report failures.
    bool Save(const CString& path, int pack);
    bool Load(const CString& path);
    // File errors throw CFileException.
    void Write(CFile& file, int pack);
    bool Read(CFile& file);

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
    CViewSettings3D m_view;

private:
    CIniFile* m_settings = nullptr;
    std::array<std::unique_ptr<CPolyline3D>, 3> m_grids;
};
