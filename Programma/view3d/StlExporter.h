#pragma once

#include "core/Transform3D.h"
#include "platform/CString.h"
#include "view3d/SolidMeshList.h"

// A list of solids with the project's name and placement for them, written
// as one binary STL file.
class CStlExporter
{
public:
    CStlExporter() = default;
    CStlExporter(const CStlExporter&) = delete;
    CStlExporter& operator=(const CStlExporter&) = delete;
    virtual ~CStlExporter() = default;

    CSolidMeshList m_solids;
    CString m_name;
    CTransform3D m_placement;

    // The 80-space header, then the solids in the layout. A solid with a
    // corner that is not finite, or a file that cannot be written, gives
    // false and one message; the file that was there stays as it was.
    bool WriteFile(const char* path, StlLayout layout) const;
};
