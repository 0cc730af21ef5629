#include "drawing/render/GeometryDrawing.h"

#include "drawing/entities/GkCurvePtr.h"

#include "RenderFixture.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_record.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An outline of straight and arc spans: the bulge of span i is kBulges[i].
const std::vector<GK_POINT> kVertices{{-80, -60}, {-40, -60}, {-40, -20}, {0, -20}, {20, 30}, {60, 30}, {60, 70}};
const std::vector<double> kBulges{0.0, 0.6, 0.0, -1.0, 0.4, 0.0};

// The outline with its vertices split into chunks: each cut is the vertex
// a new chunk starts from (repeated as the last one of the chunk before).
GkCurvePtr OutlineInChunks(const std::vector<int>& cuts)
{
    const int first = cuts.empty() ? static_cast<int>(kVertices.size()) : cuts.front() + 1;
    GkCurvePtr record(gk_pline_new_from(kVertices.data(), first));
    auto* head = static_cast<GK_PLINE*>(record->data);
    for (size_t c = 0; c < cuts.size(); ++c) {
        const int from = cuts[c];
        const int to = c + 1 < cuts.size() ? cuts[c + 1] : static_cast<int>(kVertices.size()) - 1;
        GK_PLINE* chunk = gk_pline_cont_new(nullptr, to - from + 1);
        for (int i = from; i <= to; ++i)
            gk_pline_chunk_append_point(chunk, &kVertices[i]);
        if (!head->cont)
            head->cont = gk_list_new();
        gk_list_append(head->cont, chunk);
    }
    for (size_t i = 0; i < kBulges.size(); ++i)
        gk_pline_set_span_bulge(head, static_cast<int32_t>(i), kBulges[i]);
    return record;
}

int DifferingPixels(const CBitmap& a, const CBitmap& b)
{
    int differing = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            differing += a.GetArgb(x, y) != b.GetArgb(x, y);
    return differing;
}

}  // namespace

TEST(GeometryDrawing, APolylineInChunksDrawsAsInOneChunk)
{
    RenderSurface whole;
    const GkCurvePtr oneChunk = OutlineInChunks({});
    DrawGeometry(*whole.dc, whole.view, oneChunk.get());
    // The last span reaches the last vertex.
    ASSERT_EQ(whole.At(whole.X(60), whole.Y(60)), kBlack);
    for (const std::vector<int>& cuts : std::vector<std::vector<int>>{{1}, {3}, {5}, {1, 2}, {2, 4, 5}}) {
        RenderSurface chunked;
        const GkCurvePtr record = OutlineInChunks(cuts);
        ASSERT_EQ(gk_pline_vertex_count(record.get()), static_cast<int32_t>(kVertices.size()));
        DrawGeometry(*chunked.dc, chunked.view, record.get());
        EXPECT_EQ(DifferingPixels(chunked.Pixels(), whole.Pixels()), 0) << "chunks from vertex " << cuts.front();
    }
}
