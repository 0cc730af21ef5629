/*
 * Maintains what a scene derives from its groups: the bounds, the view box and centre, the three
 * grids, the height of the picture planes and the object tree. UpdateBounds gathers the box and
 * passes it through ComputeViewBox; BuildGrids reads the result and so has to come after. FillTree
 * packs kind and index into each child item's data, and ApplyTreeChecks unpacks them to carry the
 * user's checks back to the objects.
 */
#include "view3d/Scene3D.h"

#include "view3d/BoundsGrowth.h"
#include "view3d/SceneTree.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Items for the objects of one list, objects of one name merged into one
// item; false once any inserted item is checked.
template <typename List>
bool InsertNamedItems(ISceneTree& tree, ISceneTree::Item parent, const List& list, uint32_t kind,
                      std::vector<CString>& names)
{
    // The caller passes the same names to each call for one group, so a mesh and an instance of
    // one name share an item too.
    bool allUnchecked = true;
    for (int j = 0; j < list.GetCount(); ++j) {
        const auto& object = *list.GetAt(j);
        if (std::find(names.begin(), names.end(), object.m_name) != names.end())
            continue;
        // Kind and index share one number, which ApplyTreeChecks takes apart with / and %; this
        // holds only while j stays below kTreeKindStep.
        const ISceneTree::Item item =
            tree.InsertItem(object.m_name, ISceneTree::kObjectImage,
                            kind * CScene3D::kTreeKindStep + static_cast<uint32_t>(j), parent);
        // The first object of a name decides the check; later ones of that name are skipped
        // whatever their visibility.
        tree.SetCheck(item, object.m_visible != 0);
        names.push_back(object.m_name);
        allUnchecked = allUnchecked && !object.m_visible;
    }
    return allUnchecked;
}

// One axis of the grids: its extents snapped onto its lines, and the lines.
struct AxisRange {
    double lo, hi, step, offset;

    AxisRange(double low, double high, double gridStep, double gridOffset)
        : lo(SnapToGridStep(low, gridStep, gridOffset)), hi(SnapToGridStep(high, gridStep, gridOffset)),
          step(gridStep), offset(gridOffset)
    {
    }

    // From the offset up while below the high limit, then down from one step
    // under it while above the low limit; bounded, and ended where a step no
    // longer changes the value.
    std::vector<double> Lines() const
    {
        std::vector<double> lines;
        // A step of zero, a negative one or NaN gives no lines at all.
        if (!(step > 0) || !std::isfinite(offset))
            return lines;
        // The tenth of a step keeps a line that lies right on a limit in spite of rounding. With
        // offset 0, step 100, lo -100 and hi 300 the limits are -110 and 310, and the lines are 0,
        // 100, 200, 300, -100.
        const double high = hi + 0.1 * step, low = lo - 0.1 * step;
        for (int k = 0; k < CScene3D::kMaxGridLines; ++k) {
            // Multiplying instead of adding up keeps rounding errors from growing with k.
            const double at = offset + step * k;
            if (!(at < high) || (k > 0 && at == lines.back()))
                break;
            lines.push_back(at);
        }
        double previous = offset;
        // Starts at 1 because the first loop has dealt with the offset itself. Each loop has its
        // own bound, so up to 2 * kMaxGridLines - 1 lines can result.
        for (int k = 1; k < CScene3D::kMaxGridLines; ++k) {
            const double at = offset - step * k;
            if (!(at > low) || at == previous)
                break;
            lines.push_back(at);
            previous = at;
        }
        return lines;
    }
};

}  // namespace

// The scene holds the grids beside its groups, so UpdateBounds does not count them.
CScene3D::CScene3D() : m_groups(this)
{
    for (auto& grid : m_grids)
        grid = std::make_unique<CPolyline3D>(this);
}

// The settings pointer is kept and used again by the destructor, so the object must outlive the
// scene. With null the view keeps its defaults and nothing is saved.
CScene3D::CScene3D(CIniFile* settings) : CScene3D()
{
    m_settings = settings;
    if (m_settings) {
        m_view.Load(*m_settings);
        m_mirror = m_view.drawAlsoXMirror;
    }
}

CScene3D::~CScene3D()
{
    if (m_settings) {
        // The mirror flag lives in m_mirror while the scene exists and may have changed through
        // SetMirror, so it is copied back before saving.
        m_view.drawAlsoXMirror = m_mirror;
        m_view.Save(*m_settings);
    }
}

