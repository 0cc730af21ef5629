/*
 * Reads the scene format record by record, taking the fields in the order the writer stores them.
 * ReadScene fills local values and a local group list, and hands them to the scene only after the
 * last group has been read. Each record begins with a version text, which tells whether fields
 * added later are present. Errors travel up to ReadScene as exceptions: Failure when the report
 * has been made, CArchiveException for damaged data and CFileException for file errors.
 */
#include "view3d/SceneFileReader.h"

#include "view3d/FreeFileName.h"
#include "view3d/ImagePlane3D.h"
#include "view3d/Mesh3D.h"
#include "view3d/MeshInstance3D.h"
#include "view3d/Polyline3D.h"
#include "view3d/RecordVersion.h"
#include "view3d/Scene3D.h"

#include "core/CountedString.h"
#include "core/DamagedFile.h"
#include "core/FileUtils.h"
#include "core/FileVersion.h"
#include "core/Globals.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/FileException.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <new>

namespace {

// Most bytes copied in one step when an embedded image is restored, which keeps the buffer small
// for large images.
constexpr unsigned kCopyChunk = 100000;
// The smallest element record of any list: its version text's length.
constexpr uint64_t kSmallestRecord = 4;

// The temporary facets of a record older than "v2.00", by its kind.
void FacetsOfVertices(const CPolyline3D& polyline, CFacet3DArray& facets)
{
    const int n = polyline.m_vertices.GetSize();
    const auto v = [&polyline](int i) -> const CPoint3D& { return *polyline.m_vertices.GetAt(i); };
    if (polyline.m_kind == CPolyline3D::kTriangleList) {
        // Three vertices per facet, and an incomplete last triple is left out: with 7 vertices i
        // takes 0 and 3, and vertex 6 is not used.
        for (int i = 0; i + 2 < n; i += 3)
            facets.AddNew()->SetCorners(v(i), v(i + 1), v(i + 2));
        return;
    }
    // Fans and strips give one facet for each vertex from the third on, so 5 vertices make 3
    // facets and fewer than 3 make none. Any kind that is neither list nor fan is taken as a
    // strip.
    for (int i = 2; i < n; ++i) {
        if (polyline.m_kind == CPolyline3D::kTriangleFan)
            facets.AddNew()->SetCorners(v(0), v(i - 1), v(i));
        else if (i % 2 == 0)
            facets.AddNew()->SetCorners(v(i - 2), v(i - 1), v(i));
        else
            facets.AddNew()->SetCorners(v(i - 1), v(i - 2), v(i));
    }
}

}  // namespace

CSceneFileReader::CSceneFileReader(CFile& file) : m_file(file) {}

int32_t CSceneFileReader::Int()
{
    // The archive lives for one statement only, so typed reads and direct reads of m_file can
    // alternate.
    int32_t v = 0;
    CArchive(m_file, CArchive::load) >> v;
    return v;
}

float CSceneFileReader::Float()
{
    float v = 0;
    CArchive(m_file, CArchive::load) >> v;
    return v;
}

double CSceneFileReader::Double()
{
    double v = 0;
    CArchive(m_file, CArchive::load) >> v;
    return v;
}

CString CSceneFileReader::Text()
{
    return ReadCountedString(m_file);
}

CString CSceneFileReader::Name()
{
    // Names are Windows-1252 in the file and UTF-8 in the program, so object and image names come
    // through here, while version texts use Text.
    return Cp1252ToUtf8(ReadCountedString(m_file).str());
}

CString CSceneFileReader::Version(const char* known)
{
    const CString stored = Text();
    switch (CompareRecordVersion(stored, known)) {
    case RecordVersion::Newer:
        ReportNewerFileVersion(m_file);
        // The user has been told by now; Failure keeps ReadScene from reporting a second time.
        throw Failure{};
    case RecordVersion::Unreadable:
        throw CArchiveException(CArchiveException::badSchema);
    default:
        // An older text is handed back, so that the caller can skip the fields such a record
        // lacks.
        return stored;
    }
}

