#pragma once

// Cosmetic lines drawn straight into an image's pixels, for the surface's
// bitmaps. Each line covers its start pixel and leaves out its end pixel in
// the order it is drawn, so joined lines meet exactly and a line drawn twice
// in an inverting operation leaves nothing.

#include <QImage>
#include <QLineF>
#include <QRect>

#include <cstdint>
#include <vector>

class CPixelLines
{
public:
    enum class Op { Copy, Xor, NotXor, Not, And, Or };

    // pattern: pixels on and off in turn (empty: solid); gapColor, when
    // drawOpaqueGaps, paints the off pixels.
    CPixelLines(QImage& image, QRect clip, QRgb color, Op op, std::vector<int> pattern, bool drawOpaqueGaps,
                QRgb gapColor);

    // Device coordinates; the pattern runs on from one line to the next.
    void Draw(QPoint from, QPoint to);
    void RestartPattern() { m_phase = 0; }
    int Phase() const { return m_phase; }
    void SetPhase(int phase) { m_phase = phase; }

    // The images whose pixels this can write.
    static bool CanDrawOn(const QImage& image);

private:
    bool PenDownAt(int64_t step) const;
    void Plot(int x, int y, bool penDown);
    // The pixel after a pen pixel is drawn on it.
    QRgb Apply(QRgb pixel) const;

    QImage& m_image;
    uchar* m_bits = nullptr;
    qsizetype m_stride = 0;
    QRect m_clip;
    QRgb m_color;
    Op m_op;
    std::vector<int> m_pattern;
    int m_patternLength = 0;
    bool m_opaqueGaps;
    QRgb m_gapColor;
    int m_phase = 0;
};
