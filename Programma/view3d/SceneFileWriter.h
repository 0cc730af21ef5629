#pragma once

class CArchive;
class CFile;
class CImagePlane3D;
class CMesh3D;
class CMeshInstance3D;
class CPolyline3D;
class CScene3D;
class CScene3DGroup;
class CTexture3D;

// Writes a scene as its scene-file records: "v3.00" scenes of "v2.00"
// groups, "v3.00" meshes, "v2.00" polylines, planes and instances, "v1.00"
// textures with their image files embedded. Objects without facets or
// points that hold a packed block are written packed whatever the flag.
// File errors throw CFileException.
class CSceneFileWriter
{
public:
    CSceneFileWriter(CFile& file, bool pack);

    void WriteScene(CScene3D& scene);

private:
    void WriteGroup(CScene3DGroup& group);
    void WriteMesh(CMesh3D& mesh);
    void WriteInstance(CMeshInstance3D& instance);
    void WritePolyline(CPolyline3D& polyline);
    void WritePlane(const CImagePlane3D& plane);
    void WriteTexture(const CTexture3D& texture);

    CFile& m_file;
    bool m_pack;
};
