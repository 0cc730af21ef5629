#include "drawing/entities/KindTable.h"

#include <gtest/gtest.h>

namespace {

int Straight() { return 1; }
int Round() { return 2; }
int Anything() { return 9; }

using Handler = int (*)();

constexpr CKindTable<Handler> kWithOthers{{
    {{CTLXCurve::kLine, CTLXCurve::kRay}, Straight},
    {{CTLXCurve::kCircle}, Round},
}, Anything};
constexpr CKindTable<Handler> kWithoutOthers{{{{CTLXCurve::kCircle}, Round}}};

// A kind code read from a damaged record can lie outside 0-28: it must find
// what the switch's default found, never read past the table.
TEST(KindTable, NamedKindsFindTheirRowAndEveryOtherCodeTheFallback)
{
    EXPECT_EQ(kWithOthers.Find(CTLXCurve::kLine), Straight);
    EXPECT_EQ(kWithOthers.Find(CTLXCurve::kRay), Straight);
    EXPECT_EQ(kWithOthers.Find(CTLXCurve::kCircle), Round);
    for (int kind : {int{CTLXCurve::kNone}, int{CTLXCurve::kConstructionLine}, int{CTLXCurve::kPrintArea}, -1,
                     CTLXCurve::kPrintArea + 1, 32767})
        EXPECT_EQ(kWithOthers.Find(kind), Anything) << kind;
    for (int kind : {int{CTLXCurve::kLine}, -5, 29})
        EXPECT_EQ(kWithoutOthers.Find(kind), nullptr) << kind;
}

} // namespace
