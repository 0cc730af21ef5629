#pragma once

#include "platform/CString.h"

#include <cstdint>

class CScene3D;

// A picture laid on a plane of the scene. Only what the scene and its object
// tree use lives here; its textures belong to the picture side of the view.
class CImagePlane3D
{
public:
    explicit CImagePlane3D(CScene3D* owner = nullptr) : m_owner(owner) {}
    virtual ~CImagePlane3D() = default;
    CImagePlane3D(const CImagePlane3D&) = delete;
    CImagePlane3D& operator=(const CImagePlane3D&) = delete;

    // Planes are never dropped before writing.
    bool IsEmpty() const { return false; }

    CString m_name = "Unnamed";
    int32_t m_visible = 1;
    int32_t m_pass = 0;
    CScene3D* m_owner = nullptr;
};
