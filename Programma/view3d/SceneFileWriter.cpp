/*
 * Writes the scene as a chain of records, each led by its version text. The field order is a
 * contract with CSceneFileReader, so a change here needs the matching change there and a new
 * version text. Objects go out either packed, as vertex and line blocks, or plain, as facets or
 * points with separate line ends. Writing also changes the scene: objects with nothing to store
 * are dropped first, and blocks built for the file stay with their objects.
 */
#include "view3d/SceneFileWriter.h"

#include "view3d/ImagePlane3D.h"
#include "view3d/Mesh3D.h"
#include "view3d/MeshInstance3D.h"
#include "view3d/PackedVertex.h"
#include "view3d/Polyline3D.h"
#include "view3d/Scene3D.h"

#include "core/CountedString.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/FileException.h"
#include "platform/TextCodec.h"

#include <limits>
#include <vector>

namespace {

constexpr unsigned kCopyChunk = 100000;

void Int(CFile& file, int32_t value)
{
    CArchive(file, CArchive::store) << value;
}

void Float(CFile& file, double value)
{
    // The archive stores a value in the width of its type, so without the conversion a double
    // would take eight bytes where the reader expects four.
    CArchive(file, CArchive::store) << ToFloat32(value);
}

void Text(CFile& file, const char* text)
{
    WriteCountedString(file, text);
}

// Names are UTF-8 in the program and Windows-1252 in the file.
void Name(CFile& file, const CString& name)
{
    WriteCountedString(file, CString(Utf8ToCp1252(name.str()).c_str()));
}

void Block(CFile& file, const std::vector<uint8_t>& block, int32_t count)
{
    // An empty block is stored as count 0 and size 0 whatever count the object gives, because the
    // reader refuses a size that is not count times the unit size.
    Int(file, block.empty() ? 0 : count);
    Int(file, static_cast<int32_t>(block.size()));
    if (!block.empty())
        file.Write(block.data(), static_cast<unsigned>(block.size()));
}

void Points(CFile& file, const CPoint3DArray& points)
{
    points.Write(file, false);
}

// The image file's bytes, or nothing when it cannot be opened or is too
// large for the stored size.
bool EmbeddedImage(const CString& path, CFile& image, int32_t& size)
{
    try {
        if (path.IsEmpty() || !image.Open(path, CFile::modeRead))
            return false;
        const uint64_t length = image.GetLength();
        // The size field is an int32, so an image over 2147483647 bytes is left out. Like a file
        // that cannot be opened, this does not stop the save.
        if (length > uint64_t(std::numeric_limits<int32_t>::max()))
            return false;
        size = static_cast<int32_t>(length);
        return true;
    } catch (const CFileException&) {
        return false;
    }
}

template <typename Object>
bool PackedFor(const Object& object, bool facetsEmpty, bool pack)
{
    // An object loaded from a packed record has a vertex block but no facets or points. It stays
    // packed even when packing is off, since the plain form would store it empty.
    return pack || (facetsEmpty && !object.VertexBlock().empty());
}

}  // namespace

CSceneFileWriter::CSceneFileWriter(CFile& file, bool pack) : m_file(file), m_pack(pack) {}

void CSceneFileWriter::WriteScene(CScene3D& scene)
{
    Text(m_file, "v3.00");
    const CBox3D& b = scene.m_box;
    for (double v : {b.minX, b.maxX, b.minY, b.maxY, b.minZ, b.maxZ})
        Float(m_file, v);
    for (double v : {scene.m_centre.x, scene.m_centre.y, scene.m_centre.z})
        Float(m_file, v);
    Int(m_file, scene.m_alpha);
    Int(m_file, scene.m_highestPass);
    // Must run before the groups are written, because it removes objects and each list stores its
    // count ahead of them.
    scene.m_groups.PrepareForWrite();
    Text(m_file, "v1.00");
    Int(m_file, scene.m_groups.GetCount());
    for (int i = 0; i < scene.m_groups.GetCount(); ++i)
        WriteGroup(*scene.m_groups.GetAt(i));
    // The grid record comes last. ReadScene stops after the groups, so loading does not depend on
    // it.
    WritePolyline(scene.Grid(0));
}

