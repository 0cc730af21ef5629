#include "platform/widgets/RichTextCtrl.h"

#include "platform/Reporter.h"
#include "platform/SafeFileWriter.h"
#include "platform/widgets/ColorDialog.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/RtfTextDocument.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDialog>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <cmath>
#include <fstream>
#include <iterator>

namespace {

constexpr const char* kRtfFilter = "Rich text (*.rtf)|*.rtf|All files (*.*)|*.*||";
// Files larger than this are no rich text the editor is meant for.
constexpr std::streamoff kLargestFile = 64 << 20;

QTextEdit* Edit(const CWnd& wnd) { return qobject_cast<QTextEdit*>(wnd.GetWidget()); }

void MoveCaret(QTextEdit& edit, QTextCursor::MoveOperation move)
{
    QTextCursor cursor = edit.textCursor();
    cursor.movePosition(move);
    edit.setTextCursor(cursor);
}

void MergeFormat(QTextEdit& edit, const QTextCharFormat& format)
{
    QTextCursor cursor = edit.textCursor();
    cursor.mergeCharFormat(format);
    edit.mergeCurrentCharFormat(format);
}

void Align(QTextEdit& edit, Qt::Alignment alignment) { edit.setAlignment(alignment); }

bool AlignedAs(const QTextEdit& edit, Qt::Alignment alignment)
{
    return (edit.alignment() & Qt::AlignHorizontal_Mask) == alignment;
}

void LineEdit(QTextEdit& edit, UINT command)
{
    QTextCursor cursor = edit.textCursor();
    cursor.beginEditBlock();
    switch (command) {
    case kRtcInsertLineAfter:
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertBlock();
        break;
    case kRtcInsertLineBefore:
        cursor.movePosition(QTextCursor::StartOfBlock);
        cursor.insertBlock();
        cursor.movePosition(QTextCursor::PreviousBlock);
        break;
    case kRtcDeleteLine:
        cursor.movePosition(QTextCursor::StartOfBlock);
        if (!cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor))
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        break;
    case kRtcSplitLine:
        cursor.insertBlock();
        break;
    case kRtcJoinLine:
        cursor.movePosition(QTextCursor::EndOfBlock);
        if (!cursor.atEnd())
            cursor.deleteChar();
        break;
    default:
        break;
    }
    cursor.endEditBlock();
    edit.setTextCursor(cursor);
}

}  // namespace

bool CRichTextCtrl::Create(CWnd* parent, UINT id, const CRect& rect)
{
    auto* edit = new QTextEdit(parent ? parent->GetWidget() : nullptr);
    edit->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    Attach(edit, true);
    SetDlgCtrlID(id);
    edit->show();
    return true;
}

void CRichTextCtrl::Attach(QWidget* widget, bool owns)
{
    CWnd::Attach(widget, owns);
    QTextEdit* edit = Edit(*this);
    if (!edit)
        return;
    edit->setAcceptRichText(false);
    const auto tell = [this] {
        if (m_caretListener)
            m_caretListener();
    };
    QObject::connect(edit, &QTextEdit::cursorPositionChanged, edit, tell);
    QObject::connect(edit, &QTextEdit::currentCharFormatChanged, edit, tell);
}

bool CRichTextCtrl::IsCommandEnabled(UINT command) const
{
    const QTextEdit* edit = Edit(*this);
    if (!edit)
        return false;
    switch (command) {
    case kRtcUndo: return edit->document()->isUndoAvailable();
    case kRtcRedo: return edit->document()->isRedoAvailable();
    case kRtcCut: case kRtcCopy: return edit->textCursor().hasSelection();
    case kRtcPaste: case kRtcPasteSpecial: return edit->canPaste();
    case kRtcBeginLine: case kRtcEndLine: case kRtcBeginFile: case kRtcEndFile: case kRtcInsertLineAfter:
    case kRtcInsertLineBefore: case kRtcDeleteLine: case kRtcSplitLine: case kRtcJoinLine: case kRtcNextWord:
    case kRtcPreviousWord: case kRtcSelectAll: case kRtcNewDocument: case kRtcOpen: case kRtcSaveAs:
    case kRtcNormal: case kRtcBold: case kRtcUnderline: case kRtcItalic: case kRtcColor: case kRtcFonts:
    case kRtcAlignLeft: case kRtcCentre: case kRtcAlignRight: case kRtcJustify: case kRtcParagraphMarker:
        return true;
    default:
        return false;
    }
}

bool CRichTextCtrl::IsCommandChecked(UINT command) const
{
    const QTextEdit* edit = Edit(*this);
    if (!edit)
        return false;
    const QTextCharFormat format = edit->currentCharFormat();
    switch (command) {
    case kRtcBold: return format.fontWeight() >= QFont::DemiBold;
    case kRtcItalic: return format.fontItalic();
    case kRtcUnderline: return format.fontUnderline();
    case kRtcAlignLeft: return AlignedAs(*edit, Qt::AlignLeft) || AlignedAs(*edit, Qt::AlignLeading);
    case kRtcCentre: return AlignedAs(*edit, Qt::AlignHCenter);
    case kRtcAlignRight: return AlignedAs(*edit, Qt::AlignRight) || AlignedAs(*edit, Qt::AlignTrailing);
    case kRtcJustify: return AlignedAs(*edit, Qt::AlignJustify);
    case kRtcParagraphMarker:
        return edit->document()->defaultTextOption().flags().testFlag(QTextOption::ShowLineAndParagraphSeparators);
    default: return false;
    }
}

