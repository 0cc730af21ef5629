/*
 * Runs a table of file names and patterns through WildcardMatches, which compares the whole name
 * and ignores case.
 */
#include "platform/Wildcard.h"

#include <gtest/gtest.h>

namespace {

struct WildcardCase {
    const char* name;
    const char* pattern;
    bool matches;
};

// A null name behaves like an empty one: "*" matches it and "?" does not. A null pattern matches
// nothing.
const WildcardCase kCases[] = {
    {"Plan.DXF", "*.dxf", true},
    {"plan.dxf", "*.DXF", true},
    {"plan.dxf.bak", "*.dxf", false},
    {"rib1.lnp", "rib?.lnp", true},
    {"rib12.lnp", "rib?.lnp", false},
    {"b.txt", "[a-c].txt", true},
    {"d.txt", "[a-c].txt", false},
    {".hidden", "*", true},
    {"", "*", true},
    {nullptr, "*", true},
    {nullptr, "?", false},
    {"a", nullptr, false},
};

TEST(Wildcard, MatchesWholeNamesIgnoringCase)
{
    for (const WildcardCase& c : kCases) {
        // Null pointers are replaced before printing.
        SCOPED_TRACE(testing::Message() << (c.name ? c.name : "(null)") << " ~ " << (c.pattern ? c.pattern : "(null)"));
        EXPECT_EQ(WildcardMatches(c.name, c.pattern), c.matches);
    }
}

} // namespace