void CSceneFileWriter::WriteGroup(CScene3DGroup& group)
{
    Text(m_file, "v2.00");
    Name(m_file, group.m_name);
    Int(m_file, group.m_shown);
    // The four lists share one layout of version text, count and objects; the member pointer picks
    // the record writer. The calls below must keep the order in which ReadGroup takes the lists.
    const auto list = [this](auto& objects, auto write) {
        Text(m_file, "v2.00");
        Int(m_file, objects.GetCount());
        for (int i = 0; i < objects.GetCount(); ++i)
            (this->*write)(*objects.GetAt(i));
    };
    list(group.m_meshes, &CSceneFileWriter::WriteMesh);
    list(group.m_polylines, &CSceneFileWriter::WritePolyline);
    list(group.m_planes, &CSceneFileWriter::WritePlane);
    list(group.m_instances, &CSceneFileWriter::WriteInstance);
}

void CSceneFileWriter::WriteMesh(CMesh3D& mesh)
{
    // Decided once at the top, because the triangles and the lines further down must both match
    // the one flag stored between them.
    const bool packed = PackedFor(mesh, mesh.m_facets.IsEmpty(), m_pack);
    Text(m_file, "v3.00");
    Name(m_file, mesh.m_name);
    Int(m_file, mesh.m_visible);
    Int(m_file, static_cast<int32_t>(mesh.m_color));
    Int(m_file, mesh.m_doubleSided);
    Int(m_file, mesh.m_pass);
    Int(m_file, packed);
    if (packed) {
        if (mesh.VertexBlock().empty())
            mesh.BuildVertexBlock(255);
        Block(m_file, mesh.VertexBlock(), mesh.TriangleCount());
    } else {
        mesh.m_facets.Write(m_file);
    }
    Int(m_file, mesh.m_mirror);
    mesh.m_placement.Write(m_file);
    if (packed) {
        // Tested apart from the vertex block, as a mesh can have one without the other: a packed
        // v2.00 record brings triangles but no lines.
        if (mesh.LineBlock().empty())
            mesh.BuildLineBlock();
        Block(m_file, mesh.LineBlock(), mesh.LineCount());
    } else {
        Points(m_file, mesh.m_lineStarts);
        Points(m_file, mesh.m_lineEnds);
    }
}

void CSceneFileWriter::WriteInstance(CMeshInstance3D& instance)
{
    // The same choice as for a mesh, with the facets taken from FacetSource.
    const bool packed = PackedFor(instance, instance.FacetSource().IsEmpty(), m_pack);
    Text(m_file, "v2.00");
    Name(m_file, instance.m_name);
    Int(m_file, instance.m_visible);
    Int(m_file, static_cast<int32_t>(instance.m_color));
    Int(m_file, instance.m_doubleSided);
    Int(m_file, instance.m_cullCounterClockwise);
    Int(m_file, instance.m_pass);
    Int(m_file, packed);
    if (packed) {
        if (instance.VertexBlock().empty())
            instance.BuildVertexBlock(255);
        Block(m_file, instance.VertexBlock(), instance.VertexCount());
    } else {
        instance.FacetSource().Write(m_file);
    }
    Int(m_file, instance.m_mirror);
    Int(m_file, instance.m_edgeLines);
    Int(m_file, instance.m_smoothShading);
    instance.m_placement.Write(m_file);
    if (packed) {
        if (instance.LineBlock().empty())
            instance.BuildLineBlock();
        Block(m_file, instance.LineBlock(), instance.LineCount());
    } else {
        Points(m_file, instance.m_lineStarts);
        Points(m_file, instance.m_lineEnds);
    }
}

