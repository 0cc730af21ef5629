#pragma once

#include "platform/widgets/Wnd.h"

class CMDIFrameWnd;

enum class DockSide { top, bottom, left, right };

// A toolbar of a frame: its buttons come from the toolbar resource of its id
// (CommandActions.h) and send their command ids to the frame. It may float or
// dock on any side, and controls (combo boxes) may stand in place of buttons.
class CToolBar : public CWnd {
public:
    // Makes the bar in the frame, docked on top, and fills it from the
    // toolbar resource of the id; false when the resource is missing.
    bool Create(CMDIFrameWnd& frame, UINT id);
    // Makes the bar inside a window of a dialog (flat, not movable); its
    // buttons send their ids to the target.
    bool CreateIn(CWnd& host, UINT id, CCmdTarget& target);
    // Shows on each button what the target's update handler decides.
    void UpdateButtons(CCmdTarget& target);
    UINT GetBarId() const { return m_id; }

    // Puts the control where the button of the id is, at the width given;
    // false when the bar has no such button.
    bool ReplaceButton(UINT buttonId, CWnd& control, int width);
    // The place of a button or control in the bar's client coordinates.
    CRect GetItemRect(UINT buttonId) const;
    int GetButtonCount() const;
    bool IsFloating() const;
    DockSide GetDockSide() const;

private:
    UINT m_id = 0;
};
