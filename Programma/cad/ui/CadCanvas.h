#pragma once

#include "platform/widgets/ScrollBarWnd.h"

class CViewCadWindow;

// The drawing pane of a CAD window, with its scroll bars: paints the
// drawing, scrolls and zooms it with the bars, the wheel and the keys, runs
// the view's timers and hands what is typed over the drawing to the
// command line.
class CCadCanvas : public CScrollBarWnd {
public:
    explicit CCadCanvas(CViewCadWindow& view) : m_view(view) {}

    // The bars follow the view's extent and scroll position.
    void UpdateBars();

protected:
    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnTimer(UINT id) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnContextMenu(CPoint screenPoint) override;
    void OnMouseWheelAt(UINT flags, int delta, CPoint point) override;
    void OnKeyDown(UINT key) override;
    void OnTypedText(const CString& text) override;
    void OnHScroll(UINT code, int position) override;
    void OnVScroll(UINT code, int position) override;

private:
    void Scroll(bool horizontal, UINT code, int position);
    void TypeIntoCommandLine(const CString& text);

    CViewCadWindow& m_view;
};
