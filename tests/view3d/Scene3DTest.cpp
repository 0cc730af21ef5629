/*
 * Tests the scene as a container of groups that hold meshes, polylines, planes and instances.
 * Covered are group lookup, bounds and view box, the check-box tree, highlighting by name and the
 * clean-up before writing. The tree works in both directions: FillTree lists the objects with
 * their visibility, and ApplyTreeChecks carries changed checks back to every object an item stands
 * for. A recording tree takes the place of the real control, so item data, checks and the order of
 * resets can be inspected.
 */
#include "view3d/Scene3D.h"

#include "view3d/SceneTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A check-box tree that keeps its items in insertion order and records the
// calls that reset it.
class RecordingTree : public ISceneTree
{
public:
    struct Node
    {
        CString text;
        int image;
        uint32_t data;
        Item parent;
        bool checked = false;
        bool expanded = false;
    };

    void ResetCheckBoxes() override { calls.push_back("reset check boxes"); }
    void DeleteAllItems() override
    {
        calls.push_back("delete all");
        nodes.clear();
    }
    Item InsertItem(const CString& text, int image, uint32_t data, Item parent) override
    {
        nodes.push_back({text, image, data, parent});
        // A handle is the item's index plus one, so the first item gets 1. Children builds the
        // same handles and Node subtracts the one again.
        return static_cast<Item>(nodes.size());
    }
    void SetCheck(Item item, bool checked) override { Node(item).checked = checked; }
    bool GetCheck(Item item) const override { return Node(item).checked; }
    void Expand(Item item) override { Node(item).expanded = true; }
    std::vector<Item> Children(Item parent) const override
    {
        std::vector<Item> children;
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i].parent == parent)
                children.push_back(static_cast<Item>(i + 1));
        }
        return children;
    }
    uint32_t GetItemData(Item item) const override { return Node(item).data; }
    CString GetItemText(Item item) const override { return Node(item).text; }

    // The method hides the struct of the same name, so the type has to be written as struct Node
    // from here on. An unknown handle makes at() throw instead of reading past the end.
    struct Node& Node(Item item) { return nodes.at(static_cast<size_t>(item - 1)); }
    const struct Node& Node(Item item) const { return nodes.at(static_cast<size_t>(item - 1)); }

    std::vector<struct Node> nodes;
    std::vector<std::string> calls;
};

void AddFacet(CMesh3D& mesh, CPoint3D a, CPoint3D b, CPoint3D c)
{
    mesh.m_facets.AddNew()->SetCorners(a, b, c);
}

// Gives the mesh one facet, so it counts as filled and reaches x = 1 and y = 1. The group's list
// keeps the mesh; the caller gets a reference to it.
CMesh3D& AddMesh(CScene3DGroup& group, const char* name, int visible = 1)
{
    CMesh3D& mesh = *group.m_meshes.AddNew();
    mesh.m_name = name;
    mesh.m_visible = visible;
    AddFacet(mesh, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    return mesh;
}

}  // namespace

TEST(Scene3D, StartsWithTheThousandBoxAndNoGroups)
{
    CScene3D scene;
    EXPECT_DOUBLE_EQ(scene.m_box.minX, 0);
    EXPECT_DOUBLE_EQ(scene.m_box.maxX, 1000);
    EXPECT_DOUBLE_EQ(scene.m_box.minY, 0);
    EXPECT_DOUBLE_EQ(scene.m_box.maxZ, 1000);
    EXPECT_DOUBLE_EQ(scene.m_viewBox.maxY, 1000);
    EXPECT_EQ(scene.m_groups.GetCount(), 0);
    EXPECT_EQ(scene.m_alpha, 255);
    EXPECT_EQ(scene.m_packOnSave, 1);
    EXPECT_EQ(scene.Grid(2).m_owner, &scene);
}

TEST(Scene3D, GroupNamesCompareCaseSensitively)
{
    CScene3D scene;
    CScene3DGroup* ribs = scene.m_groups.FindGroup("Ribs", true);
    ASSERT_NE(ribs, nullptr);
    EXPECT_EQ(ribs->m_owner, &scene);
    // The flag asks for creation only when the name is missing, so a second call returns the same
    // group. Without the flag an unknown name yields null.
    EXPECT_EQ(scene.m_groups.FindGroup("Ribs", true), ribs);
    EXPECT_EQ(scene.m_groups.FindGroup("ribs", false), nullptr);
    CScene3DGroup* lower = scene.m_groups.FindGroup("ribs", true);
    EXPECT_NE(lower, ribs);
    EXPECT_EQ(scene.m_groups.GetCount(), 2);
    // The owner is handed down from the scene through the group to each new mesh.
    EXPECT_EQ(lower->m_meshes.AddNew()->m_owner, &scene);
}

