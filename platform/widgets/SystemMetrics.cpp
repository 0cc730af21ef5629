/*
 * Answers size queries from the primary screen, the current Qt style or fixed edge and frame
 * widths. Without a screen the screen sizes are 0, and without a widget application the style
 * sizes fall back to constants.
 */
#include "platform/widgets/SystemMetrics.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

namespace {

constexpr int kEdge = 2;
constexpr int kFrame = 4;

QSize ScreenSize(bool available)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QSize(0, 0);
    return available ? screen->availableGeometry().size() : screen->geometry().size();
}

int StyleMetric(QStyle::PixelMetric metric, int fallback)
{
    // A style is asked for only when the running application object really is a QApplication, not
    // a QCoreApplication or QGuiApplication.
    const QStyle* style = qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::style() : nullptr;
    return style ? style->pixelMetric(metric) : fallback;
}

}  // namespace

int GetSystemMetrics(int metric)
{
    switch (metric) {
    case SM_CXSCREEN: return ScreenSize(false).width();
    case SM_CYSCREEN: return ScreenSize(false).height();
    case SM_CXFULLSCREEN: return ScreenSize(true).width();
    case SM_CYFULLSCREEN: return ScreenSize(true).height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return StyleMetric(QStyle::PM_ScrollBarExtent, 16);
    case SM_CXFRAME:
    case SM_CYFRAME: return kFrame;
    case SM_CXEDGE:
    case SM_CYEDGE: return kEdge;
    case SM_CXSMICON:
    case SM_CYSMICON: return StyleMetric(QStyle::PM_SmallIconSize, 16);
    default: return 0;
    }
}

bool GetDisplayMode(DisplayMode& mode)
{
    // On failure the caller's structure is left untouched.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    mode.bitsPerPixel = screen->depth();
    mode.width = screen->geometry().width();
    mode.height = screen->geometry().height();
    // The fraction is cut off, not rounded: 59.94 Hz gives 59.
    mode.refreshRate = int(screen->refreshRate());
    return true;
}
