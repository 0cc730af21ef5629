/*
 * Runs a rich text editor on a QTextEdit: commands, files, search, printing and zoom. Commands
 * enter by id through RunCommand, which asks IsCommandEnabled and then acts on the edit or opens a
 * dialog. The document holds font sizes as shown, that is multiplied by m_zoom / 100, so code that
 * takes in or gives out a real size converts it, and m_zoom must change together with the
 * document. Files pass as RTF through LoadContents and GetContents. The search commands share
 * m_query, which the find dialog fills.
 */
#include "platform/widgets/RichTextCtrl.h"

#include "platform/Reporter.h"
#include "platform/SafeFileWriter.h"
#include "platform/widgets/ColorDialog.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/QtText.h"
#include "platform/widgets/RtfTextDocument.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDialog>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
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

// Null when no widget is attached or it is not a QTextEdit; the methods test for this before they
// use it.
QTextEdit* Edit(const CWnd& wnd) { return qobject_cast<QTextEdit*>(wnd.GetWidget()); }

// textCursor() returns a copy, so the moved cursor has to be set back. The move keeps no anchor
// and thus drops a selection.
void MoveCaret(QTextEdit& edit, QTextCursor::MoveOperation move)
{
    QTextCursor cursor = edit.textCursor();
    cursor.movePosition(move);
    edit.setTextCursor(cursor);
}

// Changes just the properties set in the format, so making a mixed selection bold keeps its sizes
// and colours. The edit's current format is merged as well, for text typed next at a bare caret.
void MergeFormat(QTextEdit& edit, const QTextCharFormat& format)
{
    QTextCursor cursor = edit.textCursor();
    cursor.mergeCharFormat(format);
    edit.mergeCurrentCharFormat(format);
}

void Align(QTextEdit& edit, Qt::Alignment alignment) { edit.setAlignment(alignment); }

bool AlignedAs(const QTextEdit& edit, Qt::Alignment alignment)
{
    // The edit's alignment may carry vertical bits too, which would spoil the comparison.
    return (edit.alignment() & Qt::AlignHorizontal_Mask) == alignment;
}

// A line here is a whole paragraph (a block), while the begin and end line commands stop at the
// ends of a wrapped line. The edit block makes each command one undo step.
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
        // The new break pushes the old text down and the cursor with it; this step returns to the
        // empty line above.
        cursor.movePosition(QTextCursor::PreviousBlock);
        break;
    case kRtcDeleteLine:
        cursor.movePosition(QTextCursor::StartOfBlock);
        // Selecting up to the next block takes the line's break along. The last line has no next
        // block, so its text alone is selected.
        if (!cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor))
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        break;
    case kRtcSplitLine:
        cursor.insertBlock();
        break;
    case kRtcJoinLine:
        cursor.movePosition(QTextCursor::EndOfBlock);
        // Deleting at the end of a block removes the break and pulls the next line up. At the end
        // of the document there is nothing to join.
        if (!cursor.atEnd())
            cursor.deleteChar();
        break;
    default:
        break;
    }
    cursor.endEditBlock();
    edit.setTextCursor(cursor);
}

QTextDocument::FindFlags FindFlags(const RichTextQuery& query)
{
    QTextDocument::FindFlags flags;
    flags.setFlag(QTextDocument::FindCaseSensitively, query.matchCase);
    flags.setFlag(QTextDocument::FindWholeWords, query.wholeWord);
    flags.setFlag(QTextDocument::FindBackward, query.backward);
    return flags;
}

bool IsMatch(const QTextCursor& selection, const RichTextQuery& query)
{
    const Qt::CaseSensitivity sense = query.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // The text is compared again because the user may have changed the selection since the last
    // search.
    return selection.hasSelection() && selection.selectedText().compare(ToQString(query.text), sense) == 0;
}

}  // namespace

CRichTextCtrl::CRichTextCtrl() = default;

CRichTextCtrl::~CRichTextCtrl() = default;

bool CRichTextCtrl::Create(CWnd* parent, UINT id, const CRect& rect)
{
    auto* edit = new QTextEdit(parent ? parent->GetWidget() : nullptr);
    edit->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    Attach(edit, true);
    SetDlgCtrlID(id);
    edit->show();
    return true;
}

// The signals are connected here and not in Create, so that an edit attached from elsewhere
// reports its caret too.
void CRichTextCtrl::Attach(QWidget* widget, bool owns)
{
    CWnd::Attach(widget, owns);
    QTextEdit* edit = Edit(*this);
    if (!edit)
        return;
    // Formatting from the clipboard or a drop is refused; such text comes in plain.
    edit->setAcceptRichText(false);
    // The listener is looked up at each signal, so it can be set or replaced after attaching.
    const auto tell = [this] {
        if (m_caretListener)
            m_caretListener();
    };
    QObject::connect(edit, &QTextEdit::cursorPositionChanged, edit, tell);
    // Switching bold at a bare caret changes the format without moving the caret, so the position
    // signal alone would miss it.
    QObject::connect(edit, &QTextEdit::currentCharFormatChanged, edit, tell);
}