void CScene3D::UpdateBounds()
{
    // Starts again from 0, so the value also falls when objects of a high pass are gone. Picture
    // planes add neither to it nor to the box.
    m_highestPass = 0;
    CBoundsGrowth growth;
    for (int g = 0; g < m_groups.GetCount(); ++g) {
        const CScene3DGroup& group = *m_groups.GetAt(g);
        for (int i = 0; i < group.m_meshes.GetCount(); ++i) {
            const CMesh3D& mesh = *group.m_meshes.GetAt(i);
            m_highestPass = std::max(m_highestPass, mesh.m_pass);
            mesh.AddToBounds(growth);
        }
        for (int i = 0; i < group.m_polylines.GetCount(); ++i) {
            const CPolyline3D& polyline = *group.m_polylines.GetAt(i);
            m_highestPass = std::max(m_highestPass, polyline.m_pass);
            for (int v = 0; v < polyline.m_vertices.GetSize(); ++v)
                growth.Add(*polyline.m_vertices.GetAt(v));
        }
        for (int i = 0; i < group.m_instances.GetCount(); ++i) {
            const CMeshInstance3D& instance = *group.m_instances.GetAt(i);
            m_highestPass = std::max(m_highestPass, instance.m_pass);
            instance.AddToBounds(growth);
        }
    }
    // A scene without any points keeps the box it had.
    if (growth.Seen())
        m_box = growth.Box();
    ComputeViewBox(true);
    // Has to follow ComputeViewBox, which may set the z offset itself: with picture planes in the
    // first group it gives minZ - 2, and this replaces it with minZ.
    if (m_view.setZGridOffsetUnderParts)
        m_view.zGridOffset = m_viewBox.minZ;
    // One unit below the grid, so that pictures and grid lines do not share a plane.
    if (m_view.linkWingplanToXYGrid)
        SetPlanZ(m_view.zGridOffset - 1.0);
}

void CScene3D::ComputeViewBox(bool shiftCentre)
{
    m_viewBox = m_box;
    // The mirror image reaches as far to the left as the parts do to the right: x from 10 to 500
    // becomes -500 to 500.
    if (m_mirror)
        m_viewBox.minX = -m_box.maxX;
    m_centre = m_viewBox.GetCentre();
    if (shiftCentre)
        m_centre.x -= kViewCentreShift * m_viewBox.SizeX();
    // Only the planes of the first group count, here as in SetPlanZ.
    const CScene3DGroup* first = m_groups.GetAt(0);
    if (first && first->m_planes.GetCount() > 0)
        m_view.zGridOffset = m_viewBox.minZ - 2.0;
}

void CScene3D::BuildGrids()
{
    const CViewSettings3D& v = m_view;
    // A view box of 400 by 600 gives a margin of 100, which serves the z axis as well.
    const double margin = 0.1 * (m_viewBox.SizeX() + m_viewBox.SizeY());
    // Each range is widened to take in its offset, because Lines walks up and down from there. The
    // x range begins one step below zero or at the offset, whichever is lower, and not at the view
    // box.
    const AxisRange x{std::min(-v.xGridStep, v.xGridOffset), std::max(m_viewBox.maxX + margin, v.xGridOffset),
                      v.xGridStep, v.xGridOffset};
    const AxisRange y{std::min(m_viewBox.minY - margin, v.yGridOffset),
                      std::max(m_viewBox.maxY + margin, v.yGridOffset), v.yGridStep, v.yGridOffset};
    const AxisRange z{std::min(m_viewBox.minZ - margin, v.zGridOffset),
                      std::max(m_viewBox.maxZ + margin, v.zGridOffset), v.zGridStep, v.zGridOffset};
    const std::vector<double> xs = x.Lines(), ys = y.Lines(), zs = z.Lines();
    // Same order as the grids: 0 is xy, 1 is xz, 2 is yz.
    const COLORREF colours[3] = {v.xyRGBGrid, v.xzRGBGrid, v.yzRGBGrid};
    for (int axis = 0; axis < 3; ++axis) {
        CPolyline3D& grid = Grid(axis);
        // Reset clears the coloured-lines flag but not the crease lists, so the lists are emptied
        // by hand and the flag is set afterwards. InitMaterials comes last because it reads both
        // colour and flag.
        grid.Reset();
        grid.m_creaseStarts.RemoveAll();
        grid.m_creaseEnds.RemoveAll();
        grid.m_color = colours[axis];
        grid.m_colouredLines = 1;
        grid.m_mirror = m_mirror;
        grid.InitMaterials();
    }
    const auto add = [](CPolyline3D& grid, const CPoint3D& a, const CPoint3D& b) {
        grid.m_creaseStarts.Add(a);
        grid.m_creaseEnds.Add(b);
    };
    CPolyline3D& xy = Grid(0);
    // Each grid line is stored as a crease line, spanning the snapped range of the other axis at
    // the grid's fixed coordinate.
    for (double at : xs)
        add(xy, {at, y.lo, v.zGridOffset}, {at, y.hi, v.zGridOffset});
    for (double at : ys)
        add(xy, {x.lo, at, v.zGridOffset}, {x.hi, at, v.zGridOffset});
    CPolyline3D& xz = Grid(1);
    for (double at : xs)
        add(xz, {at, v.yGridOffset, z.lo}, {at, v.yGridOffset, z.hi});
    for (double at : zs)
        add(xz, {x.lo, v.yGridOffset, at}, {x.hi, v.yGridOffset, at});
    CPolyline3D& yz = Grid(2);
    for (double at : ys)
        add(yz, {v.xGridOffset, at, z.lo}, {v.xGridOffset, at, z.hi});
    for (double at : zs)
        add(yz, {v.xGridOffset, y.lo, at}, {v.xGridOffset, y.hi, at});
    // Unlinked planes are moved too, to one unit below the view box, whereas UpdateBounds leaves
    // them where they are.
    SetPlanZ(v.linkWingplanToXYGrid ? v.zGridOffset - 1.0 : m_viewBox.minZ - 1.0);
}

