#pragma once

#include "platform/widgets/ToolBar.h"
#include "platform/widgets/Wnd.h"

#include <memory>
#include <vector>

class CCommandDispatcher;
class CMDIChildWnd;
class QAction;

// The program's main window: a menu bar, toolbars, a status bar and the
// document area holding the document frames. Commands of its menus and
// toolbars go to the active document frame (its view, then its document,
// then the frame), then to this frame, then to the application, resolved
// through the frame's command dispatcher. A menu item or button whose command
// no command table of the frame holds, or nobody handles, is disabled.
class CMDIFrameWnd : public CWnd {
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    // Makes the window with the menu resource of the id; OnCreate runs last.
    // False (and no window) when the menu is missing or OnCreate returns -1.
    bool LoadFrame(UINT resourceId);

    // The area under the document frames, painted when none covers it.
    CWnd& GetDocumentArea();
    // The active document frame first, then the others front to back.
    std::vector<CMDIChildWnd*> GetChildFrames() const;
    CMDIChildWnd* MDIGetActive() const;
    void MDIActivate(CMDIChildWnd& child);

    // Shows the menu resource of the id (0: the frame's own).
    void ShowMenu(UINT resourceId);
    // The document area never gets smaller than this; the window's own
    // smallest size follows from it.
    void SetDocumentAreaMinimumSize(int width, int height);
    // Places a bar (such as document tabs) above or below the document area.
    void SetDocumentAreaBar(CWnd& bar, bool top);
    // The command tables of the frame, and what its menus, toolbars and
    // shortcut keys run their commands through.
    CCommandDispatcher& Commands();
    // Makes the actions of a menu bar or toolbar send their commands here.
    void AddCommandSource(QWidget& source);
    void DockToolBar(CToolBar& bar, DockSide side);
    void FloatToolBar(CToolBar& bar, CPoint screenPoint);
    // Bars docked on the side after this go into a new row.
    void BreakToolBarRow(DockSide side);
    // Bars' places and visibility, kept in the profile section.
    void SaveBarState(const char* section) const;
    bool LoadBarState(const char* section);
    // Files dropped on the window are opened as documents.
    void DragAcceptFiles(bool accept = true);

    bool OnCmdMsg(UINT id) override;
    bool OnUpdateCmdUI(CCmdUI& ui) override;
    bool HandlesCommand(UINT id) const override;
    // Updates every toolbar button from its command's state.
    void UpdateToolBarButtons();
    // The title: the program's name, then the active document's title.
    virtual void OnUpdateFrameTitle(bool addToTitle);
    // Idle time: the toolbars follow their commands.
    virtual void OnIdleUpdateCmdUI();
    // The toolbars' menu (a right click on the menu bar or any toolbar) lists
    // every toolbar by its title: checked when shown, and choosing it shows or
    // hides it.
    virtual bool IsToolBarChecked(const CToolBar& bar) const;
    virtual void OnToolBarChosen(CToolBar& bar);

protected:
    // The window exists; -1 ends its creation.
    virtual int OnCreate();
    // Asks to save modified documents, then closes the program.
    void OnClose() override;

private:
    friend class CMDIChildWnd;
    struct Impl;
    std::vector<CCmdTarget*> CommandRoute() const;
    void UpdateAction(QAction& action);
    // While the active document frame shows a window in place of its view
    // (a print preview), the menu bar and the toolbars are hidden; they come
    // back as they were when it shows another window or its view again.
    void HideBarsForReplacement();
    void RestoreBarsAfterReplacement();
    void FollowViewReplacement();
    std::unique_ptr<Impl> m_impl;
};