// RunCommand relies on this too: an id not listed here does not run, so a new command needs a case
// in both switches.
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
    case kRtcSearchForward: case kRtcSearchBackward: return !m_query.text.IsEmpty();
    case kRtcBeginLine: case kRtcEndLine: case kRtcBeginFile: case kRtcEndFile: case kRtcInsertLineAfter:
    case kRtcInsertLineBefore: case kRtcDeleteLine: case kRtcSplitLine: case kRtcJoinLine: case kRtcNextWord:
    case kRtcPreviousWord: case kRtcSelectAll: case kRtcNewDocument: case kRtcOpen: case kRtcSaveAs:
    case kRtcSearch: case kRtcReplace: case kRtcPrint: case kRtcPageSetup: case kRtcPrintPreview:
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
    // Demi-bold counts as bold, and RunCommand uses the same test, so the command turns such text
    // to normal weight.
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

// Returns 0 for a disabled or unknown command and for a cancelled dialog of those that report it.
// The find and replace dialogs give 1 however they end.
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
        // QTextEdit::clear leaves the current format alone when the caret is already at the start,
        // so bold would otherwise carry over into the new document.
        edit->setCurrentCharFormat(QTextCharFormat{});
        m_droppedObjects = false;
        break;
    case kRtcOpen: return ChooseAndOpen() ? 1 : 0;
    case kRtcSaveAs: return ChooseAndSave() ? 1 : 0;
    case kRtcSearch: Search(false); break;
    case kRtcReplace: Search(true); break;
    case kRtcSearchForward: return SearchAgain(false);
    case kRtcSearchBackward: return SearchAgain(true);
    case kRtcPrint: return Print();
    case kRtcPageSetup: return PageSetup();
    case kRtcPrintPreview: return PrintPreview();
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
        // The size survives while all other character formatting goes. Without a size of its own
        // the text gets 12 points at the zoom: 18 at 150 percent.
        plain.setFontPointSize(current.fontPointSize() > 0 ? current.fontPointSize() : 12.0 * m_zoom / 100);
        QTextCursor cursor = edit->textCursor();
        // Sets the format instead of merging it, which is what removes properties such as colour.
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
        // The dialog works in real sizes: at 200 percent, text shown at 24 points is offered as
        // 12, and a choice of 14 is stored as 28.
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
        // Tabs and spaces are switched along with the paragraph marks, and switching off clears
        // every flag of the option.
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

// An empty document gives an empty string, not an RTF frame without text.
std::string CRichTextCtrl::GetContents() const
{
    const QTextEdit* edit = Edit(*this);
    if (!edit || edit->document()->isEmpty())
        return {};
    return WriteRtf(TextDocumentToRtf(*edit->document(), m_zoom / 100.0));
}

// The text is parsed in full before the edit is touched, so a faulty file leaves the present
// document as it was.
RtfFault CRichTextCtrl::LoadContents(std::string_view rtf)
{
    QTextEdit* edit = Edit(*this);
    RtfDocument document;
    const RtfFault fault = ReadRtf(rtf, document);
    if (!edit || fault != RtfFault::None)
        return fault;
    FillTextDocument(*edit->document(), document, m_zoom / 100.0);
    // Undo must not lead back into the document that was replaced, and filling the new one must
    // not count as a change by the user.
    edit->document()->clearUndoRedoStacks();
    edit->document()->setModified(false);
    edit->moveCursor(QTextCursor::Start);
    m_droppedObjects = document.droppedObjects;
    return RtfFault::None;
}

bool CRichTextCtrl::OpenFile(const char* path)
{
    // Opened at its end, so that tellg gives the size before anything is read. A file of exactly
    // kLargestFile, 67,108,864 bytes, is still accepted.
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
    // Set after the load has succeeded, so a failed open keeps the name of the file before.
    // SaveFile does the same.
    m_lastFile = path;
    return true;
}

