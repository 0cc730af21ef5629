/*
 * Exercises the two ways a mesh instance gets its facets: a copy made from a reference, or a
 * producer's array held through a shared_ptr. CheckFacetSource decides whether a shared array may
 * still be used, and FacetSource then yields either that array or the instance's own one. Colours
 * and bounds are checked on top of that.
 */
#include "view3d/MeshInstance3D.h"

#include "view3d/BoundsGrowth.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Triangle i covers x from i to i + 1, so the largest x equals count.
std::shared_ptr<CFacet3DArray> Triangles(int count)
{
    auto facets = std::make_shared<CFacet3DArray>();
    for (int i = 0; i < count; ++i)
        facets->AddNew()->SetCorners({double(i), 0, 0}, {double(i) + 1, 0, 0}, {double(i), 1, 0});
    return facets;
}

}  // namespace

TEST(MeshInstance3D, CopiedFacetsAreItsOwnAndIndependentOfTheProducer)
{
    auto producer = Triangles(2);
    CMeshInstance3D instance;
    instance.SetFacetsFrom(*producer);
    producer->RemoveAll();
    EXPECT_TRUE(instance.CheckFacetSource());
    EXPECT_EQ(&instance.FacetSource(), &instance.OwnFacets());
    EXPECT_EQ(instance.FacetSource().GetSize(), 2);
    EXPECT_DOUBLE_EQ(instance.GetBounds().maxX, 2);
}

TEST(MeshInstance3D, SharedFacetsOutliveTheirProducer)
{
    auto producer = Triangles(3);
    CMeshInstance3D instance;
    instance.SetFacetsFrom(producer);
    const CFacet3DArray* shared = producer.get();
    producer.reset();  // the producer lets go; the instance still draws them
    EXPECT_TRUE(instance.CheckFacetSource());
    EXPECT_EQ(&instance.FacetSource(), shared);
    EXPECT_DOUBLE_EQ(instance.GetBounds().maxX, 3);
}

TEST(MeshInstance3D, ASharedArrayRebuiltWithAnotherCountIsDropped)
{
    auto producer = Triangles(3);
    CMeshInstance3D instance;
    instance.SetFacetsFrom(producer);
    producer->AddNew()->SetCorners({0, 0, 9}, {1, 0, 9}, {0, 1, 9});
    // The array grew from 3 to 4 facets after the hand-over. The failing check also switches to
    // the own, empty array, so the second check below succeeds.
    EXPECT_FALSE(instance.CheckFacetSource());
    EXPECT_EQ(&instance.FacetSource(), &instance.OwnFacets());
    EXPECT_TRUE(instance.FacetSource().IsEmpty());
    EXPECT_TRUE(instance.IsEmpty());
    EXPECT_TRUE(instance.CheckFacetSource());
}

TEST(MeshInstance3D, ColoursAreHalfTheObjectColourAndAGreySpecular)
{
    CMeshInstance3D instance;
    instance.m_color = 0x000080FF;
    // Red sits in the low byte of m_color: FF, 80, 00 halve to 7F, 40, 00, and the argument
    // becomes the top byte.
    EXPECT_EQ(instance.DiffuseArgb(255), 0xFF7F4000u);
    EXPECT_EQ(instance.SpecularArgb(255), 0xFF333333u);
    EXPECT_EQ(instance.DiffuseArgb(128), 0x807F4000u);
}

TEST(MeshInstance3D, BoundsGrowFromEveryFacetOfTheSource)
{
    CMeshInstance3D instance;
    instance.SetFacetsFrom(*Triangles(2));
    CBoundsGrowth growth;
    instance.AddToBounds(growth);
    ASSERT_TRUE(growth.Seen());
    EXPECT_DOUBLE_EQ(growth.Box().minX, 0);
    EXPECT_DOUBLE_EQ(growth.Box().maxX, 2);
    EXPECT_DOUBLE_EQ(growth.Box().maxY, 1);
}
