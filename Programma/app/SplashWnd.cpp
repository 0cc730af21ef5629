/*
 * Shows one splash window during the start-up and removes it by timer, by input or on request. The
 * static methods work on a single global instance, and ShowSplash does nothing until EnableSplash
 * has allowed it. Every removal ends in PostNcDestroy, which frees the object and lets the views
 * begin their background work.
 */
#include "app/SplashWnd.h"

#include "app/StartWindow.h"
#include "ui/ShellGlobals.h"
#include "core/Globals.h"
#include "platform/gui/MemoryDC.h"
#include "platform/widgets/MDIFrameWnd.h"
#include "platform/widgets/PaintDC.h"
#include "platform/widgets/WinApp.h"

#include <memory>

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;

bool g_enabled = false;
// Owns the splash from its successful creation until PostNcDestroy.
std::unique_ptr<CSplashWnd> g_splash;

void UpdateMainWindow()
{
    if (CMDIFrameWnd* main = AfxGetMainWnd())
        main->UpdateWindow();
}

}  // namespace

CBitmap CSplashWnd::MakePicture()
{
    CBitmap picture(kWidth, kHeight);
    CMemoryDC dc(picture);
    dc.FillSolidRect(CRect{0, 0, kWidth, kHeight}, CStartWindow::kDark);
    dc.FillSolidRect(CRect{3, 3, kWidth - 3, kHeight - 3}, CStartWindow::kBackground);
    LOGFONT title;
    title.lfHeight = 48;
    title.lfWeight = 800;
    title.lfItalic = 1;
    SetFaceName(title, "Arial");
    dc.SelectObject(CFont(title));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_CENTER);
    dc.SetTextColor(CStartWindow::kDark);
    // The dark shadow at (243, 108) is drawn first, then the bright title at (240, 105) over it.
    dc.TextOut(kWidth / 2 + 3, kHeight / 2 - 27, g_ProgramTitle);
    dc.SetTextColor(CStartWindow::kBright);
    dc.TextOut(kWidth / 2, kHeight / 2 - 30, g_ProgramTitle);
    return picture;
}

void CSplashWnd::EnableSplash(bool enable) { g_enabled = enable; }

void CSplashWnd::ShowSplash(CWnd* parent)
{
    if (!g_enabled || g_splash)
        return;
    auto splash = std::make_unique<CSplashWnd>();
    splash->m_picture = MakePicture();
    const int width = splash->m_picture.GetWidth();
    const int height = splash->m_picture.GetHeight();
    // If the window cannot be made, the local object is dropped and g_splash stays empty, so a
    // later call may try again.
    if (!splash->CreatePopup(parent, CRect{0, 0, width, height}))
        return;
    splash->CenterWindow();
    splash->SetTimer(kTimer, kLifetimeMs);
    splash->UpdateWindow();
    g_splash = std::move(splash);
}

void CSplashWnd::HideSplash()
{
    if (g_splash && g_splash->IsWindow()) {
        // This can run PostNcDestroy, which empties g_splash; the splash must not be used after
        // it.
        g_splash->DestroyWindow();
        UpdateMainWindow();
    }
}

bool CSplashWnd::FilterInput(bool startupComplete)
{
    // Before the start-up is complete the press is not consumed and the splash stays; afterwards
    // true tells the caller to swallow it.
    if (!g_splash || !g_splash->IsWindow() || !startupComplete)
        return false;
    HideSplash();
    return true;
}

void CSplashWnd::BringToTop()
{
    if (g_splash && g_splash->IsWindow()) {
        g_splash->SetTopMost(true);
        g_splash->ShowWindow(SW_SHOW);
        g_splash->BringWindowToTop();
    }
}

bool CSplashWnd::IsShown() { return g_splash && g_splash->IsWindowVisible(); }

void CSplashWnd::OnPaint()
{
    CPaintDC dc(this);
    CMemoryDC source(m_picture);
    dc.BitBlt(0, 0, m_picture.GetWidth(), m_picture.GetHeight(), &source, 0, 0, SRCCOPY);
}

void CSplashWnd::OnTimer(UINT id)
{
    if (id != kTimer)
        return;
    KillTimer(kTimer);
    HideSplash();
}

void CSplashWnd::PostNcDestroy()
{
    g_ViewBackgroundWork = 1;
    // Deletes this very object, so it has to stay the last step.
    if (g_splash.get() == this)
        g_splash.reset();
}
