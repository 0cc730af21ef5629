#pragma once

#include "platform/gui/CBitmap.h"
#include "platform/gui/CDC.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ToolTipCtrl.h"

// A push button that draws an icon beside its centred caption: flat until
// the dialog turns that off, lit under the pointer while flat, sunk while
// pressed (or checked, for a button that stays in). Clicks reach the dialog
// as a plain button's do. Its tooltip stays inactive: it shows no tip.
class CIconButton : public CButton {
public:
    // The icons the program carries under the ids (0: no inactive icon,
    // shown while the button is neither pressed nor under the pointer); false
    // when the icon is missing.
    bool SetIcon(UINT iconId, UINT inactiveIconId = 0);
    bool SetIcon(const CBitmap& icon, const CBitmap& inactiveIcon);
    void SetFlat(bool flat, bool repaint = true);
    // Takes the button over from its dialog; flat buttons track the pointer.
    bool SubclassWindow(CWnd& window);

protected:
    void OnPaint() override;

private:
    // Beside a caption: left of the caption centred, never left of x = 2.
    int IconLeft(CDC& dc, const CRect& item, int iconWidth) const;
    void DrawTheIcon(CDC& dc, const CRect& item, bool pressed, bool lit);
    void DrawTheText(CDC& dc, const CRect& area, bool pressed, bool enabled);

    CBitmap m_icon;
    CBitmap m_inactiveIcon;
    bool m_flat = true;
    bool m_drawBorder = true;
    CToolTipCtrl m_toolTip;
};
