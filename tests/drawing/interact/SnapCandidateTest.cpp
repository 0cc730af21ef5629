/*
 * Checks how the array of snap candidates accepts, replaces, expires and finds points. AddOrUpdate
 * returns the index of the slot it wrote, or -1 when it refuses the point, and the rules decide
 * whether a slot belongs to a type or to a type and entity together. Expiry follows the fixture's
 * clock, which the tests move by hand, so no test has to wait. The last test covers type names and
 * the reading of the rules from the drawing options.
 */
#include "drawing/interact/SnapCandidate.h"

#include "ManualClock.h"

#include "core/DrawingOptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class SnapCandidateTest : public ::testing::Test {
protected:
    // Changes one rule and leaves the others at their defaults.
    CSnapCandidateRules Rules(bool onePerEntity)
    {
        CSnapCandidateRules rules;
        rules.onePerEntity = onePerEntity;
        return rules;
    }

    // Must stay declared before candidates, which is constructed from it: members are initialised
    // in declaration order. The array reads this same object later, so setting clock.seconds
    // changes the time that PurgeExpired sees.
    ManualClock clock;
    CSnapCandidateArray candidates{clock, CSnapCandidateRules()};
    // At the origin, so a candidate's distance is simply its distance from (0, 0).
    const CPoint2D cursor{0.0, 0.0};
};

// The entity id differs in every call and yet slot 0 is reused: under this rule the type alone
// identifies a slot. The distances run 3, 4 (refused), 2 and 2.
TEST_F(SnapCandidateTest, OnePerTypeKeepsTheNearerPointAndATieReplaces)
{
    candidates.SetRules(Rules(false));
    EXPECT_EQ(candidates.AddOrUpdate(cursor, 3, 0, kSnapEndPoint, 5), 0);
    EXPECT_EQ(candidates.AddOrUpdate(cursor, 4, 0, kSnapEndPoint, 6), -1);  // farther: kept
    EXPECT_DOUBLE_EQ(candidates.GetAt(0).x, 3);
    EXPECT_EQ(candidates.AddOrUpdate(cursor, 2, 0, kSnapEndPoint, 7), 0);   // nearer
    EXPECT_EQ(candidates.AddOrUpdate(cursor, 0, -2, kSnapEndPoint, 8), 0);  // as near: replaces
    ASSERT_EQ(candidates.GetCount(), 1);
    EXPECT_DOUBLE_EQ(candidates.GetAt(0).y, -2);
    EXPECT_EQ(candidates.GetAt(0).entityId, 8);
}

// Here type and entity id together identify a slot, so the farther point of entity 6 gets slot 1
// instead of competing with entity 5. A lookup must match both values.
TEST_F(SnapCandidateTest, OnePerEntityKeepsBothEntitiesPoints)
{
    candidates.SetRules(Rules(true));
    EXPECT_EQ(candidates.AddOrUpdate(cursor, 3, 0, kSnapEndPoint, 5), 0);
    EXPECT_EQ(candidates.AddOrUpdate(cursor, 4, 0, kSnapEndPoint, 6), 1);
    EXPECT_EQ(candidates.FindByType(kSnapEndPoint, 6), 1);
    EXPECT_EQ(candidates.FindByType(kSnapMidPoint, 6), -1);
}

// The second centre is 9 away against 1 and still takes the slot, unlike an end point, which would
// be refused.
TEST_F(SnapCandidateTest, CentresReplaceWhateverTheDistance)
{
    EXPECT_EQ(candidates.AddOrUpdate(cursor, 1, 0, kSnapCentre, 5), 0);
    EXPECT_EQ(candidates.AddOrUpdate(cursor, 9, 0, kSnapCentre, 5), 0);
    EXPECT_DOUBLE_EQ(candidates.GetAt(0).x, 9);
}

TEST_F(SnapCandidateTest, PointsNotFiniteAreRefused)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(candidates.AddOrUpdate(cursor, inf, 0, kSnapEndPoint, 5), -1);
    EXPECT_EQ(candidates.AddOrUpdate(cursor, 0, -inf, kSnapEndPoint, 5), -1);
    EXPECT_EQ(candidates.AddOrUpdate(cursor, std::nan(""), 0, kSnapEndPoint, 5), -1);
    EXPECT_EQ(candidates.GetCount(), 0);
    EXPECT_FALSE(candidates.IsChanged());
    // A NaN cursor makes every distance infinite: a later point still replaces.
    const CPoint2D nanCursor(std::nan(""), 0);
    EXPECT_EQ(candidates.AddOrUpdate(nanCursor, 1, 0, kSnapEndPoint, 5), 0);
    EXPECT_EQ(candidates.AddOrUpdate(nanCursor, 2, 0, kSnapEndPoint, 5), 0);
}

