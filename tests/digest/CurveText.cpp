/*
 * Writes curve-library records as lines of text that grow in one string. Lists lead to sets,
 * contours or curves, a contour leads to its edges and an edge to its curve: each level writes its
 * own header and then hands its children to the method below. Everything is appended to m_text, so
 * the order of calls is the order of the text.
 */
#include "CurveText.h"

#include "geomlib/gk_contour.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_types.h"

#include <cstdio>

namespace {

// The list holds untyped data, so T has to be the type its nodes really carry; nothing here checks
// it.
template <typename T>
void ForEach(const GK_LIST* list, void (CCurveText::*print)(const T*), CCurveText& text)
{
    for (GK_NODE* node = gk_list_first(list); node; node = gk_node_next(node))
        (text.*print)(static_cast<const T*>(gk_node_data(node)));
}

std::string Param(const GK_PARAM& p)
{
    return CCurveText::Number(p.t) + "@" + std::to_string(p.span);
}

} // namespace

std::string CCurveText::Number(double value)
{
    // The longest "%.17g" result, such as -1.7976931348623157e+308, has 24 characters, so 32 bytes
    // hold it with its terminator.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

void CCurveText::Values(std::initializer_list<double> values)
{
    for (const double v : values)
        m_text += ' ' + Number(v);
}

void CCurveText::Curve(const GK_CURVE* curve)
{
    if (!curve) {
        Line("curve null");
        return;
    }
    // The header stays open, without a line break, because the switch adds the kind and its
    // numbers to the same line.
    m_text += "curve " + std::to_string(curve->tag) + ' ' + Param(curve->start) + ' ' + Param(curve->end) +
              " user " + std::to_string(curve->user);
    switch (curve->tag) {
    case GK_TAG_LINE: {
        const auto* line = static_cast<const GK_LINE*>(curve->data);
        m_text += " line";
        Values({line->start.x, line->start.y, line->end.x, line->end.y});
        break;
    }
    case GK_TAG_ARC: {
        const auto* arc = static_cast<const GK_ARC*>(curve->data);
        m_text += " arc";
        Values({arc->x0, arc->y0, arc->bulge, arc->x1, arc->y1});
        m_text += ' ' + std::to_string(arc->degenerate);
        break;
    }
    case GK_TAG_PLINE: {
        const auto* pline = static_cast<const GK_PLINE*>(curve->data);
        const int32_t vertices = gk_pline_vertex_total(pline);
        m_text += " pline " + std::to_string(vertices);
        // Neighbouring vertices bound a span, so 4 vertices give spans 0 to 2, and 0 or 1 vertex
        // gives none.
        for (int32_t j = 0; j + 1 < vertices; ++j) {
            const GK_ARC* span = gk_pline_span(pline, j);
            m_text += "\n span";
            Values({span->x0, span->y0, span->bulge, span->x1, span->y1});
        }
        // A single vertex has no span to show its position, so the point is written by itself.
        if (vertices == 1) {
            m_text += "\n vertex";
            Values({pline->vertices[0].x, pline->vertices[0].y});
        }
        break;
    }
    case GK_TAG_CORNER: {
        const auto* corner = static_cast<const GK_CORNER*>(curve->data);
        m_text += " corner";
        Values({corner->point.x, corner->point.y, corner->incoming.x, corner->incoming.y, corner->outgoing.x,
                corner->outgoing.y});
        break;
    }
    // Every tag not handled above is read as a NURBS curve, so a new kind of curve needs its own
    // case before this one.
    default: {
        const auto* nurbs = static_cast<const GK_NURBS*>(curve->data);
        m_text += " nurbs " + std::to_string(nurbs->n) + ' ' + std::to_string(nurbs->order) + ' ' +
                  Number(nurbs->offset);
        for (int32_t i = 0; i < nurbs->n; ++i) {
            m_text += "\n point";
            // Points lie in one flat array, three numbers each: point 2 is at indices 6, 7 and 8.
            Values({nurbs->points[3 * i], nurbs->points[3 * i + 1], nurbs->points[3 * i + 2]});
        }
        m_text += "\n knots";
        // There are n + order knots: 4 points of order 4 have 8.
        for (int32_t i = 0; i < nurbs->n + nurbs->order; ++i)
            m_text += ' ' + Number(nurbs->knots[i]);
        break;
    }
    }
    m_text += '\n';
}

void CCurveText::Contour(const GK_CONTOUR* contour)
{
    Line("contour closed " + std::to_string(contour->closed) + " flags " + std::to_string(contour->flags) +
         " edges " + std::to_string(contour->edges ? contour->edges->count : 0));
    for (GK_NODE* node = gk_list_first(contour->edges); node; node = gk_node_next(node)) {
        const auto* edge = static_cast<const GK_EDGE*>(gk_node_data(node));
        Line("edge " + std::to_string(edge->direction) + " flags " + std::to_string(edge->flags) + " corner " +
             std::to_string(edge->corner));
        // An edge without a curve still leaves a trace, the line "curve null".
        Curve(edge->curve);
    }
}

void CCurveText::Set(const GK_CONTOUR_SET* set)
{
    Line("set contours " + std::to_string(set->contours ? set->contours->count : 0) + " user " +
         std::to_string(set->user));
    Contours(set->contours);
}

void CCurveText::Curves(const GK_LIST* curves)
{
    Line("curves " + std::to_string(curves ? curves->count : 0));
    ForEach<GK_CURVE>(curves, &CCurveText::Curve, *this);
}

void CCurveText::Contours(const GK_LIST* contours)
{
    Line("contours " + std::to_string(contours ? contours->count : 0));
    ForEach<GK_CONTOUR>(contours, &CCurveText::Contour, *this);
}

void CCurveText::Sets(const GK_LIST* sets)
{
    Line("sets " + std::to_string(sets ? sets->count : 0));
    ForEach<GK_CONTOUR_SET>(sets, &CCurveText::Set, *this);
}
