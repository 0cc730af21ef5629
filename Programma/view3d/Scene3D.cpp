#include "view3d/Scene3D.h"

#include "view3d/BoundsGrowth.h"
#include "view3d/SceneTree.h"

#include <algorithm>
#include <vector>

namespace {

// Items for the objects of one list, objects of one name merged into one
// item; false once any inserted item is checked.
template <typename List>
bool InsertNamedItems(ISceneTree& tree, ISceneTree::Item parent, const List& list, uint32_t kind,
                      std::vector<CString>& names)
{
    bool allUnchecked = true;
    for (int j = 0; j < list.GetCount(); ++j) {
        const auto& object = *list.GetAt(j);
        if (std::find(names.begin(), names.end(), object.m_name) != names.end())
            continue;
        const ISceneTree::Item item =
            tree.InsertItem(object.m_name, ISceneTree::kObjectImage,
                            kind * CScene3D::kTreeKindStep + static_cast<uint32_t>(j), parent);
        tree.SetCheck(item, object.m_visible != 0);
        names.push_back(object.m_name);
        allUnchecked = allUnchecked && !object.m_visible;
    }
    return allUnchecked;
}

}  // namespace

CScene3D::CScene3D() : m_groups(this)
{
    for (auto& grid : m_grids)
        grid = std::make_unique<CPolyline3D>(this);
}

void CScene3D::UpdateBounds()
{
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
    if (growth.Seen())
        m_box = growth.Box();
    ComputeViewBox(true);
}

void CScene3D::ComputeViewBox(bool shiftCentre)
{
    m_viewBox = m_box;
    if (m_mirror)
        m_viewBox.minX = -m_box.maxX;
    m_centre = m_viewBox.GetCentre();
    if (shiftCentre)
        m_centre.x -= kViewCentreShift * m_viewBox.SizeX();
    const CScene3DGroup* first = m_groups.GetAt(0);
    if (first && first->m_planes.GetCount() > 0)
        m_gridOffsetZ = m_viewBox.minZ - 2.0;
}

void CScene3D::FillTree(ISceneTree& tree)
{
    tree.ResetCheckBoxes();
    tree.DeleteAllItems();
    for (int i = 0; i < m_groups.GetCount(); ++i) {
        CScene3DGroup& group = *m_groups.GetAt(i);
        if (group.IsEmpty() || !group.m_shown)
            continue;
        const ISceneTree::Item root = tree.InsertItem(group.m_name, ISceneTree::kGroupImage,
                                                      static_cast<uint32_t>(i), ISceneTree::kRoot);
        std::vector<CString> names;
        bool allUnchecked = InsertNamedItems(tree, root, group.m_meshes, kTreeMesh, names);
        allUnchecked = InsertNamedItems(tree, root, group.m_polylines, kTreePolyline, names) &&
                       allUnchecked;
        for (int j = 0; j < group.m_planes.GetCount(); ++j) {
            CImagePlane3D& plane = *group.m_planes.GetAt(j);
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
            group->SetVisibleByName(tree.GetItemText(child), checked);
            CImagePlane3D* plane = group->m_planes.GetAt(static_cast<int>(data % kTreeKindStep));
            if (data / kTreeKindStep == kTreePlane && plane) {
                plane->m_visible = checked;
                m_planesVisible = checked;
            }
        }
    }
}

void CScene3D::SetHighlightByName(int groupIndex, const CString& name, int on)
{
    if (CScene3DGroup* group = m_groups.GetAt(groupIndex))
        group->SetHighlightByName(name, on);
}
