#pragma once

#include "platform/widgets/Wnd.h"

class CPropertyTree;

// The pane under a property tree's list: the focused item's label in bold
// and its description, word-wrapped.
class CPropertyTreeInfo : public CWnd {
public:
    explicit CPropertyTreeInfo(CPropertyTree& tree) : m_tree(tree) {}

protected:
    void OnPaint() override;

private:
    CPropertyTree& m_tree;
};
