#pragma once

#include "CadShellFixture.h"
#include "app/MainFrameCommands.h"
#include "cad/ViewCad.h"
#include "cad/ui/CadCanvas.h"
#include "drawing/document/UndoManager.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/interact/ManualClock.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

// A new drawing with line A (2,2)-(4,4) and line B (5,5)-(15,5), and the
// curves `more` adds after them, shown from (-1,-1) to (16,16), on a clock
// the test moves.
class CadPaintingTest : public CadShellTest {
protected:
    CViewCadWindow* Open(const std::function<void(CTLXCurves&)>& more = {})
    {
        CViewCadWindow* window = OpenWith([&more](CTLXCurves& curves) {
            curves.AddNew()->SetLine(CPoint2D(2, 2), CPoint2D(4, 4), CTLXCurve::kLine);
            curves.AddNew()->SetLine(CPoint2D(5, 5), CPoint2D(15, 5), CTLXCurve::kLine);
            if (more)
                more(curves);
        });
        if (window)
            Settle(*window);
        return window;
    }

    // As Open, with line B selected by a click on it at (x, 5); null where
    // the click does not select it.
    CViewCadWindow* OpenWithBSelected(double x)
    {
        CViewCadWindow* window = Open();
        if (!window)
            return nullptr;
        Click(*window, Pixel(*window, x, 5));
        return Selected(*window, 1) ? window : nullptr;
    }

    // A new drawing on the test's clock with the curves `draw` adds, shown
    // from (-1,-1) to (16,16).
    CViewCadWindow* OpenWith(const std::function<void(CTLXCurves&)>& draw)
    {
        app->GetMainFrame()->GetWidget()->resize(1000, 760);
        app->GetMainFrame()->OnCmdMsg(ID_FILE_NEW_CAD);
        ProcessEvents();
        CViewCadWindow* window = ActiveWindow();
        if (!window)
            return nullptr;
        window->SetClock(clock);
        draw(*window->GetDrawing().GetCurves());
        window->GetDrawing().InvalidateSpatialIndex();
        CBoundingBox shown;
        shown.SetFromCorners(-1, -1, 16, 16);
        window->ZoomToWindow(shown);
        return window;
    }

    static QWidget& Canvas(CViewCadWindow& window) { return *window.GetCanvas()->GetWidget(); }
    static CCadCanvas& CanvasWnd(CViewCadWindow& window) { return static_cast<CCadCanvas&>(*window.GetCanvas()); }
    static int Renders(CViewCadWindow& window) { return CanvasWnd(window).Picture().RenderCount(); }

    static void Settle(CViewCadWindow& window)
    {
        Canvas(window).repaint();
        QApplication::processEvents();
    }

    static QPoint Pixel(CViewCadWindow& window, double x, double y)
    {
        const CViewTransform t = window.Transform();
        return QPoint(t.ToDeviceX(x), t.ToDeviceY(y));
    }

    // The index-th drawn entity: the first paint adds the drawing's default
    // printing layout before the test's curves.
    static CTLXCurve& Item(CViewCadWindow& window, int index)
    {
        const CTLXCurves& curves = *window.GetDrawing().GetCurves();
        for (int i = 0; i < curves.GetCount(); ++i)
            if (!curves.GetItem(i)->GetPrintArea() && index-- == 0)
                return *curves.GetItem(i);
        throw std::out_of_range("no such entity");
    }
    static bool Selected(CViewCadWindow& window, int index) { return Item(window, index).IsSelected(); }
    static CPoint2D EndOf(CViewCadWindow& window, int index, int end)
    {
        CPoint2D point;
        Item(window, index).GetEndPointRec(end, point);
        return point;
    }

    static std::string Undo(CViewCadWindow& window)
    {
        return window.GetDrawing().GetUndoManager().GetUndoDescription().str();
    }
    static std::string CommandLine(CViewCadWindow& window)
    {
        return window.Model().Transcript().GetText().str();
    }

    // A click, the clock moved on so that no two clicks make a double click.
    void Click(CViewCadWindow& window, QPoint at, Qt::KeyboardModifiers modifiers = {})
    {
        clock.milliseconds += 1000;
        QTest::mouseClick(&Canvas(window), Qt::LeftButton, modifiers, at);
    }

    // A move of the mouse with no button held, as the window system sends it.
    static void Move(QWidget& canvas, QPoint at)
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(at), QPointF(canvas.mapToGlobal(at)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&canvas, &event);
    }

    static void Drag(QWidget& canvas, QPoint at, Qt::MouseButton held)
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(at), QPointF(canvas.mapToGlobal(at)), Qt::NoButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(&canvas, &event);
    }

    // The pixels of the area, within the canvas, that pass `counted`.
    static int CountPixels(QWidget& canvas, const QRect& area,
                           const std::function<bool(const QImage&, int, int)>& counted)
    {
        const QImage image = canvas.grab().toImage();
        int count = 0;
        for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
            for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
                count += counted(image, x, y) ? 1 : 0;
        return count;
    }

    // The pixels that are not white.
    static int DarkPixels(QWidget& canvas, const QRect& area)
    {
        return CountPixels(canvas, area, [](const QImage& image, int x, int y) {
            return (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        });
    }

    // Pixels of the colour in the area.
    static int PixelsOf(QWidget& canvas, const QRect& area, const QColor& colour)
    {
        return CountPixels(canvas, area,
                           [&colour](const QImage& image, int x, int y) { return image.pixelColor(x, y) == colour; });
    }

    // Pixels of the colour at most `half` pixels across or up from the point.
    static int PixelsNear(CViewCadWindow& window, QPoint at, int half, const QColor& colour)
    {
        return PixelsOf(Canvas(window), QRect(at - QPoint(half, half), at + QPoint(half, half)), colour);
    }

    static QColor FromColorRef(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

    ManualClock clock;
};
