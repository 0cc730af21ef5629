#pragma once

#include "view3d/ImagePlane3DList.h"
#include "view3d/Mesh3DList.h"
#include "view3d/MeshInstance3DList.h"
#include "view3d/Polyline3DList.h"

#include "core/Box3D.h"
#include "platform/CString.h"

#include <cstdint>

class CScene3D;

// A named group of the scene: its meshes, triangle-primitive objects, image
// planes and mesh instances, each list in creation order.
class CScene3DGroup
{
public:
    explicit CScene3DGroup(CScene3D* owner);
    virtual ~CScene3DGroup() = default;
    CScene3DGroup(const CScene3DGroup&) = delete;
    CScene3DGroup& operator=(const CScene3DGroup&) = delete;

    bool IsEmpty() const;
    // Meshes, polylines and instances, visible or not; planes do not count.
    CBox3D GetBounds() const;
    // Drops the objects that would store empty records.
    void PrepareForWrite();
    void Clear();
    void SetMirror(int flag);
    // Sets visible on every mesh, polyline and instance of that name.
    void SetVisibleByName(const CString& name, int visible);
    void SetHighlightByName(const CString& name, int on);

    CString m_name;
    int32_t m_shown = 1;  // 0: neither listed in the object tree nor drawn
    CMesh3DList m_meshes;
    CPolyline3DList m_polylines;
    CImagePlane3DList m_planes;
    CMeshInstance3DList m_instances;
    CScene3D* m_owner;
};