int CRichTextCtrl::RunCommand(UINT command)
{
    QTextEdit* edit = Edit(*this);
    if (!edit || !IsCommandEnabled(command))
        return 0;
    const QTextCharFormat current = edit->currentCharFormat();
    QTextCharFormat change;
    switch (command) {
    case kRtcBeginLine: MoveCaret(*edit, QTextCursor::StartOfLine); break;
    case kRtcEndLine: MoveCaret(*edit, QTextCursor::EndOfLine); break;
    case kRtcBeginFile: MoveCaret(*edit, QTextCursor::Start); break;
    case kRtcEndFile: MoveCaret(*edit, QTextCursor::End); break;
    case kRtcNextWord: MoveCaret(*edit, QTextCursor::NextWord); break;
    case kRtcPreviousWord: MoveCaret(*edit, QTextCursor::PreviousWord); break;
    case kRtcInsertLineAfter: case kRtcInsertLineBefore: case kRtcDeleteLine: case kRtcSplitLine:
    case kRtcJoinLine: LineEdit(*edit, command); break;
    case kRtcSelectAll: edit->selectAll(); break;
    case kRtcNewDocument:
        edit->clear();
        edit->setCurrentCharFormat(QTextCharFormat{});
        m_droppedObjects = false;
        break;
    case kRtcOpen: return ChooseAndOpen() ? 1 : 0;
    case kRtcSaveAs: return ChooseAndSave() ? 1 : 0;
    case kRtcCut: edit->cut(); break;
    case kRtcCopy: edit->copy(); break;
    case kRtcPaste: edit->paste(); break;
    case kRtcPasteSpecial:
        if (const QMimeData* data = QApplication::clipboard()->mimeData())
            edit->insertPlainText(data->text());
        break;
    case kRtcUndo: edit->undo(); break;
    case kRtcRedo: edit->redo(); break;
    case kRtcNormal: {
        QTextCharFormat plain;
        plain.setFontPointSize(current.fontPointSize() > 0 ? current.fontPointSize() : 12.0 * m_zoom / 100);
        QTextCursor cursor = edit->textCursor();
        cursor.setCharFormat(plain);
        edit->setCurrentCharFormat(plain);
        break;
    }
    case kRtcBold:
        change.setFontWeight(IsCommandChecked(kRtcBold) ? QFont::Normal : QFont::Bold);
        MergeFormat(*edit, change);
        break;
    case kRtcItalic:
        change.setFontItalic(!current.fontItalic());
        MergeFormat(*edit, change);
        break;
    case kRtcUnderline:
        change.setFontUnderline(!current.fontUnderline());
        MergeFormat(*edit, change);
        break;
    case kRtcColor: {
        const QColor was = current.foreground().color();
        CColorDialog dialog(RgbColor(uint8_t(was.red()), uint8_t(was.green()), uint8_t(was.blue())), this);
        if (dialog.DoModal() != IDOK)
            return 0;
        const COLORREF c = dialog.GetColor();
        change.setForeground(QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
        MergeFormat(*edit, change);
        break;
    }
    case kRtcFonts: {
        bool ok = false;
        QFont font = current.font();
        if (current.fontPointSize() > 0)
            font.setPointSizeF(current.fontPointSize() * 100 / m_zoom);
        font = QFontDialog::getFont(&ok, font, edit);
        if (!ok)
            return 0;
        change.setFontFamilies({font.family()});
        change.setFontPointSize(font.pointSizeF() * m_zoom / 100);
        change.setFontWeight(font.bold() ? QFont::Bold : QFont::Normal);
        change.setFontItalic(font.italic());
        change.setFontUnderline(font.underline());
        MergeFormat(*edit, change);
        break;
    }
    case kRtcAlignLeft: Align(*edit, Qt::AlignLeft); break;
    case kRtcCentre: Align(*edit, Qt::AlignHCenter); break;
    case kRtcAlignRight: Align(*edit, Qt::AlignRight); break;
    case kRtcJustify: Align(*edit, Qt::AlignJustify); break;
    case kRtcParagraphMarker: {
        QTextOption option = edit->document()->defaultTextOption();
        const bool shown = option.flags().testFlag(QTextOption::ShowLineAndParagraphSeparators);
        option.setFlags(shown ? QTextOption::Flags{} : QTextOption::ShowTabsAndSpaces |
                                                           QTextOption::ShowLineAndParagraphSeparators);
        edit->document()->setDefaultTextOption(option);
        break;
    }
    default:
        return 0;
    }
    return 1;
}

std::string CRichTextCtrl::GetContents() const
{
    const QTextEdit* edit = Edit(*this);
    if (!edit || edit->document()->isEmpty())
        return {};
    return WriteRtf(TextDocumentToRtf(*edit->document(), m_zoom / 100.0));
}

RtfFault CRichTextCtrl::LoadContents(std::string_view rtf)
{
    QTextEdit* edit = Edit(*this);
    RtfDocument document;
    const RtfFault fault = ReadRtf(rtf, document);
    if (!edit || fault != RtfFault::None)
        return fault;
    FillTextDocument(*edit->document(), document, m_zoom / 100.0);
    edit->document()->clearUndoRedoStacks();
    edit->document()->setModified(false);
    edit->moveCursor(QTextCursor::Start);
    m_droppedObjects = document.droppedObjects;
    return RtfFault::None;
}

bool CRichTextCtrl::OpenFile(const char* path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() > kLargestFile) {
        AfxMessageBox(CString("The file ") + path + " cannot be read as rich text.", MessageKind::Error);
        return false;
    }
    const std::streamoff size = in.tellg();
    std::string bytes(size_t(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size)) {
        AfxMessageBox(CString("The file ") + path + " cannot be read.", MessageKind::Error);
        return false;
    }
    if (const RtfFault fault = LoadContents(bytes); fault != RtfFault::None) {
        AfxMessageBox(CString(path) + ": " + RtfFaultText(fault), MessageKind::Error);
        return false;
    }
    m_lastFile = path;
    return true;
}

