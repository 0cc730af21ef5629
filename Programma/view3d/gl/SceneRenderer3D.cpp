/*
 * Draws a frame from device copies of the scene's objects, kept in maps keyed by object address.
 * Render sets the shared shader state, draws the shown grids, walks the groups once per pass, lays
 * the axes over the result and drops the copies that no draw asked for. The mesh, instance and
 * polyline methods follow one path: find the copy, upload it again if the object's vertex block
 * has moved, rewrite its colour bytes if needed, then draw faces, mirror image and lines.
 * CreateDeviceObjects must come first, and SetMatrices and SetViewport before the frame and labels
 * that depend on them.
 */
#include "view3d/gl/SceneRenderer3D.h"

#include "view3d/ImagePlane3D.h"
#include "view3d/Mesh3D.h"
#include "view3d/MeshInstance3D.h"
#include "view3d/PackedVertex.h"
#include "view3d/PictureDecoder.h"
#include "view3d/Polyline3D.h"
#include "view3d/Scene3D.h"

#include "core/Transform3D.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kRed = 0x0000FF;  // 0x00BBGGRR
constexpr int kLineStride = 12;

// Byte 24 is also the colour offset that RenderMesh and RenderPolyline pass to Recolour, so the
// layout and those calls have to change together.
const GLVertexLayout kLitLayout{28, {{0, GLAttribute::Type::Float, 3, 0}, {1, GLAttribute::Type::Float, 3, 12},
                                     {2, GLAttribute::Type::Bgra8, 4, 24}}};
// Same as the lit layout with a second colour at byte 28, the one RenderInstance passes to
// Realpha.
const GLVertexLayout kInstanceLayout{32, {{0, GLAttribute::Type::Float, 3, 0}, {1, GLAttribute::Type::Float, 3, 12},
                                          {2, GLAttribute::Type::Bgra8, 4, 24}, {3, GLAttribute::Type::Bgra8, 4, 28}}};
const GLVertexLayout kTextureLayout{24, {{0, GLAttribute::Type::Float, 3, 0}, {2, GLAttribute::Type::Bgra8, 4, 12},
                                         {4, GLAttribute::Type::Float, 2, 16}}};
const GLVertexLayout kLineLayout{kLineStride, {{0, GLAttribute::Type::Float, 3, 0}}};

CMaterial3D::Colour Rgba(double r, double g, double b, double a)
{
    return {float(r), float(g), float(b), float(a)};
}

// The colour bytes enter as 0 to 255 and are not divided by 255 here, so the factor has to bring
// them down: a red byte of 200 with factor 0.002 gives 0.4.
CMaterial3D ObjectMaterial(COLORREF colour, double emissiveFactor)
{
    const double k = emissiveFactor;
    return {Rgba(0, 1, 1, 1), Rgba(0, 1, 1, 1), Rgba(0.7, 0.7, 0.7, 1),
            Rgba(GetRValue(colour) * k, GetGValue(colour) * k, GetBValue(colour) * k, 1), 25.0f};
}

const CMaterial3D kHighlightMaterial{Rgba(0, 1, 1, 1), Rgba(0, 1, 1, 1), Rgba(1, 0, 0, 1), Rgba(1, 0, 0, 1), 25.0f};
const CMaterial3D kLineMaterial{Rgba(0, 0, 0, 0), Rgba(0, 0, 0, 0), Rgba(0, 0, 0, 1), Rgba(0, 0, 0, 1), 0.0f};
const CMaterial3D kAxesMaterial{Rgba(0, 1, 1, 1), Rgba(0, 1, 1, 1), Rgba(1, 1, 0, 1), Rgba(1, 1, 0, 1), 0.0f};

// The placement as a row-vector matrix, translation in the fourth row.
CMatrix4f PlacementMatrix(const CTransform3D& placement)
{
    // The matrix is found by probing: the image of the origin is the translation, and the image of
    // each unit vector minus that origin is a row. A pure shift by (5, 0, 0) sends (1, 0, 0) to
    // (6, 0, 0), so row 0 is (1, 0, 0). This holds only for affine placements.
    CPoint3D o{0, 0, 0};
    placement.TransformPoint(o);
    CMatrix4f m;
    const CPoint3D units[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int r = 0; r < 3; ++r) {
        CPoint3D p = units[r];
        placement.TransformPoint(p);
        m.m[r][0] = float(p.x - o.x);
        m.m[r][1] = float(p.y - o.y);
        m.m[r][2] = float(p.z - o.z);
    }
    m.m[3][0] = float(o.x);
    m.m[3][1] = float(o.y);
    m.m[3][2] = float(o.z);
    return m;
}

