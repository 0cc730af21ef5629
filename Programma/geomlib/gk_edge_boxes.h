#pragma once
// The edges of one or more contours in a box tree, for work that asks of
// each edge which edges of the others it may meet. Item k is the k-th edge
// with a curve, contour after contour in list order, so items in ascending
// order come in the order a scan over the lists would meet them. The tree
// holds the boxes the curves had when it was built.

#include "geomlib/gk_box_tree.h"
#include "geomlib/gk_contour.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class GkEdgeBoxes {
public:
    static GkEdgeBoxes of_list(const GK_LIST* contours);
    static GkEdgeBoxes of_contour(const GK_CONTOUR* contour);
    static GkEdgeBoxes of_set(const GK_CONTOUR_SET* set);

    GK_EDGE* edge(int32_t item) const
    {
        return static_cast<GK_EDGE*>(nodes_[static_cast<std::size_t>(item)]->data);
    }
    // The item's node in its contour's edge list.
    const GK_NODE* node(int32_t item) const { return nodes_[static_cast<std::size_t>(item)]; }
    // The list position of the item's contour.
    int32_t contour_of(int32_t item) const { return contour_of_[static_cast<std::size_t>(item)]; }
    // The first item of a contour; of the contour count, the item count.
    int32_t first_of(int32_t contour) const { return first_[static_cast<std::size_t>(contour)]; }
    int32_t size() const { return static_cast<int32_t>(boxes_.size()); }
    const GkBoxTree& tree() const;
    // Appends the items whose boxes lie within e of the box, ascending.
    void overlapping(const GK_BOX& box, double e, std::vector<int32_t>& out) const
    {
        tree().overlapping(box, e, out);
    }

private:
    GkEdgeBoxes(std::vector<const GK_NODE*> nodes, std::vector<int32_t> contour_of,
                std::vector<int32_t> first);

    std::vector<const GK_NODE*> nodes_;
    std::vector<int32_t> contour_of_;
    std::vector<int32_t> first_;
    std::vector<GK_BOX> boxes_;
    mutable std::optional<GkBoxTree> tree_;
};
