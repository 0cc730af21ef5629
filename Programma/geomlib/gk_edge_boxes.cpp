/*
 * Collects the edges that have a curve, from a list, a set or a single contour, into flat arrays
 * numbered contour after contour. of_list walks the contours twice, first to count edges for the
 * reserve, then to fill the arrays. The boxes are copied once, at construction, while the box tree
 * over them waits until tree() is first called and is then kept.
 */
#include "geomlib/gk_edge_boxes.h"

#include "geomlib/gk_list.h"

namespace {

std::vector<GK_BOX> boxes_of(const std::vector<const GK_NODE*>& nodes)
{
    std::vector<GK_BOX> boxes;
    boxes.reserve(nodes.size());
    // A node gets here only through Collected::add, which has found its edge and curve present, so
    // neither is tested again.
    for (const GK_NODE* n : nodes)
        boxes.push_back(static_cast<const GK_EDGE*>(n->data)->curve->box);
    return boxes;
}

}  // namespace

// boxes_ is built from nodes_ after the move into it, which holds because nodes_ is declared first
// in the class.
GkEdgeBoxes::GkEdgeBoxes(std::vector<const GK_NODE*> nodes, std::vector<int32_t> contour_of,
                         std::vector<int32_t> first)
    : nodes_(std::move(nodes)), contour_of_(std::move(contour_of)), first_(std::move(first)),
      boxes_(boxes_of(nodes_))
{
}

const GkBoxTree& GkEdgeBoxes::tree() const
{
    if (!tree_)
        tree_.emplace(boxes_, GkBoxTree::Order::AsGiven);
    return *tree_;
}

namespace {

size_t edge_count(const GK_CONTOUR* c)
{
    return c && c->edges ? static_cast<size_t>(c->edges->count) : 0;
}

struct Collected {
    std::vector<const GK_NODE*> nodes;
    std::vector<int32_t> contour_of;
    std::vector<int32_t> first;

    explicit Collected(size_t edges)
    {
        nodes.reserve(edges);
        contour_of.reserve(edges);
    }

    void add(const GK_CONTOUR* c)
    {
        const auto k = static_cast<int32_t>(first.size());
        // A contour without usable edges still takes an entry, so contour numbers match list
        // positions: 2, 0 and 3 edges give the starts 0, 2, 2 and, with the closing count, 5.
        first.push_back(static_cast<int32_t>(nodes.size()));
        for (GK_NODE* en = c && c->edges ? c->edges->first : nullptr; en; en = en->next) {
            const auto* e = static_cast<const GK_EDGE*>(en->data);
            if (e && e->curve) {
                nodes.push_back(en);
                contour_of.push_back(k);
            }
        }
    }
};

}  // namespace

GkEdgeBoxes GkEdgeBoxes::of_list(const GK_LIST* contours)
{
    size_t edges = 0;
    for (GK_NODE* n = contours ? contours->first : nullptr; n; n = n->next)
        edges += edge_count(static_cast<const GK_CONTOUR*>(n->data));
    Collected c(edges);
    for (GK_NODE* n = contours ? contours->first : nullptr; n; n = n->next)
        c.add(static_cast<const GK_CONTOUR*>(n->data));
    c.first.push_back(static_cast<int32_t>(c.nodes.size()));
    return GkEdgeBoxes(std::move(c.nodes), std::move(c.contour_of), std::move(c.first));
}

GkEdgeBoxes GkEdgeBoxes::of_contour(const GK_CONTOUR* contour)
{
    Collected c(edge_count(contour));
    c.add(contour);
    c.first.push_back(static_cast<int32_t>(c.nodes.size()));
    return GkEdgeBoxes(std::move(c.nodes), std::move(c.contour_of), std::move(c.first));
}

GkEdgeBoxes GkEdgeBoxes::of_set(const GK_CONTOUR_SET* set)
{
    return of_list(set ? set->contours : nullptr);
}