// Negating x also reverses the winding of triangles, which is why RenderMesh and RenderPolyline
// swap the culling for the mirrored draw.
const CMatrix4f kMirror = CMatrix4f::Scaling(-1, 1, 1);

// Each vertex's colour (at `offset` in every `stride` bytes) set to `argb`.
void Recolour(std::vector<uint8_t>& block, size_t stride, size_t offset, uint32_t argb)
{
    // The bound leaves out a last vertex too short to hold four bytes. On a little-endian machine
    // the copied ARGB value lies in memory as B, G, R, A, the order of the Bgra8 attribute.
    for (size_t at = offset; at + 4 <= block.size(); at += stride)
        std::memcpy(&block[at], &argb, 4);
}

// Only the alpha byte of the colour at `offset`.
void Realpha(std::vector<uint8_t>& block, size_t stride, size_t offset, int alpha)
{
    // Alpha is the fourth byte of the colour: with offset 28 and stride 32 the bytes 31, 63, 95
    // and so on are written.
    for (size_t at = offset + 3; at < block.size(); at += stride)
        block[at] = static_cast<uint8_t>(alpha);
}

GLCull Swapped(GLCull cull)
{
    // Any other mode, such as None, passes through unchanged.
    return cull == GLCull::Clockwise ? GLCull::CounterClockwise : cull == GLCull::CounterClockwise ? GLCull::Clockwise : cull;
}

}  // namespace

bool CSceneRenderer3D::CreateDeviceObjects(CGLDevice& device)
{
    // A shader that is already valid is kept, so a repeated call renews only the axes and the
    // grids.
    if (!m_shader.IsValid() && !m_shader.Create(device))
        return false;
    const CBox3D& box = m_scene.m_viewBox;
    // A fifteenth of the box's longest side, but at least 20: a side of 600 gives 40, a side of
    // 150 gives 10 and so 20.
    m_axisLength = static_cast<float>(std::max({box.SizeX(), box.SizeY(), box.SizeZ()}) / 15.0);
    m_axisLength = std::max(m_axisLength, 20.0f);
    // Nine segments of two points: three shafts, then two arrowhead strokes for each axis. Shafts
    // are 0.5 long and are scaled by twice the axis length, so for a length of 40 the tip lies at
    // 40 and the strokes end at 36, 4 to either side.
    const float unit[9][6] = {{0, 0, 0, 0.5f, 0, 0},         {0, 0, 0, 0, 0.5f, 0},         {0, 0, 0, 0, 0, 0.5f},
                              {0.5f, 0, 0, 0.45f, -0.05f, 0}, {0.5f, 0, 0, 0.45f, 0.05f, 0}, {0, 0.5f, 0, 0.05f, 0.45f, 0},
                              {0, 0.5f, 0, -0.05f, 0.45f, 0}, {0, 0, 0.5f, -0.05f, 0, 0.45f}, {0, 0, 0.5f, 0.05f, 0, 0.45f}};
    float axes[9][6];
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 6; ++j)
            axes[i][j] = unit[i][j] * 2 * m_axisLength;
    m_axes = device.CreateVertexBuffer(axes, sizeof axes);
    m_scene.BuildGrids();
    return m_axes.IsValid();
}

void CSceneRenderer3D::ReleaseDeviceObjects()
{
    // The maps own their buffers and textures, so clearing them gives those up. With the axes and
    // shader emptied too, Render returns at once until CreateDeviceObjects has run again.
    m_copies.clear();
    m_textures.clear();
    m_axes = CGLBuffer();
    m_shader = CSceneShader();
}

void CSceneRenderer3D::SetMatrices(const CMatrix4f& world, const CMatrix4f& view, const CMatrix4f& projection)
{
    m_world = world;
    m_view = view;
    m_projection = projection;
}