TEST(Scene3D, UpdateBoundsTakesEveryObjectOfEveryGroupShownOrNot)
{
    CScene3D scene;
    CScene3DGroup& hidden = *scene.m_groups.FindGroup("Hidden", true);
    hidden.m_shown = 0;
    // Invisible and inside a group that is not shown, yet its facet at x = -5 and its pass 2 both
    // count.
    CMesh3D& mesh = AddMesh(hidden, "rib", 0);
    mesh.m_pass = 2;
    AddFacet(mesh, {-5, 0, 0}, {0, 0, 0}, {0, 1, 0});
    CScene3DGroup& parts = *scene.m_groups.FindGroup("Parts", true);
    CPolyline3D& polyline = *parts.m_polylines.AddNew();
    polyline.m_vertices.AddXYZ(3, 40, -2);
    polyline.m_pass = 1;
    CMeshInstance3D& instance = *parts.m_instances.AddNew();
    CFacet3DArray facets;
    facets.AddNew()->SetCorners({0, 0, 7}, {1, 0, 7}, {0, 1, 7});
    instance.SetFacetsFrom(facets);
    parts.m_planes.AddNew();  // planes take no part
    scene.UpdateBounds();
    // The hidden mesh sets minX, the polyline maxX, maxY and minZ, and the instance maxZ.
    EXPECT_DOUBLE_EQ(scene.m_box.minX, -5);
    EXPECT_DOUBLE_EQ(scene.m_box.maxX, 3);
    EXPECT_DOUBLE_EQ(scene.m_box.maxY, 40);
    EXPECT_DOUBLE_EQ(scene.m_box.minZ, -2);
    EXPECT_DOUBLE_EQ(scene.m_box.maxZ, 7);
    EXPECT_EQ(scene.m_highestPass, 2);
}

TEST(Scene3D, ASceneWithoutPointsKeepsItsBox)
{
    CScene3D scene;
    // The members run minX, maxX, minY, maxY, minZ, maxZ, so 1 and 6 are the first and the last.
    scene.m_box = {1, 2, 3, 4, 5, 6};
    CScene3DGroup& group = *scene.m_groups.FindGroup("Ribs", true);
    CPolyline3D& packed = *group.m_polylines.AddNew();
    packed.m_vertices.AddXYZ(100, 100, 100);
    ASSERT_TRUE(packed.BuildVertexBlock(255));
    // Bounds come from the vertex list, so the point at 100 inside the block must not show up in
    // the box. The mesh added below has no facets and adds no point either.
    packed.m_vertices.RemoveAll();  // held as its packed block only
    group.m_meshes.AddNew();
    scene.UpdateBounds();
    EXPECT_DOUBLE_EQ(scene.m_box.minX, 1);
    EXPECT_DOUBLE_EQ(scene.m_box.maxZ, 6);
}

TEST(Scene3D, ViewBoxShiftsTheCentreAndSpansBothHalvesWhenMirrored)
{
    CScene3D scene;
    scene.ComputeViewBox(true);
    // With true the centre moves from 500 to 300 in x while y stays in the middle.
    EXPECT_DOUBLE_EQ(scene.m_centre.x, 300);
    EXPECT_DOUBLE_EQ(scene.m_centre.y, 500);
    scene.ComputeViewBox(false);
    EXPECT_DOUBLE_EQ(scene.m_centre.x, 500);
    scene.m_mirror = 1;
    scene.ComputeViewBox(false);
    // Mirroring adds the range -1000 to 0 to the box, which puts the centre at 0.
    EXPECT_DOUBLE_EQ(scene.m_viewBox.minX, -1000);
    EXPECT_DOUBLE_EQ(scene.m_viewBox.maxX, 1000);
    EXPECT_DOUBLE_EQ(scene.m_centre.x, 0);
}