bool CRichTextCtrl::SaveFile(const char* path)
{
    // A CFileException from any of these steps skips the ones after it, so Commit is not reached
    // when the write has failed.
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

// A selection in the text becomes the text to find, while the other options stay as last used. The
// query and replacement are taken back however the dialog ended, and so serve the search again
// commands.
void CRichTextCtrl::Search(bool replace)
{
    CRichTextFindDialog dialog(*this, replace);
    RichTextQuery start = m_query;
    if (const QTextEdit* edit = Edit(*this); edit && edit->textCursor().hasSelection())
        start.text = ToCString(edit->textCursor().selectedText());
    dialog.DoModal(start, m_replacement);
    m_query = dialog.GetQuery();
    m_replacement = dialog.GetReplacement();
}

int CRichTextCtrl::SearchAgain(bool backward)
{
    // The direction is set in a copy and the remembered query keeps its own.
    RichTextQuery query = m_query;
    query.backward = backward;
    if (FindText(query))
        return 1;
    AfxMessageBox("\"" + query.text + "\" was not found.", MessageKind::Info);
    return 0;
}

// A hit is selected in the edit, where ReplaceText looks for it. The search runs from the caret
// and does not wrap around at the end.
bool CRichTextCtrl::FindText(const RichTextQuery& query)
{
    QTextEdit* edit = Edit(*this);
    return edit && !query.text.IsEmpty() && edit->find(ToQString(query.text), FindFlags(query));
}

// Replaces the selection if it matches, then goes on to the next match. A first call without a
// matching selection therefore just finds. The result tells whether another match was found, not
// whether something was replaced.
bool CRichTextCtrl::ReplaceText(const RichTextQuery& query, const CString& with)
{
    QTextEdit* edit = Edit(*this);
    if (!edit)
        return false;
    if (QTextCursor selection = edit->textCursor(); IsMatch(selection, query)) {
        selection.insertText(ToQString(with));
        edit->setTextCursor(selection);
    }
    return FindText(query);
}

// Goes through the whole document from its start, wherever the caret is, and returns the number of
// replacements.
int CRichTextCtrl::ReplaceAll(const RichTextQuery& query, const CString& with)
{
    QTextEdit* edit = Edit(*this);
    if (!edit || query.text.IsEmpty())
        return 0;
    RichTextQuery forward = query;
    // Searching backward from position 0 would find nothing.
    forward.backward = false;
    const QString text = ToQString(query.text);
    const QString replacement = ToQString(with);
    QTextDocument& document = *edit->document();
    QTextCursor step(&document);
    // Held open on a cursor of its own around the whole loop, so that one undo takes back all the
    // replacements.
    step.beginEditBlock();
    int count = 0;
    for (QTextCursor at = document.find(text, 0, FindFlags(forward)); !at.isNull();
         at = document.find(text, at, FindFlags(forward))) {
        at.insertText(replacement);
        ++count;
    }
    step.endEditBlock();
    return count;
}

// Made at first use and then kept, so that choices made in the page setup hold for later printing
// and previews.
QPrinter& CRichTextCtrl::GetPrinter()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

// Prints at real size: at 200 percent the copy is scaled by 0.5, and 24 points become 12. Working
// on a clone leaves the shown text and its undo history untouched.
void CRichTextCtrl::PrintDocument(QPrinter& printer) const
{
    const QTextEdit* edit = Edit(*this);
    if (!edit)
        return;
    const std::unique_ptr<QTextDocument> copy(edit->document()->clone());
    ScaleTextDocument(*copy, 100.0 / m_zoom);
    copy->print(&printer);
}

int CRichTextCtrl::Print()
{
    QPrintDialog dialog(&GetPrinter(), GetWidget());
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    PrintDocument(GetPrinter());
    return 1;
}

int CRichTextCtrl::PageSetup()
{
    QPageSetupDialog dialog(&GetPrinter(), GetWidget());
    return dialog.exec() == QDialog::Accepted ? 1 : 0;
}

int CRichTextCtrl::PrintPreview()
{
    QPrintPreviewDialog dialog(&GetPrinter(), GetWidget());
    // The preview may ask again, for example after a change of the page layout, and gets a freshly
    // scaled copy each time.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this](QPrinter* printer) { PrintDocument(*printer); });
    dialog.exec();
    return 1;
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
    // Scaling changes the document and would mark it modified, though the user changed nothing;
    // the flag is put back at the end.
    const bool modified = IsModified();
    QTextCharFormat format = edit->currentCharFormat();
    // The factor is relative to the present zoom, from 150 to 75 percent it is 0.5, so m_zoom may
    // change only after both uses of it. The cast keeps the division from being done in whole
    // numbers.
    ScaleTextDocument(*edit->document(), double(percent) / m_zoom);
    // The format for text typed next is scaled separately, from the copy taken before the document
    // changed.
    if (format.fontPointSize() > 0) {
        format.setFontPointSize(format.fontPointSize() * percent / m_zoom);
        edit->setCurrentCharFormat(format);
    }
    m_zoom = percent;
    edit->document()->clearUndoRedoStacks();
    SetModified(modified);
}

// There is a single style, "Normal" at index 0; applying it runs the kRtcNormal command, and other
// indexes are ignored.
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
        // Takes a real size and stores the shown one: 10 points at 125 percent become 12.5.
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
    // Text without a family of its own is shown in the widget's font, so that name is given.
    return families.isEmpty() ? CString(edit->font().family().toUtf8().constData())
                              : CString(families.front().toUtf8().constData());
}

int CRichTextCtrl::GetCaretPointSize() const
{
    const QTextEdit* edit = Edit(*this);
    if (!edit)
        return 0;
    const double points = edit->currentCharFormat().fontPointSize();
    // The reverse of SetPointSize, rounded to whole points: 18 shown at 150 percent gives 12. Text
    // without a size counts as 12 at any zoom, as in the kRtcNormal command.
    return int(std::lround((points > 0 ? points : 12.0 * m_zoom / 100) * 100 / m_zoom));
}

int CRichTextCtrl::GetCaretStyle() const { return 0; }