void CSceneRenderer3D::SetViewport(int width, int height)
{
    // At least one pixel each way, so that a window shrunk to nothing still gives Labels a usable
    // viewport.
    m_width = std::max(1, width);
    m_height = std::max(1, height);
}

CSceneRenderer3D::DeviceCopy& CSceneRenderer3D::Copy(const void* object)
{
    // A first request inserts an empty entry, which the caller recognises by its missing buffers.
    // References into an unordered_map survive later insertions, so the caller may hold on to the
    // result while drawing.
    DeviceCopy& copy = m_copies[object];
    copy.seen = true;
    return copy;
}

namespace {

// Drops the copies no draw asked for since the last sweep.
template <typename Map>
void DropUnseen(Map& copies)
{
    for (auto it = copies.begin(); it != copies.end();) {
        if (!it->second.seen) {
            // erase returns the next entry, so the iterator is advanced by hand only for entries
            // that stay. Those lose their mark and must be asked for again in the next frame.
            it = copies.erase(it);
        } else {
            it->second.seen = false;
            ++it;
        }
    }
}

}  // namespace

// A hidden object returns before it asks for its copy, so its buffers go at the end of that frame
// and are made anew when it is shown again. The same sweep clears entries of objects that have
// left the scene.
void CSceneRenderer3D::Sweep()
{
    DropUnseen(m_copies);
    DropUnseen(m_textures);
}

void CSceneRenderer3D::Render(CGLDevice& device)
{
    if (!m_axes.IsValid() || !m_shader.IsValid())
        return;
    m_shader.Use(device);
    m_shader.SetTransforms(device, m_world, m_view, m_projection);
    m_shader.SetLight(device, m_light);
    device.BindTexture(nullptr);
    device.SetDepthTest(true);
    const CViewSettings3D& v = m_scene.m_view;
    const int shown[3] = {v.showXYGrid, v.showXZGrid, v.showYZGrid};
    for (int axis = 0; axis < 3; ++axis)
        if (shown[axis])
            RenderPolyline(device, m_scene.Grid(axis), m_scene.m_alpha);
    const bool plans = m_scene.m_transparentPlans != 0;
    // The highest pass is included. Each object is drawn only in the pass equal to its own number,
    // so later passes land on top of the blended result of earlier ones.
    for (int pass = 0; pass <= m_scene.m_highestPass; ++pass) {
        const int count = m_scene.m_groups.GetCount();
        // With transparent plans the groups run backwards, and RenderGroup reverses its lists as
        // well: three groups are drawn as 2, 1, 0.
        for (int i = 0; i < count; ++i)
            RenderGroup(device, *m_scene.m_groups.GetAt(plans ? count - 1 - i : i), pass, plans);
    }
    m_shader.SetWorld(device, m_world);
    m_shader.SetLighting(device, true, true);
    m_shader.SetAmbient(device, kAmbient);
    m_shader.SetMaterial(device, kAxesMaterial);
    m_shader.SetInputs(device, {}, false);
    device.SetCulling(GLCull::None);
    // Without the depth test the axes show through whatever was drawn before them. The 18 vertices
    // are the nine segments of two points, and the test is switched on again afterwards.
    device.SetDepthTest(false);
    device.Draw(m_axes, kLineLayout, GLPrimitive::LineList, 0, 18);
    device.SetDepthTest(true);
    Sweep();
}

std::vector<CSceneRenderer3D::Label> CSceneRenderer3D::Labels() const
{
    std::vector<Label> labels;
    if (!m_caption.IsEmpty())
        labels.push_back({m_caption, 10, 10});
    const CViewport3D viewport{0, 0, float(m_width), float(m_height)};
    // Slightly beyond the arrow tips, so that the letters don't sit on them: an axis length of 40
    // puts them at 44. The positions follow the stored matrices, so these must be the ones the
    // frame was drawn with.
    const float at = 1.1f * m_axisLength;
    const CVector3f tips[3] = {{at, 0, 0}, {0, at, 0}, {0, 0, at}};
    const char* names[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) {
        const CVector3f p = Project(tips[i], viewport, m_projection, m_view, m_world);
        labels.push_back({names[i], static_cast<int>(p.x), static_cast<int>(p.y) - 5});
    }
    return labels;
}

