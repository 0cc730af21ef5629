/*
 * Creates a process-wide QGuiApplication on the first call, unless the program already has one.
 */
#include "platform/gui/GuiApplication.h"

#include <QGuiApplication>

#include <cstdlib>

void EnsureGuiApplication()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt keeps referring to argc and argv, so they must live as long as the application.
    static int argc = 1;
    static char name[] = "velmora";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}
