#include "geomlib/gk_edge_boxes.h"

#include "geomlib/gk_list.h"

namespace {

std::vector<GK_BOX> boxes_of(const std::vector<GK_EDGE*>& edges)
{
    std::vector<GK_BOX> boxes;
    boxes.reserve(edges.size());
    for (const GK_EDGE* e : edges)
        boxes.push_back(e->curve->box);
    return boxes;
}

}  // namespace

GkEdgeBoxes::GkEdgeBoxes(std::vector<GK_EDGE*> edges, std::vector<int32_t> contour_of,
                         std::vector<int32_t> first)
    : edges_(std::move(edges)), contour_of_(std::move(contour_of)), first_(std::move(first)),
      tree_(boxes_of(edges_))
{
}

namespace {

struct Collected {
    std::vector<GK_EDGE*> edges;
    std::vector<int32_t> contour_of;
    std::vector<int32_t> first;

    void add(const GK_CONTOUR* c)
    {
        const auto k = static_cast<int32_t>(first.size());
        first.push_back(static_cast<int32_t>(edges.size()));
        for (GK_NODE* en = c && c->edges ? c->edges->first : nullptr; en; en = en->next) {
            auto* e = static_cast<GK_EDGE*>(en->data);
            if (e && e->curve) {
                edges.push_back(e);
                contour_of.push_back(k);
            }
        }
    }
};

}  // namespace

GkEdgeBoxes GkEdgeBoxes::of_list(const GK_LIST* contours)
{
    Collected c;
    for (GK_NODE* n = contours ? contours->first : nullptr; n; n = n->next)
        c.add(static_cast<const GK_CONTOUR*>(n->data));
    c.first.push_back(static_cast<int32_t>(c.edges.size()));
    return GkEdgeBoxes(std::move(c.edges), std::move(c.contour_of), std::move(c.first));
}

GkEdgeBoxes GkEdgeBoxes::of_contour(const GK_CONTOUR* contour)
{
    Collected c;
    c.add(contour);
    c.first.push_back(static_cast<int32_t>(c.edges.size()));
    return GkEdgeBoxes(std::move(c.edges), std::move(c.contour_of), std::move(c.first));
}

GkEdgeBoxes GkEdgeBoxes::of_set(const GK_CONTOUR_SET* set)
{
    return of_list(set ? set->contours : nullptr);
}