void CSceneRenderer3D::RenderGroup(CGLDevice& device, const CScene3DGroup& group, int pass, bool reverse)
{
    if (!group.m_shown)
        return;
    const bool plans = m_scene.m_transparentPlans != 0;
    const int alpha = m_scene.m_alpha;
    // Only one kind is translucent at a time. With a scene alpha of 100, transparent plans give
    // objects 255 and planes 100, otherwise objects get 100 and planes 255.
    const int objectAlpha = plans ? 255 : alpha, planeAlpha = plans ? alpha : 255;
    // Walks a list forwards or backwards and draws only the objects of the current pass.
    const auto each = [reverse, pass](const auto& list, auto draw) {
        const int n = list.GetCount();
        for (int i = 0; i < n; ++i) {
            auto& object = *list.GetAt(reverse ? n - 1 - i : i);
            if (object.m_pass == pass)
                draw(object);
        }
    };
    const auto meshes = [&](auto&) { each(group.m_meshes, [&](CMesh3D& m) { RenderMesh(device, m, objectAlpha); }); };
    const auto polylines = [&](auto&) {
        each(group.m_polylines, [&](CPolyline3D& p) { RenderPolyline(device, p, objectAlpha); });
    };
    const auto instances = [&](auto&) {
        each(group.m_instances, [&](CMeshInstance3D& m) { RenderInstance(device, m, objectAlpha); });
    };
    if (reverse) {
        instances(group);
        polylines(group);
        meshes(group);
    } else {
        meshes(group);
        polylines(group);
        instances(group);
    }
    // Planes come last in both directions, so a translucent plane blends over what this group has
    // already drawn in the pass.
    each(group.m_planes, [&](CImagePlane3D& p) { RenderPlane(device, p, planeAlpha); });
}

void CSceneRenderer3D::DrawLines(CGLDevice& device, const CGLBuffer& lines, int count, const CMaterial3D& material,
                                 const CMatrix4f& placement, bool mirrored)
{
    // The count is in vertices, two for each line. Callers may pass an empty buffer for an object
    // without lines.
    if (!lines.IsValid() || count == 0)
        return;
    device.BindTexture(nullptr);
    device.SetBlending(false);
    m_shader.SetMaterial(device, material);
    m_shader.SetInputs(device, {}, false);
    device.SetCulling(GLCull::None);
    // Lines are drawn without the depth bias that faces with lines can get, so the two don't
    // compete for the same depth.
    device.SetDepthBias(0, 0);
    m_shader.SetWorld(device, placement * m_world);
    device.Draw(lines, kLineLayout, GLPrimitive::LineList, 0, count);
    if (mirrored) {
        // With row vectors the leftmost matrix acts first, so the object is placed and then
        // mirrored across the scene's x = 0 plane. A point at x = 10 shifted by 5 goes to 15 and
        // then -15; mirroring first would give -5.
        m_shader.SetWorld(device, placement * (kMirror * m_world));
        device.Draw(lines, kLineLayout, GLPrimitive::LineList, 0, count);
    }
    m_shader.SetWorld(device, m_world);
}

