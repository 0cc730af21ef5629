// The Boolean operations on thousands of seeded random pairs of star
// polygons of 50 to 5,000 vertices, each checked against GEOS
// (gk_star_pairs.h). Arguments: the number of pairs, the first seed.
// Prints every pair that disagrees and fails when any does.

#include "gk_star_pairs.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const long pairs = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 2000;
    const long first = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 1;
    const gk_test::GeosOracle geos;
    long faulty = 0;
    for (long i = 0; i < pairs; ++i) {
        const auto seed = static_cast<uint32_t>(first + i);
        const std::string faults =
            gk_test::star_pair_faults(gk_test::random_star_pair(seed, 50, 5000), geos);
        if (!faults.empty()) {
            std::printf("%s\n", faults.c_str());
            ++faulty;
        }
    }
    std::printf("%ld of %ld pairs disagree with GEOS\n", faulty, pairs);
    return faulty == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
