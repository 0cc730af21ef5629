#pragma once

#include "platform/widgets/Wnd.h"

#include <vector>

class CMDIFrameWnd;

// Pane styles.
enum : UINT {
    SBPS_NORMAL = 0,
    SBPS_NOBORDERS = 0x0100,
    SBPS_POPOUT = 0x0200,
    SBPS_DISABLED = 0x04000000,
    SBPS_STRETCH = 0x08000000,
};
// The pane id that shows the frame's messages.
constexpr UINT ID_SEPARATOR = 0;

// The status bar of a frame: a row of panes, each with an id, a style, a
// width (of its text area, in pixels) and a text. A stretching pane takes the
// room the others leave. Panes are laid out from the left, each framed
// (unless borderless) with kPaneBorder pixels around its text area and
// kPaneGap pixels between panes.
class CStatusBar : public CWnd {
public:
    static constexpr int kPaneBorder = 2;
    static constexpr int kPaneGap = 2;

    CStatusBar();
    ~CStatusBar() override;

    bool Create(CMDIFrameWnd& frame, UINT id);
    // One pane per id: ID_SEPARATOR gives a stretching pane, any other id a
    // pane as wide as the string of that id, showing it.
    bool SetIndicators(const UINT* ids, int count);

    int GetCount() const { return int(m_panes.size()); }
    // -1 when no pane has the id.
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    bool SetPaneInfo(int index, UINT id, UINT style, int width);
    bool GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    bool SetPaneText(int index, const char* text);
    CString GetPaneText(int index) const;
    // The pane's whole rectangle (frame included) in the bar's client
    // coordinates; empty for a bad index.
    void GetItemRect(int index, CRect& rect) const;
    void SetMinHeight(int height);
    // The bar has no size grip of its own (the frame is resized at its edge).
    bool HasSizeGrip() const { return false; }

protected:
    struct Pane {
        UINT id = 0;
        UINT style = 0;
        int width = 0;
        CString text;
    };
    // Replaces every pane at once.
    void SetPanes(std::vector<Pane> panes);
    const std::vector<Pane>& Panes() const { return m_panes; }
    // Lays the panes out for the new size; derived bars place their controls after it.
    void OnSize(UINT type, int cx, int cy) override;

private:
    friend class CPaneRowWidget;
    void Relayout();

    std::vector<Pane> m_panes;
    std::vector<CRect> m_rects;
};
