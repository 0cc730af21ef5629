#pragma once
// Clipper (version 1) as a peer of the curve library's Booleans: a contour
// set becomes Clipper paths of its contours, flattened as for GEOS, in
// integer nanometres. Benchmarks only; the program never links it.

#include "geomlib/gk_contour.h"
#include "geomlib/gk_list.h"

#include "gk_geos_oracle.h"

#include <clipper.hpp>

#include <benchmark/benchmark.h>

#include <cmath>

namespace bench {

constexpr double kClipperUnitsPerMm = 1e6;

inline ClipperLib::cInt ToClipper(double mm)
{
    return static_cast<ClipperLib::cInt>(std::llround(mm * kClipperUnitsPerMm));
}

inline ClipperLib::Paths ClipperPaths(const GK_CONTOUR_SET* set, double chord_error)
{
    ClipperLib::Paths paths;
    for (GK_NODE* n = set->contours->first; n; n = n->next) {
        ClipperLib::Path path;
        for (const GK_POINT& p :
             gk_test::flattened(static_cast<const GK_CONTOUR*>(n->data), chord_error))
            path.emplace_back(ToClipper(p.x), ToClipper(p.y));
        paths.push_back(std::move(path));
    }
    return paths;
}

// The operation's result as Clipper builds it, nested into a tree as our
// results are nested into sets; its area in mm².
inline double ClipperResultArea(ClipperLib::ClipType type, const ClipperLib::Paths& subject,
                                const ClipperLib::Paths& clip)
{
    ClipperLib::Clipper clipper;
    clipper.AddPaths(subject, ClipperLib::ptSubject, true);
    clipper.AddPaths(clip, ClipperLib::ptClip, true);
    ClipperLib::PolyTree tree;
    clipper.Execute(type, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    double area = 0.0;
    for (const ClipperLib::PolyNode* node = tree.GetFirst(); node; node = node->GetNext())
        area += ClipperLib::Area(node->Contour);
    return area / (kClipperUnitsPerMm * kClipperUnitsPerMm);
}

}  // namespace bench
