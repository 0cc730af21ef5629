#pragma once

#include "platform/widgets/StatusBar.h"

#include <vector>

// A status bar whose panes can carry controls (combo boxes, edits) that the
// document frames put in when they become active and take out again. Each
// control is laid over its pane; a control of a pane that goes is hidden and,
// when the bar owns it, destroyed.
class CControlStatusBar : public CStatusBar {
public:
    struct PaneInfo {
        UINT id = 0;
        UINT style = 0;
        int width = 0;
        CString text;
    };

    ~CControlStatusBar() override;

    // False for a bad index or an id already there.
    bool InsertPane(UINT id, int index);
    // False for an absent id or the last pane.
    bool RemovePane(UINT id);
    // False when the pane does not exist.
    bool AddPaneControl(CWnd& control, UINT paneId, bool autoDestroy);
    bool GetPaneInfoText(int index, PaneInfo& info) const;
    // The pane's controls are enabled unless the style disables the pane.
    bool SetPaneInfoText(int index, const PaneInfo& info);
    void RecalcPaneLayout();
    int GetPaneControlCount() const { return int(m_controls.size()); }
    // The id of the pane holding the control; 0 when none does.
    UINT PaneOfControl(const CWnd& control) const;

protected:
    void OnSize(UINT type, int cx, int cy) override;

private:
    struct PaneControl {
        CWnd* window;
        UINT paneId;
        bool autoDestroy;
    };
    void Forget(const PaneControl& control);

    std::vector<PaneControl> m_controls;
};