void CScene3D::ResetViewAndGrids()
{
    // The view box goes first, since the grids depend on it and on the z offset that this call may
    // change.
    ComputeViewBox(true);
    BuildGrids();
}

// Neither the view box nor the grid lines are computed anew here; ResetViewAndGrids makes them
// follow the flag.
void CScene3D::SetMirror(int flag)
{
    m_mirror = flag;
    for (auto& grid : m_grids)
        grid->m_mirror = flag;
    m_groups.SetMirror(flag);
}

void CScene3D::SetPlanZ(double z)
{
    CScene3DGroup* first = m_groups.GetAt(0);
    if (!first)
        return;
    for (int i = 0; i < first->m_planes.GetCount(); ++i)
        first->m_planes.GetAt(i)->SetPlanZ(z);
}

void CScene3D::FillTree(ISceneTree& tree)
{
    tree.ResetCheckBoxes();
    tree.DeleteAllItems();
    for (int i = 0; i < m_groups.GetCount(); ++i) {
        CScene3DGroup& group = *m_groups.GetAt(i);
        if (group.IsEmpty() || !group.m_shown)
            continue;
        // The root carries the group's index and not its place in the tree, which differ once an
        // empty or hidden group has been skipped.
        const ISceneTree::Item root = tree.InsertItem(group.m_name, ISceneTree::kGroupImage,
                                                      static_cast<uint32_t>(i), ISceneTree::kRoot);
        std::vector<CString> names;
        bool allUnchecked = InsertNamedItems(tree, root, group.m_meshes, kTreeMesh, names);
        // The call stands to the left of && on purpose: the other way round, a checked mesh would
        // short-circuit it and the polylines would get no items.
        allUnchecked = InsertNamedItems(tree, root, group.m_polylines, kTreePolyline, names) &&
                       allUnchecked;
        for (int j = 0; j < group.m_planes.GetCount(); ++j) {
            CImagePlane3D& plane = *group.m_planes.GetAt(j);
            // The scene-wide flag overrides each plane's own. Planes are not merged by name, so
            // each gets an item.
            plane.m_visible = m_planesVisible;
            const ISceneTree::Item item =
                tree.InsertItem(plane.m_name, ISceneTree::kPlaneImage,
                                kTreePlane * kTreeKindStep + static_cast<uint32_t>(j), root);
            tree.SetCheck(item, m_planesVisible != 0);
            allUnchecked = allUnchecked && !m_planesVisible;
        }
        allUnchecked = InsertNamedItems(tree, root, group.m_instances, kTreeInstance, names) &&
                       allUnchecked;
        tree.Expand(root);
        // One checked child is enough to check the group.
        tree.SetCheck(root, !allUnchecked);
    }
}

void CScene3D::ApplyTreeChecks(const ISceneTree& tree)
{
    for (ISceneTree::Item root : tree.Children(ISceneTree::kRoot)) {
        const std::vector<ISceneTree::Item> children = tree.Children(root);
        CScene3DGroup* group = m_groups.GetAt(static_cast<int>(tree.GetItemData(root)));
        if (children.empty() || !group)
            continue;
        for (ISceneTree::Item child : children) {
            const uint32_t data = tree.GetItemData(child);
            const int checked = tree.GetCheck(child) ? 1 : 0;
            // Going by name lets one check reach the objects that were merged into the item.
            group->SetVisibleByName(tree.GetItemText(child), checked);
            // The index is taken whatever the kind, so it may find a plane for a mesh's item; the
            // test of the kind below sorts that out.
            CImagePlane3D* plane = group->m_planes.GetAt(static_cast<int>(data % kTreeKindStep));
            if (data / kTreeKindStep == kTreePlane && plane) {
                plane->m_visible = checked;
                // With several planes the last one in tree order decides the shared flag, which
                // the next FillTree applies to them all.
                m_planesVisible = checked;
            }
        }
    }
}

// An index for which there is no group is ignored.
void CScene3D::SetHighlightByName(int groupIndex, const CString& name, int on)
{
    if (CScene3DGroup* group = m_groups.GetAt(groupIndex))
        group->SetHighlightByName(name, on);
}
