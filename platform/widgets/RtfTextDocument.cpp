/*
 * Translates between the paragraphs and runs of an RtfDocument and the blocks and fragments of a
 * QTextDocument. Filling multiplies the point sizes by the scale and reading back divides by it,
 * so both directions need the same scale for sizes to survive. ScaleTextDocument changes the sizes
 * of a filled document in place, after which reading needs the scale times that factor. Alignment,
 * face, size, weight, italics, underline and colour are what crosses over.
 */
#include "platform/widgets/RtfTextDocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>
#include <vector>

namespace {

Qt::Alignment QtAlignment(RtfAlign align)
{
    switch (align) {
    case RtfAlign::Centre: return Qt::AlignHCenter;
    case RtfAlign::Right: return Qt::AlignRight;
    case RtfAlign::Justify: return Qt::AlignJustify;
    default: return Qt::AlignLeft;
    }
}

// Tests single bits because Qt::Alignment is a set of flags; a value with none of the three reads
// as left.
RtfAlign AlignOf(Qt::Alignment align)
{
    if (align & Qt::AlignHCenter)
        return RtfAlign::Centre;
    if (align & Qt::AlignRight)
        return RtfAlign::Right;
    if (align & Qt::AlignJustify)
        return RtfAlign::Justify;
    return RtfAlign::Left;
}

// Sizes come in half points: 21 at a scale of 1.5 gives 10.5 * 1.5 = 15.75 points. A missing face
// or colour is left unset rather than given a default, so FormatOf can tell that it was absent.
QTextCharFormat QtFormat(const RtfCharFormat& f, double scale)
{
    QTextCharFormat format;
    if (!f.face.empty())
        format.setFontFamilies({QString::fromStdString(f.face)});
    format.setFontPointSize(f.halfPoints / 2.0 * scale);
    format.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(f.italic);
    format.setFontUnderline(f.underline);
    // Red is the low byte: 0xFF8000 means red 0, green 128, blue 255. FormatOf packs it in the
    // same order.
    if (f.hasColor)
        format.setForeground(QColor(int(f.color & 0xFF), int(f.color >> 8 & 0xFF), int(f.color >> 16 & 0xFF)));
    return format;
}

RtfCharFormat FormatOf(const QTextCharFormat& format, double scale)
{
    RtfCharFormat f;
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        f.face = families.front().toStdString();
    // Undoes the scale and rounds to whole half points: 15.75 / 1.5 * 2 is 21 again. The result is
    // at least 1, and a format without a point size keeps the default of RtfCharFormat.
    if (format.fontPointSize() > 0)
        f.halfPoints = std::max(1, int(std::lround(format.fontPointSize() / scale * 2)));
    f.bold = format.fontWeight() >= QFont::DemiBold;
    f.italic = format.fontItalic();
    f.underline = format.fontUnderline();
    if (format.foreground().style() != Qt::NoBrush) {
        const QColor c = format.foreground().color();
        f.hasColor = true;
        f.color = uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16;
    }
    return f;
}

// Line breaks inside a paragraph are U+2028 in a Qt document.
QString QtText(const std::string& text)
{
    return QString::fromStdString(text).replace(QChar('\n'), QChar::LineSeparator);
}

std::string TextOf(QString text)
{
    return text.replace(QChar::LineSeparator, QChar('\n')).toStdString();
}

}  // namespace

void FillTextDocument(QTextDocument& target, const RtfDocument& source, double scale)
{
    // A cleared document still has one empty block. The first paragraph formats that block instead
    // of inserting one, or the text would start with an extra empty paragraph.
    target.clear();
    QTextCursor cursor(&target);
    bool first = true;
    for (const RtfParagraph& paragraph : source.paragraphs) {
        QTextBlockFormat block;
        block.setAlignment(QtAlignment(paragraph.align));
        if (first)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        first = false;
        for (const RtfRun& run : paragraph.runs)
            cursor.insertText(QtText(run.text), QtFormat(run.format, scale));
    }
}

RtfDocument TextDocumentToRtf(const QTextDocument& source, double scale)
{
    RtfDocument document;
    document.paragraphs.clear();
    for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
        RtfParagraph& paragraph = document.paragraphs.emplace_back();
        paragraph.align = AlignOf(block.blockFormat().alignment());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.text().isEmpty())
                continue;
            const RtfCharFormat format = FormatOf(fragment.charFormat(), scale);
            const std::string text = TextOf(fragment.text());
            // Qt may split text over properties that FormatOf does not carry; neighbours that come
            // out equal are joined into one run.
            if (!paragraph.runs.empty() && paragraph.runs.back().format == format)
                paragraph.runs.back().text += text;
            else
                paragraph.runs.push_back({format, text});
        }
    }
    // The result has at least one paragraph, even if no block was read.
    if (document.paragraphs.empty())
        document.paragraphs.emplace_back();
    return document;
}

// Works in two passes: setting a format can split or merge fragments, which would upset the
// iteration. The noted positions stay valid in the second pass, since formatting changes no
// characters. Fragments without a point size of their own are passed over.
void ScaleTextDocument(QTextDocument& document, double factor)
{
    struct Piece {
        int from, to;
        QTextCharFormat format;
    };
    std::vector<Piece> pieces;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (format.fontPointSize() > 0) {
                format.setFontPointSize(format.fontPointSize() * factor);
                pieces.push_back({fragment.position(), fragment.position() + fragment.length(), format});
            }
        }
    QTextCursor cursor(&document);
    for (const Piece& piece : pieces) {
        cursor.setPosition(piece.from);
        cursor.setPosition(piece.to, QTextCursor::KeepAnchor);
        // Replaces the whole format, which is why each piece holds a full copy of the fragment's
        // own format with just the size changed.
        cursor.setCharFormat(piece.format);
    }
}
