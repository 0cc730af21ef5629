#pragma once
// The edges of one contour in a box tree, for work that asks where the
// nearest point of the same contour lies again and again (an offset judges
// every candidate point by it). While a GkEdgeIndexScope is alive,
// gk_contour_nearest_point answers for its contour through it, with the
// same result as the scan over all edges; the contour must not change
// meanwhile.

#include "geomlib/gk_contour.h"
#include "geomlib/gk_edge_boxes.h"

#include <optional>
#include <vector>

struct GkEdgeEnds;
struct GkEdgeFeet;

class GkEdgeIndex {
public:
    explicit GkEdgeIndex(const GK_CONTOUR* contour);
    ~GkEdgeIndex();
    GkEdgeIndex(const GkEdgeIndex&) = delete;
    GkEdgeIndex& operator=(const GkEdgeIndex&) = delete;

    const GK_CONTOUR* contour() const { return contour_; }
    // Nearest point as gk_contour_nearest_point gives it.
    bool nearest_point(const GK_POINT& point, bool with_ends, GK_LOCATION* location,
                       GK_POINT* foot) const;

private:
    // An item's ends, worked out when first asked for.
    const GkEdgeEnds& ends_of(int32_t item) const;

    const GK_CONTOUR* contour_;
    GkEdgeBoxes edges_;
    mutable std::vector<GkEdgeEnds> ends_;
    mutable std::vector<GkEdgeFeet> near_;  // a query's offers, kept for the next
    mutable int32_t last_nearest_ = -1;     // the item nearest the last point asked about
};

// Indexes the contour for the scope's lifetime (on this thread); a scope
// opened within one of the same contour uses that one's index. The tree is
// built when the questions come to more than a few: until then each is
// answered by a pass over the edges' boxes, which costs less than building
// it.
class GkEdgeIndexScope {
public:
    explicit GkEdgeIndexScope(const GK_CONTOUR* contour);
    ~GkEdgeIndexScope();
    GkEdgeIndexScope(const GkEdgeIndexScope&) = delete;
    GkEdgeIndexScope& operator=(const GkEdgeIndexScope&) = delete;

    const GK_CONTOUR* contour() const { return contour_; }
    // Nearest point as gk_contour_nearest_point gives it.
    bool nearest_point(const GK_POINT& point, bool with_ends, GK_LOCATION* location,
                       GK_POINT* foot) const;

private:
    const GK_CONTOUR* contour_;
    mutable std::optional<GkEdgeIndex> index_;
    mutable int32_t asked_ = 0;
    const GkEdgeIndexScope* saved_;
};
