/*
 * Drives a CWnd3DView with synthetic mouse and wheel events and reads the outcome from its camera
 * and its frame buffer. The window is created, exposed, set up and given a preset view before the
 * test waits for it to be ready to draw. The second test makes the view with 3D disabled and runs
 * the same calls without a widget behind them.
 */
#include "view3d/gl/Wnd3DView.h"

#include "view3d/Mesh3D.h"
#include "view3d/Scene3D.h"

#include "platform/widgets/WinApp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QOpenGLWidget>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

class Wnd3DView : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureWidgetApplication(); }
};

bool WaitUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    // Events are handled in slices of up to 20 ms for at most 5 seconds. The condition is tested
    // again after the loop, so one that comes true in the last slice still counts. It runs many
    // times and must bear repeating.
    while (!done() && clock.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

void FillScene(CScene3D& scene)
{
    CMesh3D& mesh = *scene.m_groups.FindGroup("Ribs", true)->m_meshes.AddNew();
    mesh.m_color = 0x0000FF;
    mesh.m_facets.AddNew()->SetCorners({0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0});
    mesh.m_facets.AddNew()->SetCorners({0, 0, 0}, {1000, 1000, 0}, {0, 1000, 0});
    scene.UpdateBounds();
}

QImage Frame(CWnd& wnd)
{
    // The cast is unchecked, so this is for a window whose device was created; grabbing renders
    // the frame anew.
    return static_cast<QOpenGLWidget*>(wnd.GetWidget())->grabFramebuffer();
}

}  // namespace

TEST_F(Wnd3DView, DragsTurnTheModelUnlessLockedAndTheWheelDollies)
{
    CScene3D scene;
    FillScene(scene);
    CWnd3DView view(scene, false);
    CString found;
    ASSERT_EQ(view.CreateDevice(nullptr, 1010, CRect{0, 0, 240, 180}, found), 0) << found;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.GetWidget()));
    view.SetupScene();
    view.ShowPresetView(CPreviewCamera::kTop, 0);
    ASSERT_TRUE(WaitUntil([&] { return view.View().IsReady(); }));
    const QImage top = Frame(view);
    EXPECT_EQ(top.pixelColor(120, 90).red() > 200, true);

    const std::array<float, 16> before = view.View().m_camera.m_arcball.Rotation().Flat();
    QWidget* widget = view.GetWidget();
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    // The drag goes in ten steps, and the last, x = 160, gives y = 60 + 100 / 3 = 93, the point of
    // the release.
    for (int x = 70; x <= 160; x += 10)
        QTest::mouseMove(widget, QPoint(x, 60 + (x - 60) / 3));
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(160, 93));
    EXPECT_NE(view.View().m_camera.m_arcball.Rotation().Flat(), before);
    EXPECT_EQ(view.View().m_camera.m_arcball.IsPlaneView(), 0);
    ASSERT_TRUE(WaitUntil([&] { return Frame(view) != top; })) << "the turned model is drawn";

    view.ShowPresetView(CPreviewCamera::kTop, 1);
    const std::array<float, 16> locked = view.View().m_camera.m_arcball.Rotation().Flat();
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    QTest::mouseMove(widget, QPoint(150, 120));
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(150, 120));
    // The rotation must be equal bit for bit, as a locked drag may not touch it at all.
    EXPECT_EQ(view.View().m_camera.m_arcball.Rotation().Flat(), locked);
    EXPECT_EQ(view.View().m_camera.m_arcball.IsPlaneView(), 1);

    const float z = view.View().m_camera.m_arcball.Translation().m[3][2];
    const QPoint centre(120, 90);
    // An angle delta of 120 is one notch of an ordinary wheel. It moves the camera's z translation
    // by 60, and does so although the rotation is still locked from the step above.
    QWheelEvent wheel(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
    EXPECT_FLOAT_EQ(view.View().m_camera.m_arcball.Translation().m[3][2], z + 60);
}

TEST_F(Wnd3DView, WithThreeDDisabledNothingIsMadeOrChanged)
{
    CScene3D scene;
    FillScene(scene);
    CWnd3DView view(scene, true);
    CString found;
    // CreateDevice returns 1 here, against 0 when a device is made.
    EXPECT_EQ(view.CreateDevice(nullptr, 1010, CRect{0, 0, 240, 180}, found), 1);
    EXPECT_EQ(view.GetWidget(), nullptr);
    view.ShowPresetView(CPreviewCamera::kTop, 1);
    view.Redraw();
    // The lock asked for with the preset view is not recorded either.
    EXPECT_EQ(view.GetLockRotation(), 0);
}
