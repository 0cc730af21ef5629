#pragma once

#include "platform/gui/CBitmap.h"
#include "platform/widgets/ScrollBarWnd.h"

class CDC;
class CPropertyItem;
class CPropertyTree;

// The scrolled list of a property tree: paints the rows in view through a
// back buffer and turns mouse, keys and scrolling into the tree's moves.
class CPropertyTreeList : public CScrollBarWnd {
public:
    explicit CPropertyTreeList(CPropertyTree& tree) : m_tree(tree) {}

    bool IsDragging() const { return m_dragging; }

protected:
    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnKeyDown(UINT key) override;
    void OnMouseWheel(int delta) override;
    void OnVScroll(UINT code, int position) override;

private:
    void Draw(CDC& dc, const CRect& client);
    void DrawRow(CDC& dc, CPropertyItem& item, const CRect& client);
    void DrawCategoryBand(CDC& dc, const CPropertyItem& item, const CRect& row, int right);
    void DrawLabel(CDC& dc, CPropertyItem& item, const CRect& row);
    void DrawDragBar(CDC& dc, const CRect& client);
    void ClickItem(CPropertyItem& item, int hit);
    void StepFocus(int step);

    CPropertyTree& m_tree;
    bool m_dragging = false;
    int m_dragX = -1;
    CBitmap m_buffer;
};