void CSceneRenderer3D::RenderMesh(CGLDevice& device, CMesh3D& mesh, int alpha)
{
    if (!mesh.m_visible)
        return;
    DeviceCopy& copy = Copy(&mesh);
    // The block's address stands for its contents, which are not compared: a new address triggers
    // an upload, an edit in place does not. The second half catches a new copy, whose buffers are
    // both missing.
    if (copy.source != mesh.VertexBlock().data() || (!copy.triangles.IsValid() && !copy.lines.IsValid())) {
        if (mesh.VertexBlock().empty() && !mesh.m_facets.IsEmpty())
            mesh.BuildVertexBlock(alpha);
        if (mesh.LineBlock().empty())
            mesh.BuildLineBlock();
        // Resetting puts alpha and highlight back to -1, which forces the colour rewrite below on
        // the first draw. It also clears the seen mark, so that has to be set again or Sweep would
        // drop the new copy.
        copy = DeviceCopy{};
        copy.seen = true;
        // Read after the build calls, since building can give the block a new address.
        copy.source = mesh.VertexBlock().data();
        copy.block = mesh.VertexBlock();
        if (!copy.block.empty())
            copy.triangles = device.CreateVertexBuffer(copy.block.data(), copy.block.size());
        copy.triangleVertices = static_cast<int>(copy.block.size() / CMesh3D::kVertexBytes);
        if (!mesh.LineBlock().empty())
            copy.lines = device.CreateVertexBuffer(mesh.LineBlock().data(), mesh.LineBlock().size());
        copy.lineVertices = 2 * mesh.LineCount();
    }
    // Colours are changed in the copy's own bytes and uploaded over the old buffer. The mesh's
    // block stays as it is, so its address still matches.
    if (copy.triangles.IsValid() && (copy.alpha != alpha || copy.highlight != mesh.m_highlight)) {
        Recolour(copy.block, CMesh3D::kVertexBytes, 24,
                 ScaledArgb(mesh.m_highlight ? kRed : mesh.m_color, mesh.m_colourFactor, alpha));
        device.UpdateVertexBuffer(copy.triangles, 0, copy.block.data(), copy.block.size());
        copy.alpha = alpha;
        copy.highlight = mesh.m_highlight;
    }
    const CMatrix4f placement = PlacementMatrix(mesh.m_placement);
    m_shader.SetMaterial(device, mesh.m_highlight ? kHighlightMaterial : ObjectMaterial(mesh.m_color, mesh.m_emissiveFactor));
    m_shader.SetLighting(device, true, true);
    m_shader.SetAmbient(device, kAmbient);
    device.SetBlending(alpha < 255);
    if (copy.triangles.IsValid()) {
        m_shader.SetInputs(device, {true, true, false, false}, false);
        // Both sides are drawn only when the mesh is opaque. A translucent one has its back faces
        // culled, or they would blend with the front ones.
        const GLCull cull = mesh.m_doubleSided && alpha == 255 ? GLCull::None : GLCull::CounterClockwise;
        device.SetCulling(cull);
        // The faces are biased only if lines will be drawn over them.
        device.SetDepthBias(copy.lines.IsValid() ? mesh.m_lineDepthBias : 0, 0);
        m_shader.SetWorld(device, placement * m_world);
        device.Draw(copy.triangles, kLitLayout, GLPrimitive::TriangleList, 0, copy.triangleVertices);
        if (mesh.m_mirror) {
            device.SetCulling(Swapped(cull));
            m_shader.SetWorld(device, placement * (kMirror * m_world));
            device.Draw(copy.triangles, kLitLayout, GLPrimitive::TriangleList, 0, copy.triangleVertices);
        }
        m_shader.SetWorld(device, m_world);
    }
    device.SetDepthBias(0, 0);
    device.SetBlending(false);
    DrawLines(device, copy.lines, copy.lineVertices, kLineMaterial, placement, mesh.m_mirror != 0);
}

