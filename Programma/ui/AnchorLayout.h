#pragma once

#include "platform/gui/CRect.h"

#include <vector>

class CWnd;
using UINT = unsigned int;

// The layout of a resizable dialog: each control keeps the distances its
// first place gave it to the client area's edges it is anchored to. A side
// anchored to the far edge (right, bottom) moves with it, one anchored to the
// near edge stays put.
class CAnchorLayout {
public:
    enum Sides : unsigned {
        kLeftFollowsRight = 1,
        kRightFollowsRight = 2,
        kTopFollowsBottom = 4,
        kBottomFollowsBottom = 8,
        // The control moves with the bottom-left corner.
        kBottomLeft = kTopFollowsBottom | kBottomFollowsBottom,
        // The control grows with the window.
        kAllEdges = kRightFollowsRight | kBottomFollowsBottom,
    };

    // The window's client size now, the place of its controls added later.
    void Begin(const CWnd& window);
    // The control's place now; false when the window has no such control.
    bool Add(const CWnd& window, UINT id, unsigned sides);
    // Every control placed for the client size.
    void Resize(CWnd& window, int width, int height) const;

private:
    struct Item {
        UINT id;
        CRect place;
        unsigned sides;
    };

    CSize m_client;
    std::vector<Item> m_items;
};