void CSceneFileReader::Block(std::vector<uint8_t>& block, int32_t& count, uint32_t unitBytes)
{
    count = Int();
    const int32_t size = Int();
    // The product is formed in 64 bits, so a huge count cannot wrap round to match a small size.
    // With units of 12 bytes a count of 10 needs a size of 120, and a count of 0 needs a size of
    // 0. The bytes left are checked before the block is allocated, so a damaged size cannot ask
    // for more memory than the file has data.
    if (count < 0 || size < 0 || uint64_t(size) != uint64_t(count) * unitBytes || !m_file.HasBytesLeft(uint64_t(size)))
        throw CArchiveException(CArchiveException::badIndex);
    block.assign(static_cast<size_t>(size), 0);
    if (size > 0 && m_file.Read(block.data(), static_cast<unsigned>(size)) != static_cast<unsigned>(size))
        throw CArchiveException(CArchiveException::endOfFile);
}

uint32_t CSceneFileReader::ListCount(const char* known)
{
    Version(known);
    CArchive ar(m_file, CArchive::load);
    // The smallest record size lets a count that the bytes left cannot hold be refused before the
    // caller starts adding objects.
    return ar.ReadCount(kSmallestRecord);
}

void CSceneFileReader::Points(CPoint3DArray& points)
{
    // ReadScene stays silent on Failure, so this relies on the array having reported the reason
    // before it returns false. Facets and Placement work the same way.
    if (!points.Read(m_file, false))
        throw Failure{};
}

void CSceneFileReader::Facets(CFacet3DArray& facets)
{
    if (!facets.Read(m_file))
        throw Failure{};
}

void CSceneFileReader::Placement(CTransform3D& placement)
{
    if (!placement.Read(m_file))
        throw Failure{};
}

bool CSceneFileReader::ReadScene(CScene3D& scene)
{
    // Kept so that the handler for damaged data can put the file back to where the scene began.
    const uint64_t start = m_file.GetPosition();
    // Made with the real scene as owner, because Swap needs both lists to belong to the same one.
    // It stands outside the try block, so after a failure the objects read so far go when the
    // function returns.
    CScene3DGroups groups(&scene);
    CBox3D box;
    CPoint3D centre;
    int32_t alpha = 0, highestPass = 0;
    try {
        Version("v3.00");
        box.minX = Float();
        box.maxX = Float();
        box.minY = Float();
        box.maxY = Float();
        box.minZ = Float();
        box.maxZ = Float();
        centre.x = Float();
        centre.y = Float();
        centre.z = Float();
        alpha = Int();
        highestPass = Int();
        const uint32_t count = ListCount("v1.00");
        for (uint32_t i = 0; i < count; ++i)
            ReadGroup(*groups.AddNew());
    } catch (const Failure&) {
        scene.m_readResult = 0;
        return false;
    } catch (const CArchiveException&) {
        m_file.Seek(static_cast<int64_t>(start), CFile::begin);
        ReportDamagedFile(m_file);
        scene.m_readResult = 0;
        return false;
    } catch (const CFileException& e) {
        // Restoring an image writes a second file, so the exception may name that one; the scene
        // file's path is used only when it names none.
        ReportFileError(e.m_strFileName.IsEmpty() ? m_file.GetFilePath() : e.m_strFileName, e);
        scene.m_readResult = 0;
        return false;
    } catch (const std::bad_alloc&) {
        ReportDamagedFile(m_file);
        scene.m_readResult = 0;
        return false;
    }
    // The file has been read completely, so from here on the scene can change without being left
    // half loaded.
    scene.m_box = box;
    scene.m_centre = centre;
    scene.m_alpha = alpha;
    scene.m_highestPass = highestPass;
    // The local list now holds the previous groups and frees them on return, so pointers into the
    // old groups must not be used after a successful read.
    scene.m_groups.Swap(groups);
    scene.m_readResult = 1;
    return true;
}