void CSceneRenderer3D::RenderInstance(CGLDevice& device, CMeshInstance3D& instance, int alpha)
{
    if (!instance.m_visible)
        return;
    DeviceCopy& copy = Copy(&instance);
    if (copy.source != instance.VertexBlock().data() || !copy.triangles.IsValid()) {
        // If no block can be built, the entry stays without buffers and the build is tried again
        // at the next draw.
        if (instance.VertexBlock().empty() && !instance.BuildVertexBlock(alpha))
            return;
        if (instance.m_edgeLines && instance.LineBlock().empty())
            instance.BuildLineBlock();
        copy = DeviceCopy{};
        copy.seen = true;
        copy.source = instance.VertexBlock().data();
        copy.block = instance.VertexBlock();
        copy.triangles = device.CreateVertexBuffer(copy.block.data(), copy.block.size());
        copy.triangleVertices = static_cast<int>(copy.block.size() / CMeshInstance3D::kVertexBytes);
        if (instance.m_edgeLines && !instance.LineBlock().empty())
            copy.lines = device.CreateVertexBuffer(instance.LineBlock().data(), instance.LineBlock().size());
        copy.lineVertices = 2 * instance.LineCount();
    }
    // Highlight is not compared here, unlike in RenderMesh, because an instance shows it through
    // the material alone.
    if (copy.alpha != alpha) {
        // The first colour is replaced whole, while the second keeps its own red, green and blue
        // and takes only the new alpha.
        Recolour(copy.block, CMeshInstance3D::kVertexBytes, 24, instance.DiffuseArgb(alpha));
        Realpha(copy.block, CMeshInstance3D::kVertexBytes, 28, alpha);
        device.UpdateVertexBuffer(copy.triangles, 0, copy.block.data(), copy.block.size());
        copy.alpha = alpha;
    }
    const CMatrix4f placement = PlacementMatrix(instance.m_placement);
    m_shader.SetMaterial(device, instance.m_highlight ? kHighlightMaterial
                                                      : ObjectMaterial(instance.m_color, instance.m_emissiveFactor));
    m_shader.SetLighting(device, true, true);
    m_shader.SetAmbient(device, kAmbient);
    device.SetBlending(alpha < 255);
    m_shader.SetInputs(device, {true, true, true, false}, false);
    const GLCull cull = instance.m_doubleSided && alpha == 255 ? GLCull::None
                        : instance.m_cullCounterClockwise ? GLCull::CounterClockwise
                                                          : GLCull::Clockwise;
    device.SetCulling(cull);
    device.SetDepthBias(copy.lines.IsValid() ? 1.0f : 0, 0);
    m_shader.SetWorld(device, placement * m_world);
    device.Draw(copy.triangles, kInstanceLayout, GLPrimitive::TriangleList, 0, copy.triangleVertices);
    if (instance.m_mirror) {
        m_shader.SetWorld(device, placement * (kMirror * m_world));
        device.Draw(copy.triangles, kInstanceLayout, GLPrimitive::TriangleList, 0, copy.triangleVertices);
    }
    m_shader.SetWorld(device, m_world);
    device.SetDepthBias(0, 0);
    device.SetBlending(false);
    DrawLines(device, copy.lines, copy.lineVertices, kLineMaterial, placement, instance.m_mirror != 0);
}

// Render also sends the grids through here, at the scene's alpha, so changes to polyline drawing
// affect them too.
void CSceneRenderer3D::RenderPolyline(CGLDevice& device, CPolyline3D& polyline, int alpha)
{
    if (!polyline.m_visible)
        return;
    DeviceCopy& copy = Copy(&polyline);
    if (copy.source != polyline.VertexBlock().data() || (!copy.triangles.IsValid() && !copy.lines.IsValid())) {
        if (polyline.VertexBlock().empty() && !polyline.m_vertices.IsEmpty())
            polyline.BuildVertexBlock(alpha);
        if (polyline.LineBlock().empty())
            polyline.BuildLineBlock();
        copy = DeviceCopy{};
        copy.seen = true;
        copy.source = polyline.VertexBlock().data();
        copy.block = polyline.VertexBlock();
        if (!copy.block.empty())
            copy.triangles = device.CreateVertexBuffer(copy.block.data(), copy.block.size());
        copy.triangleVertices = static_cast<int>(copy.block.size() / CPolyline3D::kVertexBytes);
        if (!polyline.LineBlock().empty())
            copy.lines = device.CreateVertexBuffer(polyline.LineBlock().data(), polyline.LineBlock().size());
        copy.lineVertices = 2 * polyline.LineCount();
    }
    if (copy.triangles.IsValid() && (copy.alpha != alpha || copy.highlight != polyline.m_highlight)) {
        Recolour(copy.block, CPolyline3D::kVertexBytes, 24,
                 ScaledArgb(polyline.m_highlight ? kRed : polyline.m_color, polyline.m_colourFactor, alpha));
        device.UpdateVertexBuffer(copy.triangles, 0, copy.block.data(), copy.block.size());
        copy.alpha = alpha;
        copy.highlight = polyline.m_highlight;
    }
    const CMatrix4f placement = PlacementMatrix(polyline.m_placement);
    m_shader.SetMaterial(device, polyline.m_highlight ? polyline.m_highlightMaterial : polyline.m_material);
    m_shader.SetLighting(device, true, false);
    m_shader.SetAmbient(device, kAmbient);
    device.SetBlending(alpha < 255);
    if (copy.triangles.IsValid()) {
        m_shader.SetInputs(device, {true, true, false, false}, false);
        // An opaque polyline is drawn from both sides even if it is not marked double-sided;
        // culling applies only to a translucent, one-sided one, in the direction its flag gives.
        const GLCull cull = polyline.m_doubleSided || alpha == 255 ? GLCull::None
                            : polyline.m_cullFlag ? GLCull::CounterClockwise
                                                  : GLCull::Clockwise;
        device.SetCulling(cull);
        device.SetDepthBias(1.0f, 0);
        // Any kind other than list or fan is drawn as a strip.
        const GLPrimitive primitive = polyline.m_kind == CPolyline3D::kTriangleList   ? GLPrimitive::TriangleList
                                      : polyline.m_kind == CPolyline3D::kTriangleFan ? GLPrimitive::TriangleFan
                                                                                      : GLPrimitive::TriangleStrip;
        m_shader.SetWorld(device, placement * m_world);
        device.Draw(copy.triangles, kLitLayout, primitive, 0, copy.triangleVertices);
        if (polyline.m_mirror) {
            device.SetCulling(Swapped(cull));
            m_shader.SetWorld(device, placement * (kMirror * m_world));
            device.Draw(copy.triangles, kLitLayout, primitive, 0, copy.triangleVertices);
        }
        m_shader.SetWorld(device, m_world);
        device.SetDepthBias(0, 0);
    }
    device.SetBlending(false);
    DrawLines(device, copy.lines, copy.lineVertices, polyline.m_lineMaterial, placement, polyline.m_mirror != 0);
}

