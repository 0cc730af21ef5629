#pragma once

// What the showcase windows share: pickers that pick nothing, a checkerboard
// larger than its pane, and the parts tree, the board and the toolpath tree
// in a splitter with a nested one.

#include "ui/LayerListPickers.h"
#include "ui/NotifyTreeCtrl.h"
#include "ui/PaneSplitterWnd.h"
#include "ui/ScrollPanel.h"
#include "ui/TreeCtrlEx.h"

#include "platform/gui/CDC.h"

#include <memory>

class NoPickers : public ILayerListPickers {
public:
    bool PickColor(int, int&) override { return false; }
    bool PickLineType(int&) override { return false; }
    bool PickLineWeight(int, int&) override { return false; }
    CBitmap DrawLineTypeSample(int) override { return CBitmap(); }
    CBitmap DrawLineWeightSample(int) override { return CBitmap(); }
};

// A checkerboard of width × height with squares of `square` pixels.
struct Board {
    int width;
    int height;
    int square;
    COLORREF color;
};

class CBoardPanel : public CScrollPanel {
public:
    explicit CBoardPanel(const Board& board) : m_board(board) {}

protected:
    void OnDraw(CDC* dc) override
    {
        const Board& b = m_board;
        dc->FillSolidRect(CRect{0, 0, b.width, b.height}, RgbColor(255, 255, 255));
        for (int y = 0; y < b.height; y += b.square)
            for (int x = (y / b.square) % 2 * b.square; x < b.width; x += 2 * b.square)
                dc->FillSolidRect(CRect{x, y, x + b.square, y + b.square}, b.color);
    }

private:
    Board m_board;
};

struct ShowcasePanes {
    CNotifyTreeCtrl* parts = nullptr;
    CBoardPanel* board = nullptr;
    CTreeCtrlEx* paths = nullptr;
};

// The parts tree in the first pane; the board and the toolpath tree in a
// splitter nested in the second.
inline ShowcasePanes CreateShowcasePanes(CPaneSplitterWnd& splitter, CWnd& parent, bool sideBySide,
                                         bool nestedSideBySide, const Board& board)
{
    ShowcasePanes panes;
    splitter.CreatePanes(
        &parent,
        [&](CWnd& pane) {
            auto tree = std::make_unique<CNotifyTreeCtrl>();
            tree->Create(&pane, 1200, CRect{0, 0, 100, 100}, true);
            panes.parts = tree.get();
            return tree;
        },
        nullptr, sideBySide, 59648);
    splitter.CreateNestedSplitter(
        1,
        [&](CWnd& pane) {
            auto panel = std::make_unique<CBoardPanel>(board);
            panel->Create(&pane, 1300, CRect{0, 0, 100, 100}, true);
            panes.board = panel.get();
            return panel;
        },
        [&](CWnd& pane) {
            auto tree = std::make_unique<CTreeCtrlEx>();
            tree->Create(&pane, 1400, CRect{0, 0, 100, 100}, false);
            panes.paths = tree.get();
            return tree;
        },
        nestedSideBySide);
    return panes;
}