void CSceneFileReader::ReadGroup(CScene3DGroup& group)
{
    const CString version = Version("v2.00");
    group.m_name = Name();
    group.m_shown = Int();
    for (uint32_t i = 0, n = ListCount("v2.00"); i < n; ++i)
        ReadMesh(*group.m_meshes.AddNew());
    for (uint32_t i = 0, n = ListCount("v2.00"); i < n; ++i)
        ReadPolyline(*group.m_polylines.AddNew());
    // A group older than v2.00 ends after its polylines; reading on would take the next group's
    // bytes for a list of planes.
    if (!IsAtLeastVersion(version, "v2.00"))
        return;
    for (uint32_t i = 0, n = ListCount("v2.00"); i < n; ++i)
        ReadPlane(*group.m_planes.AddNew());
    for (uint32_t i = 0, n = ListCount("v2.00"); i < n; ++i)
        ReadInstance(*group.m_instances.AddNew());
}

void CSceneFileReader::ReadMesh(CMesh3D& mesh)
{
    const CString version = Version("v3.00");
    const bool v3 = IsAtLeastVersion(version, "v3.00");
    // Older meshes store no name or visibility and keep the values they were created with.
    if (v3) {
        mesh.m_name = Name();
        mesh.m_visible = Int();
    }
    mesh.m_color = static_cast<uint32_t>(Int());
    mesh.m_doubleSided = Int();
    mesh.m_pass = Int();
    // Records before v2.00 have no packed flag. The && keeps Int from running for them, which
    // would swallow the first four bytes of the facets.
    const bool packed = IsAtLeastVersion(version, "v2.00") && Int() != 0;
    std::vector<uint8_t> vertices, lines;
    int32_t triangles = 0, lineCount = 0;
    if (packed)
        Block(vertices, triangles, CMesh3D::kTriangleBytes);
    else
        Facets(mesh.m_facets);
    if (v3) {
        mesh.m_mirror = Int();
        Placement(mesh.m_placement);
        if (packed) {
            Block(lines, lineCount, CMesh3D::kLineBytes);
        } else {
            Points(mesh.m_lineStarts);
            Points(mesh.m_lineEnds);
        }
    }
    // Both blocks are handed over at the end, because the lines are stored behind the placement. A
    // packed v2.00 mesh has no lines and passes an empty block with a count of 0.
    if (packed)
        mesh.SetPackedBlocks(std::move(vertices), triangles, std::move(lines), lineCount);
}

void CSceneFileReader::ReadInstance(CMeshInstance3D& instance)
{
    // The returned text is not needed, as every accepted version is read with this one layout.
    Version("v2.00");
    instance.m_name = Name();
    instance.m_visible = Int();
    instance.m_color = static_cast<uint32_t>(Int());
    instance.m_doubleSided = Int();
    instance.m_cullCounterClockwise = Int();
    instance.m_pass = Int();
    const bool packed = Int() != 0;
    std::vector<uint8_t> vertices, lines;
    int32_t vertexCount = 0, lineCount = 0;
    if (packed) {
        Block(vertices, vertexCount, CMeshInstance3D::kVertexBytes);
    } else {
        CFacet3DArray facets;
        Facets(facets);
        instance.SetFacetsFrom(facets);
    }
    instance.m_mirror = Int();
    instance.m_edgeLines = Int();
    instance.m_smoothShading = Int();
    Placement(instance.m_placement);
    if (packed) {
        Block(lines, lineCount, CMeshInstance3D::kLineBytes);
        instance.SetPackedBlocks(std::move(vertices), vertexCount, std::move(lines), lineCount);
    } else {
        Points(instance.m_lineStarts);
        Points(instance.m_lineEnds);
    }
}

