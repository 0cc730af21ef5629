#include "drawing/files/CadDrawingArray.h"

#include "drawing/render/DrawContext.h"

#include "drawing/styles/ColorPalette.h"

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
    const int drawSelection = context.m_drawSelection;
    const COLORREF forcedColor = context.m_forcedColor;
    context.m_drawSelection = 0;
    for (int i = 0; i < GetCount(); ++i) {
        if (m_colourPerDrawing && context.m_pPalette)
            context.m_forcedColor = context.m_pPalette->GetColor(i % kDrawingColours + 1);
        m_drawings[static_cast<size_t>(i)]->Draw(context);
    }
    context.m_drawSelection = drawSelection;
    context.m_forcedColor = forcedColor;
}
