#pragma once

#include "platform/widgets/Wnd.h"

#include <memory>

// What a document frame asks of the main window's status bar: panes of its
// own after the first, each holding one control the frame keeps.
class IStatusPaneHost {
public:
    // The window pane controls are made in.
    virtual CWnd& GetStatusBarWindow() = 0;
    // Drops every pane but the first.
    virtual void RemoveExtraStatusPanes() = 0;
    // The first pane's width in pixels.
    virtual void SetFirstPaneWidth(int width) = 0;
    virtual void SetFirstPaneText(const CString& text) = 0;
    // A borderless pane of the id and width at the index, holding the
    // control; false when the pane cannot be made.
    virtual bool InsertStatusPaneControl(UINT id, int index, int width, CWnd& control) = 0;
    // Drops the pane holding the control, when one does.
    virtual void RemoveStatusPaneControl(const CWnd& control) = 0;

    // Expires when the host starts to go: a pane's owner that may outlive
    // the host asks it before calling.
    std::weak_ptr<void> Presence() const { return m_presence; }

protected:
    ~IStatusPaneHost() = default;
    // First thing in the host's destructor.
    void Leave() { m_presence.reset(); }

private:
    std::shared_ptr<void> m_presence = std::make_shared<char>(0);
};