TEST(Scene3D, PlanesInTheFirstGroupPutTheGridBelowTheView)
{
    CScene3D scene;
    scene.m_box = {0, 10, 0, 10, -4, 10};
    scene.m_groups.FindGroup("Plans", true)->m_planes.AddNew();
    scene.ComputeViewBox(true);
    // The grid lies 2 below the lowest z of the box, -4.
    EXPECT_DOUBLE_EQ(scene.m_view.zGridOffset, -6);
}

TEST(Scene3D, TreeListsShownGroupsWithObjectsOfOneNameMerged)
{
    CScene3D scene;
    CScene3DGroup& ribs = *scene.m_groups.FindGroup("Ribs", true);
    AddMesh(ribs, "A-1");
    AddMesh(ribs, "A-1");
    AddMesh(ribs, "A-2", 0);
    ribs.m_polylines.AddNew()->m_name = "A-2";  // already listed by the meshes
    ribs.m_planes.AddNew()->m_name = "plan";
    ribs.m_planes.AddNew()->m_name = "plan";
    ribs.m_instances.AddNew()->m_name = "skin";
    // A group without objects gets no root item, and neither does the group switched off below.
    // Only "Ribs" is left.
    scene.m_groups.FindGroup("Empty", true);
    AddMesh(*scene.m_groups.FindGroup("Off", true), "x");
    scene.m_groups.FindGroup("Off", false)->m_shown = 0;
    scene.m_planesVisible = 0;

    RecordingTree tree;
    // Must be gone after filling, since FillTree clears the tree before it inserts.
    tree.InsertItem("stale", 0, 0, ISceneTree::kRoot);
    scene.FillTree(tree);
    EXPECT_EQ(tree.calls, (std::vector<std::string>{"reset check boxes", "delete all"}));
    const auto roots = tree.Children(ISceneTree::kRoot);
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(tree.GetItemText(roots[0]), CString("Ribs"));
    EXPECT_EQ(tree.GetItemData(roots[0]), 0u);
    EXPECT_TRUE(tree.Node(roots[0]).expanded);
    EXPECT_TRUE(tree.GetCheck(roots[0]));
    const auto children = tree.Children(roots[0]);
    ASSERT_EQ(children.size(), 5u);
    // The top byte tells the kind of object (1 mesh, 3 plane, 4 instance) and the rest is its
    // index in that list. Mesh 1 is merged into mesh 0, so 0x1000002 follows. The two planes stay
    // separate items although they share a name.
    const uint32_t expectedData[] = {0x1000000, 0x1000002, 0x3000000, 0x3000001, 0x4000000};
    // "A-2" is off because its mesh is invisible, the planes because m_planesVisible is 0.
    const bool expectedChecks[] = {true, false, false, false, true};
    for (size_t i = 0; i < children.size(); ++i) {
        EXPECT_EQ(tree.GetItemData(children[i]), expectedData[i]) << i;
        EXPECT_EQ(tree.GetCheck(children[i]), expectedChecks[i]) << i;
    }
    EXPECT_EQ(tree.Node(children[2]).image, ISceneTree::kPlaneImage);
    EXPECT_EQ(tree.Node(children[0]).image, ISceneTree::kObjectImage);
    // Filling the tree also writes the scene-wide plane switch into the planes themselves.
    EXPECT_EQ(ribs.m_planes.GetAt(1)->m_visible, 0);
}

TEST(Scene3D, UncheckingAMergedItemHidesEveryObjectOfThatName)
{
    CScene3D scene;
    CScene3DGroup& ribs = *scene.m_groups.FindGroup("Ribs", true);
    AddMesh(ribs, "A-1");
    AddMesh(ribs, "A-1");
    ribs.m_polylines.AddNew()->m_name = "A-1";
    AddMesh(ribs, "A-2");
    RecordingTree tree;
    scene.FillTree(tree);
    const auto children = tree.Children(tree.Children(ISceneTree::kRoot)[0]);
    ASSERT_EQ(children.size(), 2u);
    // One item stands for both meshes and the polyline named "A-1", so all three must follow it
    // while "A-2" stays visible.
    tree.SetCheck(children[0], false);
    scene.ApplyTreeChecks(tree);
    EXPECT_EQ(ribs.m_meshes.GetAt(0)->m_visible, 0);
    EXPECT_EQ(ribs.m_meshes.GetAt(1)->m_visible, 0);
    EXPECT_EQ(ribs.m_polylines.GetAt(0)->m_visible, 0);
    EXPECT_EQ(ribs.m_meshes.GetAt(2)->m_visible, 1);
}

