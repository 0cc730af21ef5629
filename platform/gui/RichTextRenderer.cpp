/*
 * Lays HTML out in a Qt text document as wide as the page and paints it, scaled, into an image
 * that is returned as a CBitmap. Layout works in units of 1/96 inch, and the painter's scale alone
 * maps these to pixels, so the pixel size does not change where lines break.
 */
#include "platform/gui/RichTextRenderer.h"

#include "platform/gui/GuiApplication.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <cmath>
#include <vector>

namespace {

// Qt lays text out at 96 units per inch.
constexpr double kLayoutUnitsPerMm = 96.0 / 25.4;
// Pages of a few microns or of kilometres lay out nothing readable.
constexpr double kSmallestPageMm = 0.01;
constexpr double kLargestPageMm = 1e6;

// The finiteness test refuses infinities and NaN before they reach the layout.
bool IsPageSize(double mm)
{
    return std::isfinite(mm) && mm >= kSmallestPageMm && mm <= kLargestPageMm;
}

}  // namespace

CBitmap RenderRichText(const std::string& html, double pageWidthMm, double pageHeightMm, int width, int height)
{
    if (width <= 0 || height <= 0 || width > kLargestRichTextPixels || height > kLargestRichTextPixels ||
        !IsPageSize(pageWidthMm) || !IsPageSize(pageHeightMm))
        return CBitmap();
    // Qt needs its application object before fonts and text documents are used.
    EnsureGuiApplication();
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setHtml(QString::fromUtf8(html.data(), qsizetype(html.size())));
    document.setTextWidth(pageWidthMm * kLayoutUnitsPerMm);

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // A page 25.4 mm wide is 96 units; on 960 pixels the horizontal scale is 10. The two
        // directions are scaled separately.
        painter.scale(width / (pageWidthMm * kLayoutUnitsPerMm), height / (pageHeightMm * kLayoutUnitsPerMm));
        const QRectF page(0, 0, pageWidthMm * kLayoutUnitsPerMm, pageHeightMm * kLayoutUnitsPerMm);
        // Text running past the foot of the page is cut off.
        painter.setClipRect(page);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = page;
        document.documentLayout()->draw(&painter, context);
    }
    // Painting was done with colours premultiplied by alpha; this undoes it. The block above has
    // ended the painter by now.
    const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(straight.constScanLine(y));
        std::copy(row, row + width, pixels.begin() + ptrdiff_t(y) * width);
    }
    return CBitmap::FromArgb(width, height, pixels.data());
}
