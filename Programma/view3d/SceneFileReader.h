#pragma once

#include "platform/CString.h"

#include <cstdint>
#include <vector>

class CFile;
class CFacet3DArray;
class CImagePlane3D;
class CMesh3D;
class CMeshInstance3D;
class CPoint3DArray;
class CPolyline3D;
class CScene3D;
class CScene3DGroup;
class CTexture3D;
class CTransform3D;

// Reads a scene file into a scratch scene and takes it over only when the
// whole file read: a newer record (versions compared as numbers), a damaged
// or truncated file, or counts and block sizes the bytes left cannot hold
// are reported once and leave the scene as it was. Every older record the
// format knows reads. Embedded images are restored into the raster folder
// under free names, only for plain image names; a failed read removes them.
class CSceneFileReader
{
public:
    explicit CSceneFileReader(CFile& file);

    bool ReadScene(CScene3D& scene);

private:
    struct Failure {};  // thrown once the reason has been reported

    int32_t Int();
    float Float();
    double Double();
    CString Text();
    CString Name();
    // The stored version text; newer or unreadable texts fail.
    CString Version(const char* known);
    // An int32 count and an int32 byte size that must be count x unitBytes.
    void Block(std::vector<uint8_t>& block, int32_t& count, uint32_t unitBytes);
    uint32_t ListCount(const char* known);
    void Points(CPoint3DArray& points);
    void Facets(CFacet3DArray& facets);
    void Placement(CTransform3D& placement);

    void ReadGroup(CScene3DGroup& group);
    void ReadMesh(CMesh3D& mesh);
    void ReadInstance(CMeshInstance3D& instance);
    void ReadPolyline(CPolyline3D& polyline);
    void ReadPlane(CImagePlane3D& plane);
    void ReadTexture(CTexture3D& texture);
    void RestoreImage(CTexture3D& texture, uint32_t size);

    CFile& m_file;
};
