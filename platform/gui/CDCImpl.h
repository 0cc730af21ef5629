#pragma once

// The inside of CDC, shared by its source files only.

#include "platform/gui/CDC.h"

#include <QFont>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <optional>
#include <vector>

// A clip region in device space; none means the whole surface.
struct DeviceClip
{
    std::optional<QPainterPath> path;
    bool isRect = false;
    QRect rect;

    bool operator==(const DeviceClip& other) const;
};

// One point of a recorded path, in device space, with its PathPointType.
struct PathPoint
{
    QPointF point;
    uint8_t type;
};

struct CDC::Impl
{
    struct State
    {
        CPen pen;
        CBrush brush{RgbColor(255, 255, 255)};
        CFont font;
        COLORREF textColor = 0;
        COLORREF bkColor = RgbColor(255, 255, 255);
        int32_t bkMode = OPAQUE;
        int32_t rop = R2_COPYPEN;
        uint32_t textAlign = TA_LEFT | TA_TOP;
        int32_t charExtra = 0;
        int32_t graphicsMode = GM_COMPATIBLE;
        int32_t stretchMode = BLACKONWHITE;
        QTransform world;
        DeviceClip clip;
        CPoint position;
    };

    // What the painter was last set up for.
    enum class Use { None, Lines, Shapes, Text, Copy };

    // --- Device (filled by the subclasses) -------------------------------

    // The painter begins on the device; an image device also allows pixel
    // reads and raster operations.
    bool Attach(QPaintDevice* target, QImage* raster);
    void Detach();
    bool IsActive() const { return painter.isActive(); }

    QPainter painter;
    QPaintDevice* device = nullptr;
    QImage* image = nullptr;
    bool printing = false;
    double leastPenWidth = 0.0;  // dots; 0: hairlines stay one device pixel
    int bitsPerPixel = 32;
    int dotsPerInchX = 96;
    int dotsPerInchY = 96;
    QSize physicalSize;      // whole page, pixels; the surface when empty
    QPoint physicalOffset;

    // --- State -----------------------------------------------------------

    State s;
    std::vector<State> saved;
    bool pathOpen = false;
    bool pathClosed = false;
    std::vector<PathPoint> path;
    // Lines drawn in one go, between whole device pixels; on a printing
    // surface some of them are cubic curves from p1 to p2, whose control
    // points are kept aside by the line's index, ascending.
    std::vector<QLine> queuedLines;
    struct QueuedCurve
    {
        size_t line;
        QPointF first;
        QPointF second;
    };
    std::vector<QueuedCurve> queuedCurves;

    // Sets the painter up for a use; every state change calls Invalidate.
    void Prepare(Use use);
    void Invalidate() { prepared = Use::None; }
    void FlushLines();
    // Cosmetic lines on a bitmap without a turning transform or a path clip
    // are set pixel by pixel, leaving out each line's own end.
    bool CanDrawPixelLines() const;
    void DrawPixelLines(const std::vector<QLine>& lines);
    int linePhase = 0;       // of the pen's dash pattern, running across lines

    // Pen, brush and font as the painter takes them.
    QPen MakePen() const;
    QPen MakeSolidPen(COLORREF color) const;
    QBrush MakeBrush(const CBrush& brush) const;
    // Kept until the font, the character extra or the device changes.
    const QFont& MakeFont() const;
    void ForgetFont() { madeFont.reset(); }
    QRect DeviceRect() const;
    bool CanUseRasterOps() const { return image != nullptr; }
    QPainter::CompositionMode Composition() const;
    // A rop that draws nothing.
    bool DrawsNothing() const { return s.rop == R2_NOP; }

    // A closed figure (logical): filled with the brush and outlined with the
    // pen, or added to the path being recorded.
    bool DrawClosedShape(const QPainterPath& figure);

    // Path recording.
    void PathMoveTo(QPointF logical);
    // A figure is started at from when none is open.
    void PathLineTo(QPointF from, QPointF to);
    // Cubic curves of three points each, likewise.
    void PathCurvesTo(QPointF from, const CPoint* points, int count);
    // Closed figures get PT_CLOSEFIGURE on their last point.
    void PathAddFigure(const QPainterPath& logical, bool closed);
    QPainterPath PathAsPainterPath() const;
    void ClearPath();
    // The pen's width on the device, for strokes drawn in device space.
    QPen DevicePen() const;

private:
    // Each change of the painter's clip, transform or brush becomes output
    // on a vector device, so only what differs from the painter's is set.
    void ApplyClip();
    void ApplyBrush(const QBrush& brush);
    Use prepared = Use::None;
    std::optional<DeviceClip> appliedClip;
    mutable std::optional<QFont> madeFont;
};

QColor ToQColor(COLORREF color);
// Pixels on and off of a cosmetic pen style; empty for a solid one.
QList<qreal> DashPattern(int32_t style);
COLORREF FromQRgb(QRgb rgb);
