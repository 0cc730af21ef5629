#pragma once

#include "core/Point3D.h"
#include "core/Point3DArray.h"
#include "platform/CString.h"

#include <cstdint>

// A scene object carrying a surface as one triangle primitive (list, strip
// or fan) over its vertices, with crease lines as parallel start and end
// lists. Only the model side lives here; drawing it belongs to the 3D view.
class CPolyline3D
{
public:
    enum Kind : int32_t { kTriangleList = 0, kTriangleStrip = 1, kTriangleFan = 2 };

    CPolyline3D() = default;
    virtual ~CPolyline3D() = default;
    CPolyline3D(const CPolyline3D&) = delete;
    CPolyline3D& operator=(const CPolyline3D&) = delete;

    CString m_name = "Unnamed";
    int32_t m_visible = 1;
    uint32_t m_color = 0;        // 0x00BBGGRR
    CPoint3DArray m_vertices;
    int32_t m_kind = kTriangleList;
    int32_t m_windingFlag = 0;   // chooses which way the normal points
    int32_t m_doubleSided = 1;
    int32_t m_cullFlag = 1;
    int32_t m_mirror = 0;
    int32_t m_pass = 0;
    int32_t m_fixedNormalFlag = 0;
    CPoint3D m_fixedNormal;      // one normal for every vertex when the flag is set
    CPoint3DArray m_creaseStarts;
    CPoint3DArray m_creaseEnds;
    void* m_attached = nullptr;  // the producer's object, never owned
};
