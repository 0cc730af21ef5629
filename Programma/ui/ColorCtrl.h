#pragma once

#include "platform/ColorRef.h"

class CWnd;

// The colouring of the decimal edits and the colour combo: a pastel
// background of kind 1 .. 4 (any other kind above 0 white) and red text
// while the owner marks the value as wrong. Kind 0 keeps the normal colours.
class CColorCtrl {
public:
    virtual ~CColorCtrl() = default;

    // Returns the kind's background colour.
    COLORREF SetBackType(int kind);
    int GetBackType() const { return m_kind; }
    COLORREF GetBackColor() const;
    // Red while the alert flag is set, else black.
    COLORREF GetTextColor() const;
    // Repaints the control at once.
    void SetAlertText(bool on);
    bool GetAlertText() const { return m_alert; }

protected:
    // The control the colours are for.
    virtual CWnd& ColoredWindow() = 0;
    // Gives the control its colours again (after it got its window).
    void ApplyColors();

private:

    int m_kind = 0;
    bool m_alert = true;
};
