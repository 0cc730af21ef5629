#pragma once

#include "platform/gui/CBitmap.h"
#include "platform/widgets/Wnd.h"

// The window shown while the program starts: a picture the size of the
// window, centred on the screen, over every other window, painted as soon as
// it is shown. It goes after 10 s or at the first key or mouse press once the
// start-up is complete (that press is taken away), or earlier when the
// start-up asks or tells something. When it is gone the views may start
// their background work.
class CSplashWnd : public CWnd {
public:
    static constexpr UINT kTimer = 1;
    static constexpr UINT kLifetimeMs = 10000;

    static void EnableSplash(bool enable);
    // Shows the splash when enabled and none is up.
    static void ShowSplash(CWnd* parent);
    static void HideSplash();
    // A key or button press: true (and the splash gone) when the splash was
    // up and the start-up is complete.
    static bool FilterInput(bool startupComplete);
    // Keeps the splash over the main window.
    static void BringToTop();
    static bool IsShown();

    // The splash picture.
    static CBitmap MakePicture();

protected:
    void OnPaint() override;
    void OnTimer(UINT id) override;
    void PostNcDestroy() override;

private:
    CBitmap m_picture;
};