void CSceneFileReader::ReadPolyline(CPolyline3D& polyline)
{
    const CString version = Version("v2.00");
    const bool v2 = IsAtLeastVersion(version, "v2.00");
    if (v2) {
        polyline.m_name = Name();
        polyline.m_visible = Int();
    }
    polyline.m_color = static_cast<uint32_t>(Int());
    polyline.m_kind = Int();
    polyline.m_windingFlag = Int();
    polyline.m_doubleSided = Int();
    polyline.m_cullFlag = Int();
    polyline.m_pass = Int();
    polyline.m_fixedNormalFlag = Int();
    polyline.m_fixedNormal.x = Double();
    polyline.m_fixedNormal.y = Double();
    polyline.m_fixedNormal.z = Double();
    const bool packed = v2 && Int() != 0;
    std::vector<uint8_t> vertices, lines;
    int32_t vertexCount = 0, lineCount = 0;
    if (packed)
        Block(vertices, vertexCount, CPolyline3D::kVertexBytes);
    else
        Points(polyline.m_vertices);
    // Records before v2.00 hold no crease lines, mirror flag or placement. The lines are worked
    // out from the vertices, which are loaded by now since such a record is never packed, and the
    // other two get neutral values.
    if (!v2) {
        CFacet3DArray facets;
        FacetsOfVertices(polyline, facets);
        polyline.BuildCreaseEdges(facets);
        // The older flag has the opposite sense: any nonzero value becomes 0, and 0 becomes 1.
        polyline.m_windingFlag = polyline.m_windingFlag ? 0 : 1;
        polyline.m_mirror = 0;
        polyline.m_placement.SetIdentity();
        return;
    }
    polyline.m_mirror = Int();
    Placement(polyline.m_placement);
    if (packed) {
        Block(lines, lineCount, CPolyline3D::kLineBytes);
        polyline.SetPackedBlocks(std::move(vertices), vertexCount, std::move(lines), lineCount);
    } else {
        Points(polyline.m_creaseStarts);
        Points(polyline.m_creaseEnds);
    }
}

void CSceneFileReader::ReadPlane(CImagePlane3D& plane)
{
    Version("v2.00");
    plane.m_name = Name();
    plane.m_visible = Int();
    plane.m_pass = Int();
    // The texture list has no version text of its own, so ListCount would misread it.
    for (uint32_t i = 0, n = CArchive(m_file, CArchive::load).ReadCount(kSmallestRecord); i < n; ++i)
        ReadTexture(*plane.AddNewTexture());
}

void CSceneFileReader::ReadTexture(CTexture3D& texture)
{
    Version("v1.00");
    texture.m_kind = Int();
    const int32_t vertexCount = Int();
    // Six corners follow whether the count is 0 or kVertexCount, so it does not change how much is
    // read.
    if (vertexCount != 0 && vertexCount != CTexture3D::kVertexCount)
        throw CArchiveException(CArchiveException::badIndex);
    CPoint3D corners[6];
    for (CPoint3D& p : corners) {
        p.x = Double();
        p.y = Double();
        p.z = Double();
    }
    texture.m_quad[0].SetCorners(corners[0], corners[1], corners[2]);
    texture.m_quad[1].SetCorners(corners[3], corners[4], corners[5]);
    texture.m_vertexCount = vertexCount;
    texture.m_imageName = Name();
    const int32_t size = Int();
    if (size < 0 || !m_file.HasBytesLeft(uint64_t(size)))
        throw CArchiveException(CArchiveException::badIndex);
    // Size 0 means no image was embedded; the texture then keeps just its name.
    if (size > 0)
        RestoreImage(texture, static_cast<uint32_t>(size));
}

void CSceneFileReader::RestoreImage(CTexture3D& texture, uint32_t size)
{
    CFile image;
    const CString path = texture.m_imageName.IsEmpty() ? CString() : CreateFreeFile(g_RasterFolder, texture.m_imageName, image);
    if (path.IsEmpty()) {
        // The image bytes must be skipped, because the next record starts right behind them.
        // Without a local copy the load still goes on.
        m_file.Seek(static_cast<int64_t>(size), CFile::current);
        return;
    }
    // Owned from here on, so a failure below removes the partial copy.
    texture.m_localImageFile = path;
    texture.m_ownsLocalFile = 1;
    // An image smaller than one chunk gets a buffer of its own size. One of 250000 bytes is copied
    // as 100000, 100000 and 50000.
    std::vector<uint8_t> chunk(std::min(size, kCopyChunk));
    for (uint32_t left = size; left > 0;) {
        const unsigned want = std::min(left, kCopyChunk);
        if (m_file.Read(chunk.data(), want) != want)
            throw CArchiveException(CArchiveException::endOfFile);
        image.Write(chunk.data(), want);
        left -= want;
    }
    // Closed here rather than by the destructor, so that an error while closing can still fail the
    // load.
    image.Close();
}
