// The Boolean operations on thousands of seeded random pairs of star
// polygons checked against GEOS (gk_star_pairs.h): pairs of lines of 50 to
// 5,000 vertices, and a quarter as many again whose second star's edges
// run backwards (50 to 2,000) and whose spans are all arcs (50 to 150,
// where the arcs keep clear of each other).
// Arguments: the number of pairs of lines, the first seed. Prints every
// pair that disagrees and fails when any does.

#include "gk_star_pairs.h"

#include <cstdio>
#include <cstdlib>

namespace {

struct Kind {
    gk_test::StarEdges edges;
    int most;
    long share;  // pairs per pair of lines, as a divisor
};

}  // namespace

int main(int argc, char** argv)
{
    const long pairs = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 2000;
    const long first = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 1;
    const gk_test::GeosOracle geos;
    const Kind kinds[] = {{gk_test::StarEdges::Lines, 5000, 1},
                          {gk_test::StarEdges::Backwards, 2000, 4},
                          {gk_test::StarEdges::Arcs, 150, 4}};
    long tried = 0, faulty = 0;
    for (const Kind& kind : kinds) {
        for (long i = 0; i < pairs / kind.share; ++i, ++tried) {
            const auto seed = static_cast<uint32_t>(first + i);
            const std::string faults = gk_test::star_pair_faults(
                gk_test::random_star_pair(seed, 50, kind.most), geos, kind.edges);
            if (!faults.empty()) {
                std::printf("%s\n", faults.c_str());
                ++faulty;
            }
        }
    }
    std::printf("%ld of %ld pairs disagree with GEOS\n", faulty, tried);
    return faulty == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
