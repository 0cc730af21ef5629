#pragma once

#include "platform/widgets/Wnd.h"

#include <vector>

class CDocument;
class CMDIFrameWnd;
class CView;

// The frame of one document window inside the main window's document area.
// It holds one view and deletes itself when its window is gone (as does its
// view). Commands reach its view, then the view's document, then itself.
class CMDIChildWnd : public CWnd {
public:
    ~CMDIChildWnd() override;

    // Makes the (hidden) frame in the main window; menuResourceId is the
    // menu the main window shows while this frame is active.
    bool Create(CMDIFrameWnd& mainFrame, UINT menuResourceId);
    // Shows the frame and makes it the active one.
    void InitialUpdateFrame();

    CMDIFrameWnd* GetMDIFrame() const { return m_mainFrame; }
    UINT GetMenuResource() const { return m_menuId; }
    CView* GetActiveView() const { return m_view; }
    void SetActiveView(CView* view) { m_view = view; }
    // Shows a child window of this frame where the view was (a print
    // preview): the view is hidden as it is, and commands reach the window
    // instead of the view and its document until RestoreView, which its
    // owner calls before the window goes (unless the frame goes first).
    // While this frame is the active one the main window's menu bar and
    // toolbars are hidden, and shown again as they were.
    void ShowInPlaceOfView(CWnd& replacement);
    // The view shown again, unchanged; the window in its place is hidden.
    void RestoreView();
    CWnd* GetViewReplacement() const { return m_replacement; }
    CDocument* GetActiveDocument() const;

    void MDIActivate();
    void MDIMaximize();
    // Closes the frame as its close box does.
    void MDIClose();
    // Opens the window menu (restore, move, size, minimise, maximise,
    // close) at a screen point.
    void TrackSystemMenu(CPoint screenPoint);

    bool OnCmdMsg(UINT id) override;
    bool OnUpdateCmdUI(CCmdUI& ui) override;
    bool HandlesCommand(UINT id) const override;
    // The title: the document's title.
    virtual void OnUpdateFrameTitle(bool addToTitle);
    // This frame became the active one (or stopped being it).
    virtual void OnMDIActivate(bool activate);

protected:
    // Lets the document decide (it may ask to save), then closes.
    void OnClose() override;
    void PostNcDestroy() override;

private:
    friend class CMDIFrameWnd;
    std::vector<CCmdTarget*> CommandRoute() const;
    CMDIFrameWnd* m_mainFrame = nullptr;
    CView* m_view = nullptr;
    CWnd* m_replacement = nullptr;
    UINT m_menuId = 0;
};
