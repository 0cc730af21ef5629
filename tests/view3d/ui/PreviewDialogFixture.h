/*
 * Shared ground for the dialog tests: a fixture that points the global settings at a temporary
 * folder, helpers that find controls and wait with the event loop running, and a builder of small
 * meshes. The globals are put back after each test, because they outlive the fixture.
 */
#pragma once

#include "view3d/Mesh3D.h"
#include "view3d/Scene3D.h"

#include "core/Globals.h"
#include "core/SettingsFolder.h"
#include "ui/ShellGlobals.h"

#include "support/TestFolder.h"
#include "ui/ControlsFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <functional>

// A visible control wins over a hidden one with the same id. A missing id is recorded as a failure
// and the window itself is returned, so the caller still gets a valid reference.
inline QWidget& Control(QWidget& window, UINT id)
{
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (WidgetControlId(child) == id && child->isVisible())
            return *child;
    }
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (WidgetControlId(child) == id)
            return *child;
    }
    ADD_FAILURE() << "no control " << id;
    return window;
}

// The condition is tested before any event is processed and once more at the end, so it must bear
// being called repeatedly. The result is false when the time runs out.
inline bool WaitUntil(const std::function<bool()>& done, int milliseconds = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// The condition never holds, so events are processed until the time is up.
inline void Wait(int milliseconds)
{
    WaitUntil([] { return false; }, milliseconds);
}

// A flat square mesh of the group, at height z.
inline CMesh3D& AddSquare(CScene3D& scene, const char* group, const char* name, double x, double z, COLORREF colour)
{
    CMesh3D& mesh = *scene.m_groups.FindGroup(group, true)->m_meshes.AddNew();
    mesh.m_name = name;
    mesh.m_color = colour;
    // Two triangles share the diagonal from (x, 0) to (x + 100, 100) and run counter-clockwise
    // seen from above. The scene's bounds are left to the caller's UpdateBounds.
    mesh.m_facets.AddNew()->SetCorners({x, 0, z}, {x + 100, 0, z}, {x + 100, 100, z});
    mesh.m_facets.AddNew()->SetCorners({x, 0, z}, {x + 100, 100, z}, {x, 100, z});
    return mesh;
}

// The settings file in a temporary folder, 3D on, the program's templates.
class PreviewDialogTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        g_SettingsFolder = (folder.path() + "/").c_str();
        g_Disable3D = 0;
    }

    void TearDown() override
    {
        // Queued dialog steps go first, then the globals: the temporary folder disappears with the
        // fixture, and a test may have set g_Disable3D to 1.
        DropModalActions();
        g_SettingsFolder.Empty();
        g_Disable3D = 0;
        ControlsTest::TearDown();
    }

    TestFolder folder;
};
