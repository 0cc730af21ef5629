/*
 * Owns a list of CAD drawings and paints, measures and prunes them as a group. Draw overrides two
 * settings of the caller's context for its loop and puts them back afterwards. GetExtents first
 * drops the drawings that cannot be measured, so indices and pointers taken before it may no
 * longer hold.
 */
#include "drawing/document/CadDrawingArray.h"

#include "drawing/render/DrawContext.h"

#include "drawing/styles/ColorPalette.h"

#include <algorithm>

namespace {

constexpr int kDrawingColours = 7;

}  // namespace

CCadDrawing* CCadDrawingArray::AddNew()
{
    m_drawings.push_back(std::make_unique<CCadDrawing>());
    return m_drawings.back().get();
}

void CCadDrawingArray::RemoveAt(int index)
{
    if (index >= 0 && index < GetCount())
        m_drawings.erase(m_drawings.begin() + index);
}

CCadDrawing* CCadDrawingArray::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_drawings[static_cast<size_t>(index)].get() : nullptr;
}

void CCadDrawingArray::ResetLayers()
{
    for (const auto& drawing : m_drawings)
        drawing->SnapshotLayers();
}

void CCadDrawingArray::Draw(CDrawContext& context)
{
    const bool drawSelection = context.Settings().drawSelection;
    const COLORREF forcedColor = context.Settings().forcedColor;
    context.ChangeSettings().drawSelection = false;
    for (int i = 0; i < GetCount(); ++i) {
        // Without a palette the forced colour stays as the caller set it. Index 6 takes colour 7,
        // and index 7 starts again at colour 1.
        if (m_colourPerDrawing && context.Resources().palette)
            context.ChangeSettings().forcedColor = context.Resources().palette->GetColor(i % kDrawingColours + 1);
        m_drawings[static_cast<size_t>(i)]->Draw(context);
    }
    context.ChangeSettings().drawSelection = drawSelection;
    context.ChangeSettings().forcedColor = forcedColor;
}

int CCadDrawingArray::RemoveUnresolved()
{
    const auto unresolved = [](const std::unique_ptr<CCadDrawing>& drawing) {
        return drawing->EnsureFileExtents() == 0;
    };
    const auto kept = std::remove_if(m_drawings.begin(), m_drawings.end(), unresolved);
    const bool removed = kept != m_drawings.end();
    m_drawings.erase(kept, m_drawings.end());
    return removed ? 0 : 1;
}

void CCadDrawingArray::GetExtents(CBoundingBox& out)
{
    RemoveUnresolved();
    out = CBoundingBox();
    for (size_t i = 0; i < m_drawings.size(); ++i) {
        CBoundingBox box;
        m_drawings[i]->GetExtents(box);
        // The first box is copied, since a union with the zero box would pull the origin into the
        // result: boxes spanning 5 to 8 and 10 to 12 give 5 to 12, not 0 to 12.
        if (i == 0)
            out = box;
        else
            out.Union(out, box);
    }
}