TEST(Scene3D, UncheckingAPlaneHidesItAndEveryPlaneNextTime)
{
    CScene3D scene;
    CScene3DGroup& plans = *scene.m_groups.FindGroup("Plans", true);
    plans.m_planes.AddNew()->m_name = "wing plan";
    plans.m_planes.AddNew();
    RecordingTree tree;
    scene.FillTree(tree);
    const auto children = tree.Children(tree.Children(ISceneTree::kRoot)[0]);
    ASSERT_EQ(children.size(), 2u);
    tree.SetCheck(children[0], false);
    tree.SetCheck(children[1], false);
    scene.ApplyTreeChecks(tree);
    EXPECT_EQ(plans.m_planes.GetAt(0)->m_visible, 0);
    // Unchecking the planes also clears the scene-wide switch, which the next FillTree reads.
    EXPECT_EQ(scene.m_planesVisible, 0);
    RecordingTree again;
    scene.FillTree(again);
    const auto root = again.Children(ISceneTree::kRoot)[0];
    // With no visible object left in the group, its root comes up unchecked.
    EXPECT_FALSE(again.GetCheck(root));
}

TEST(Scene3D, TreeChecksOfUnknownGroupsAreIgnored)
{
    CScene3D scene;
    AddMesh(*scene.m_groups.FindGroup("Ribs", true), "A-1");
    RecordingTree tree;
    // The scene has one group, so neither the name "Gone" nor the number 7 fits. The child would
    // match mesh 0 by name and data, so only the unknown group keeps the uncheck away from it.
    const auto root = tree.InsertItem("Gone", 0, 7, ISceneTree::kRoot);
    tree.SetCheck(tree.InsertItem("A-1", 1, 0x1000000, root), false);
    scene.ApplyTreeChecks(tree);
    EXPECT_EQ(scene.m_groups.GetAt(0)->m_meshes.GetAt(0)->m_visible, 1);
}

TEST(Scene3D, HighlightByNameReachesMeshesPolylinesAndInstancesOfOneGroup)
{
    CScene3D scene;
    CScene3DGroup& group = *scene.m_groups.FindGroup("Spars", true);
    AddMesh(group, "S1");
    group.m_polylines.AddNew()->m_name = "S1";
    group.m_instances.AddNew()->m_name = "S1";
    AddMesh(group, "S2");
    scene.SetHighlightByName(0, "S1", 1);
    // An index past the last group and a negative one are both ignored, so "S2" stays
    // unhighlighted.
    scene.SetHighlightByName(5, "S2", 1);
    scene.SetHighlightByName(-1, "S2", 1);
    EXPECT_EQ(group.m_meshes.GetAt(0)->m_highlight, 1);
    EXPECT_EQ(group.m_polylines.GetAt(0)->m_highlight, 1);
    EXPECT_EQ(group.m_instances.GetAt(0)->m_highlight, 1);
    EXPECT_EQ(group.m_meshes.GetAt(1)->m_highlight, 0);
}

TEST(Scene3DGroup, BoundsLeavePlanesOutAndPrepareForWriteDropsEmptyObjects)
{
    CScene3D scene;
    CScene3DGroup& group = *scene.m_groups.FindGroup("Parts", true);
    AddMesh(group, "m");
    // Objects without content add nothing to the bounds and are dropped before writing. The plane
    // is kept even without textures.
    group.m_meshes.AddNew();
    group.m_polylines.AddNew()->m_vertices.AddXYZ(5, 5, 5);
    group.m_polylines.AddNew();
    group.m_instances.AddNew();
    group.m_planes.AddNew();
    const CBox3D box = group.GetBounds();
    EXPECT_DOUBLE_EQ(box.maxX, 5);
    EXPECT_DOUBLE_EQ(box.minX, 0);
    scene.m_groups.PrepareForWrite();
    EXPECT_EQ(group.m_meshes.GetCount(), 1);
    EXPECT_EQ(group.m_polylines.GetCount(), 1);
    EXPECT_EQ(group.m_instances.GetCount(), 0);
    EXPECT_EQ(group.m_planes.GetCount(), 1);
    EXPECT_FALSE(group.IsEmpty());
    group.Clear();
    EXPECT_TRUE(group.IsEmpty());
}
