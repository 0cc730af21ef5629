#pragma once

#include "cad/ui/CadPicture.h"
#include "core/Point2D.h"
#include "platform/widgets/ScrollBarWnd.h"

#include <cstdint>
#include <optional>

class CViewCadWindow;

// The drawing pane of a CAD window, with its scroll bars: paints the
// drawing from its cached picture with the dynamic elements over it,
// scrolls and zooms it with the bars, the wheel, the keys and the mouse,
// takes clicks as points or selections, runs the view's timers and hands
// what is typed over the drawing to the command line.
class CCadCanvas : public CScrollBarWnd {
public:
    // A second press nearer than this within the double-click time is a
    // double click; a release this far from its press is a drag.
    static constexpr int kDoubleClickPixels = 20;
    static constexpr int64_t kDoubleClickMilliseconds = 500;
    static constexpr int kDragPixels = 35;
    // A pan with the cursor this near an edge goes on by a line of the
    // difference each move.
    static constexpr int kPanEdgePixels = 20;
    // Near an edge a move scrolls the view by a line of this size.
    static constexpr int kEdgePixels = 5;
    static constexpr int kEdgeLinePixels = 15;

    explicit CCadCanvas(CViewCadWindow& view) : m_view(view) {}

    // The bars follow the view's extent and scroll position.
    void UpdateBars();
    CCadPicture& Picture() { return m_picture; }
    // The first corner of the selection window being drawn, if one is: a
    // command run or cancelled since it was opened closes it.
    std::optional<CPoint2D> WindowCorner() const;

protected:
    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnTimer(UINT id) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    // The cross-hair goes with the pointer; a command keeps its points.
    void OnMouseLeave() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    // With right-click Enter on, the release of the right button decides:
    // a short click without Shift is Enter, else the menu opens.
    void OnContextMenu(CPoint screenPoint) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnMButtonDown(UINT flags, CPoint point) override;
    void OnMButtonUp(UINT flags, CPoint point) override;
    void OnMButtonDblClk(UINT flags, CPoint point) override;
    void OnMouseWheelAt(UINT flags, int delta, CPoint point) override;
    void OnKeyDown(UINT key) override;
    void OnTypedText(const CString& text) override;
    void OnHScroll(UINT code, int position) override;
    void OnVScroll(UINT code, int position) override;

private:
    struct Press {
        bool down = false;
        bool dragging = false;
        // Where the pan last followed the cursor from.
        CPoint at;
        // The press dragged the selection: once that drag ends (Esc) the
        // button held does nothing more.
        bool draggedSelection = false;
    };

    void Scroll(bool horizontal, UINT code, int position);
    void TypeIntoCommandLine(const CString& text);
    void DrawDynamicElements(CDC& dc);
    bool ShowsDynamicElements() const;
    // A press of the left button: a double click when near the last one in time.
    void LeftPress(UINT flags, CPoint point);
    void Click(UINT flags, CPoint point);
    void PanBy(Press& press, CPoint point);
    void ScrollAtEdge(CPoint point);
    // The selection window's first corner, dropped once a command ran.
    bool WindowOpen();
    void OpenWindow(const CPoint2D& corner);

    CViewCadWindow& m_view;
    CCadPicture m_picture;
    Press m_left;
    Press m_middle;
    CPoint m_lastPressAt;
    int64_t m_lastPressMs = -1000000;
    int64_t m_lastMiddleMs = -1000000;
    std::optional<int64_t> m_rightPressMs;
    std::optional<CPoint2D> m_windowFirst;
    unsigned m_windowSerial = 0;
    std::optional<CPoint> m_cursor;
};