void CSceneRenderer3D::RenderPlane(CGLDevice& device, const CImagePlane3D& plane, int alpha)
{
    if (!plane.m_visible)
        return;
    for (int i = 0; i < plane.GetTextureCount(); ++i)
        RenderTexture(device, *plane.GetTexture(i), alpha);
}

void CSceneRenderer3D::RenderTexture(CGLDevice& device, const CTexture3D& texture, int alpha)
{
    if (texture.m_vertexCount == 0 || texture.m_localImageFile.IsEmpty())
        return;
    TextureCopy& copy = m_textures[&texture];
    copy.seen = true;
    if (copy.file != texture.m_localImageFile) {
        copy = TextureCopy{};
        copy.seen = true;
        // The name is stored before decoding, so a file that fails is not read again each frame,
        // only after the name changes or the entry has been swept.
        copy.file = texture.m_localImageFile;
        CRasterImage image;
        // A device whose largest texture is smaller than a tile gets none, and the plane's part is
        // then left out.
        if (device.MaxTextureSize() >= CImagePlane3D::kTileSize && DecodePictureFile(texture.m_localImageFile, image))
            copy.texture = device.CreateTexture(image.Pixels().data(), image.Width(), image.Height());
    }
    if (!copy.texture.IsValid())
        return;
    // Vertices are packed anew at each draw with the current alpha, so no colour bytes need
    // patching. The buffer is created once and then overwritten.
    const std::vector<uint8_t> vertices = texture.VertexBlock(alpha);
    if (!copy.vertices.IsValid())
        copy.vertices = device.CreateVertexBuffer(vertices.data(), vertices.size());
    else
        device.UpdateVertexBuffer(copy.vertices, 0, vertices.data(), vertices.size());
    m_shader.SetMaterial(device, texture.m_material);
    m_shader.SetLighting(device, true, true);
    m_shader.SetInputs(device, {false, true, false, true}, true);
    device.SetBlending(alpha < 255);
    device.SetCulling(GLCull::None);
    // Textures use the world matrix alone: they have no placement of their own and no mirrored
    // copy.
    m_shader.SetWorld(device, m_world);
    device.BindTexture(&copy.texture);
    device.Draw(copy.vertices, kTextureLayout, GLPrimitive::TriangleList, 0, CTexture3D::kVertexCount);
    // Unbound again so that the texture does not stay attached for the draws that follow.
    device.BindTexture(nullptr);
    device.SetBlending(false);
}