TEST_F(SnapCandidateTest, SmallMovesLeaveTheChangedFlag)
{
    candidates.AddOrUpdate(cursor, 1, 1, kSnapCentre, 5);
    // Cleared so that the checks below see only the effect of the moves, not of the first add.
    candidates.SetChanged(false);
    candidates.AddOrUpdate(cursor, 1.01, 0.99, kSnapCentre, 5);  // within TollUnits 0.02
    EXPECT_FALSE(candidates.IsChanged());
    // The x value is now 0.04 from the last point given and 0.05 from the first, beyond 0.02 by
    // either measure.
    candidates.AddOrUpdate(cursor, 1.05, 0.99, kSnapCentre, 5);
    EXPECT_TRUE(candidates.IsChanged());
}

TEST_F(SnapCandidateTest, LivesByTypeAndExpiryAtTheSameSecond)
{
    candidates.AddOrUpdate(cursor, 1, 0, kSnapEndPoint, 5);     // 2 s
    candidates.AddOrUpdate(cursor, 1, 0, kSnapCentre, 5);       // 4 s
    candidates.AddOrUpdate(cursor, 1, 0, kSnapParallel, kSnapNoEntityId);  // an hour
    // Expiry is the clock's second at the time of adding plus the life of the type: 1000 + 2.
    EXPECT_EQ(candidates.GetAt(0).expiry, 1002);
    EXPECT_EQ(candidates.GetAt(1).expiry, 1004);
    EXPECT_EQ(candidates.GetAt(2).expiry, 1000 + 3600);

    clock.seconds = 1001;
    candidates.PurgeExpired();
    EXPECT_EQ(candidates.GetCount(), 3);
    clock.seconds = 1002;  // expiry reached: gone
    candidates.PurgeExpired();
    ASSERT_EQ(candidates.GetCount(), 2);
    // The survivors move down when the end point goes: the centre from index 1 to 0, the parallel
    // one from 2 to 1, where it is read below.
    EXPECT_EQ(candidates.GetAt(0).type, kSnapCentre);

    // A refresh gives the type's life again, not the hour of a new Parallel one.
    candidates.AddOrUpdate(cursor, 2, 0, kSnapParallel, kSnapNoEntityId);
    // The refresh shortens the life here, from second 4600 to 1004.
    EXPECT_EQ(candidates.GetAt(1).expiry, 1002 + 2);
    candidates.RemoveParallel();
    EXPECT_EQ(candidates.FindByType(kSnapParallel, kSnapNoEntityId), -1);
}

TEST_F(SnapCandidateTest, FindNearestIsStrictAndSkipsParallel)
{
    candidates.AddOrUpdate(cursor, 5, 0, kSnapParallel, kSnapNoEntityId);
    candidates.AddOrUpdate(cursor, 3, 0, kSnapEndPoint, 5);
    candidates.AddOrUpdate(cursor, 0, 3, kSnapMidPoint, 6);  // as near: the earlier wins

    CPoint2D point(5, 0);
    int32_t type = -1;
    int32_t id = -1;
    // No distance is strictly below 0, so the search fails. It still writes type and id, which is
    // why type turns from -1 to 0, but leaves the point alone.
    EXPECT_FALSE(candidates.FindNearest(point, 0.0, type, id));
    EXPECT_EQ(type, 0);
    EXPECT_EQ(id, -1);
    EXPECT_DOUBLE_EQ(point.x, 5);  // untouched

    // The point is both input and output: the search starts from it and a hit overwrites it, so it
    // is set again before the next search.
    point = CPoint2D(0, 0);
    EXPECT_FALSE(candidates.FindNearest(point, 3.0, type, id));  // exactly at the maximum
    ASSERT_TRUE(candidates.FindNearest(point, 3.5, type, id));
    EXPECT_EQ(type, kSnapEndPoint);
    EXPECT_EQ(id, 5);
    EXPECT_DOUBLE_EQ(point.x, 3);
}

TEST_F(SnapCandidateTest, TypeNamesAndRulesFromTheOptions)
{
    // Names belong to single types: 0x3, which has two bits set, gives an empty name, as do 0 and
    // 0x20000.
    struct Case { int32_t type; const char* name; };
    const Case cases[] = {
        {kSnapEndPoint, "End point Snap"},
        {kSnapPerpendicular, "Perpendicolar Snap"},
        {kSnapParallel, "Parallel Snap"},
        {kSnapDeferredPerpendicular, "Deferred Perpendicular Snap"},
        {kSnapDeferredTangent, "Deferred Tangent Snap"},
        {0x3, ""},
        {0, ""},
        {0x20000, ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(GetSnapTypeName(c.type).c_str(), c.name) << c.type;

    CDrawingOptions options;
    options.m_AbilitaMultiOSnap = 0;
    options.m_SecondiDiVitaOSnapElementsFar = 9;
    options.m_TollUnits = 0.5;
    const CSnapCandidateRules rules = CSnapCandidateRules::FromOptions(options);
    EXPECT_FALSE(rules.onePerEntity);
    // The option changes the life of this type, while kSnapNearest keeps 2 seconds.
    EXPECT_EQ(rules.LifeOf(kSnapExtendedSelfIntersection), 9);
    EXPECT_EQ(rules.LifeOf(kSnapNearest), 2);
    EXPECT_DOUBLE_EQ(rules.moveTolerance, 0.5);
}

} // namespace