void CSceneFileWriter::WritePolyline(CPolyline3D& polyline)
{
    const bool packed = PackedFor(polyline, polyline.m_vertices.IsEmpty(), m_pack);
    Text(m_file, "v2.00");
    Name(m_file, polyline.m_name);
    Int(m_file, polyline.m_visible);
    Int(m_file, static_cast<int32_t>(polyline.m_color));
    Int(m_file, polyline.m_kind);
    Int(m_file, polyline.m_windingFlag);
    Int(m_file, polyline.m_doubleSided);
    Int(m_file, polyline.m_cullFlag);
    Int(m_file, polyline.m_pass);
    Int(m_file, polyline.m_fixedNormalFlag);
    {
        // The normal keeps its full float64 precision, and the reader takes eight bytes for each
        // part.
        CArchive ar(m_file, CArchive::store);
        ar << polyline.m_fixedNormal.x << polyline.m_fixedNormal.y << polyline.m_fixedNormal.z;
    }
    Int(m_file, packed);
    if (packed) {
        // The XY grid comes here straight from WriteScene, without the step that drops empty
        // objects. With no vertices the build is skipped and Block stores two zeros.
        if (polyline.VertexBlock().empty() && !polyline.m_vertices.IsEmpty())
            polyline.BuildVertexBlock(255);
        Block(m_file, polyline.VertexBlock(), polyline.VertexCount());
    } else {
        Points(m_file, polyline.m_vertices);
    }
    Int(m_file, polyline.m_mirror);
    polyline.m_placement.Write(m_file);
    if (packed) {
        if (polyline.LineBlock().empty())
            polyline.BuildLineBlock();
        Block(m_file, polyline.LineBlock(), polyline.LineCount());
    } else {
        Points(m_file, polyline.m_creaseStarts);
        Points(m_file, polyline.m_creaseEnds);
    }
}

void CSceneFileWriter::WritePlane(const CImagePlane3D& plane)
{
    Text(m_file, "v2.00");
    Name(m_file, plane.m_name);
    Int(m_file, plane.m_visible);
    Int(m_file, plane.m_pass);
    // Only the count goes out here, without the version text that the lists of a group have.
    Int(m_file, plane.GetTextureCount());
    for (int i = 0; i < plane.GetTextureCount(); ++i)
        WriteTexture(*plane.GetTexture(i));
}

void CSceneFileWriter::WriteTexture(const CTexture3D& texture)
{
    Text(m_file, "v1.00");
    Int(m_file, texture.m_kind);
    Int(m_file, texture.m_vertexCount);
    {
        CArchive ar(m_file, CArchive::store);
        // All six corners are stored whatever the vertex count is, as the reader always takes six.
        for (const CFacet3D& facet : texture.m_quad)
            for (int c = 0; c < 3; ++c)
                ar << facet.Corner(c).x << facet.Corner(c).y << facet.Corner(c).z;
    }
    Name(m_file, texture.m_imageName);
    CFile image;
    int32_t size = 0;
    // Without an image name the bytes are left out even if there is a local file, since the reader
    // restores an image only under its name.
    if (texture.m_imageName.IsEmpty() || !EmbeddedImage(texture.m_localImageFile, image, size)) {
        Int(m_file, 0);
        return;
    }
    Int(m_file, size);
    std::vector<uint8_t> chunk(kCopyChunk);
    for (int32_t left = size; left > 0;) {
        const unsigned want = static_cast<unsigned>(std::min<int32_t>(left, kCopyChunk));
        const unsigned got = image.Read(chunk.data(), want);
        // The size is already in the file, so a short read cannot be made good. The exception
        // carries the image's path and makes CScene3D::Save abandon the new file.
        if (got != want)
            throw CFileException(CFileException::endOfFile, 0, texture.m_localImageFile);
        m_file.Write(chunk.data(), got);
        left -= static_cast<int32_t>(got);
    }
}