bool CRichTextCtrl::SaveFile(const char* path)
{
    try {
        const std::string rtf = GetContents();
        CSafeFileWriter file(path);
        file.Write(rtf.data(), unsigned(rtf.size()));
        file.Commit();
    } catch (const CFileException&) {
        AfxMessageBox(CString("The file ") + path + " cannot be written.", MessageKind::Error);
        return false;
    }
    m_lastFile = path;
    return true;
}

bool CRichTextCtrl::ChooseAndOpen()
{
    CFileDialog dialog(true, "rtf", nullptr, kRtfFilter, this);
    dialog.SetInitialFolder(m_openFolder);
    return dialog.DoModal() == IDOK && OpenFile(dialog.GetPathName());
}

bool CRichTextCtrl::ChooseAndSave()
{
    CFileDialog dialog(false, "rtf", nullptr, kRtfFilter, this);
    return dialog.DoModal() == IDOK && SaveFile(dialog.GetPathName());
}

bool CRichTextCtrl::IsModified() const
{
    const QTextEdit* edit = Edit(*this);
    return edit && edit->document()->isModified();
}

void CRichTextCtrl::SetModified(bool modified)
{
    if (QTextEdit* edit = Edit(*this))
        edit->document()->setModified(modified);
}

// Sizes are shown at the zoom; the document's history would undo them
// unscaled, so it starts again.
void CRichTextCtrl::SetZoom(int percent)
{
    QTextEdit* edit = Edit(*this);
    if (!edit || percent <= 0 || percent == m_zoom)
        return;
    const bool modified = IsModified();
    QTextCharFormat format = edit->currentCharFormat();
    ScaleTextDocument(*edit->document(), double(percent) / m_zoom);
    if (format.fontPointSize() > 0) {
        format.setFontPointSize(format.fontPointSize() * percent / m_zoom);
        edit->setCurrentCharFormat(format);
    }
    m_zoom = percent;
    edit->document()->clearUndoRedoStacks();
    SetModified(modified);
}

int CRichTextCtrl::GetStyleCount() const { return 1; }

CString CRichTextCtrl::GetStyleName(int index) const { return index == 0 ? "Normal" : ""; }

void CRichTextCtrl::ApplyStyle(int index)
{
    if (index == 0)
        RunCommand(kRtcNormal);
}

void CRichTextCtrl::SetPointSize(int points)
{
    if (QTextEdit* edit = Edit(*this); edit && points > 0) {
        QTextCharFormat change;
        change.setFontPointSize(points * m_zoom / 100.0);
        MergeFormat(*edit, change);
    }
}

void CRichTextCtrl::SetTypeFace(const char* face)
{
    if (QTextEdit* edit = Edit(*this); edit && face && *face) {
        QTextCharFormat change;
        change.setFontFamilies({QString::fromUtf8(face)});
        MergeFormat(*edit, change);
    }
}

CString CRichTextCtrl::GetCaretFace() const
{
    const QTextEdit* edit = Edit(*this);
    if (!edit)
        return "";
    const QStringList families = edit->currentCharFormat().fontFamilies().toStringList();
    return families.isEmpty() ? CString(edit->font().family().toUtf8().constData())
                              : CString(families.front().toUtf8().constData());
}

int CRichTextCtrl::GetCaretPointSize() const
{
    const QTextEdit* edit = Edit(*this);
    if (!edit)
        return 0;
    const double points = edit->currentCharFormat().fontPointSize();
    return int(std::lround((points > 0 ? points : 12.0 * m_zoom / 100) * 100 / m_zoom));
}

int CRichTextCtrl::GetCaretStyle() const { return 0; }
