#pragma once

#include "platform/CString.h"
#include "platform/RtfConverter.h"
#include "platform/widgets/RichTextFindDialog.h"
#include "platform/widgets/Wnd.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QPrinter;

// The control's own command ids.
enum RichTextCommand : UINT {
    kRtcBeginLine = 610, kRtcEndLine = 611, kRtcBeginFile = 612, kRtcEndFile = 613,
    kRtcInsertLineAfter = 615, kRtcInsertLineBefore = 616, kRtcDeleteLine = 617, kRtcSplitLine = 618,
    kRtcJoinLine = 619, kRtcNextWord = 620, kRtcPreviousWord = 621, kRtcSelectAll = 625,
    kRtcNewDocument = 626, kRtcOpen = 627, kRtcCut = 628, kRtcCopy = 629, kRtcPaste = 630,
    kRtcPasteSpecial = 631, kRtcSearch = 633, kRtcSearchForward = 634, kRtcSearchBackward = 635,
    kRtcReplace = 636, kRtcUndo = 638, kRtcSaveAs = 641, kRtcPrint = 643, kRtcPageSetup = 644, kRtcNormal = 647, kRtcBold = 648,
    kRtcUnderline = 649, kRtcItalic = 650, kRtcColor = 654, kRtcFonts = 655, kRtcAlignLeft = 656,
    kRtcCentre = 657, kRtcAlignRight = 658, kRtcJustify = 663, kRtcParagraphMarker = 692, kRtcPrintPreview = 717,
    kRtcRedo = 747,
};

// The rich-text editor control: formatted text on a Qt text editor whose
// document moves in and out as the RTF that drawings hold. Commands go by the
// control's own ids; those it has no equivalent for are unavailable. It
// takes the text edit of a dialog template (Attach) or makes its own.
class CRichTextCtrl : public CWnd {
public:
    CRichTextCtrl();
    ~CRichTextCtrl() override;

    bool Create(CWnd* parent, UINT id, const CRect& rect);
    void Attach(QWidget* widget, bool owns) override;

    bool IsCommandEnabled(UINT command) const;
    bool IsCommandChecked(UINT command) const;
    // Runs an enabled command: 1 when it ran, 0 when it is unavailable.
    int RunCommand(UINT command);

    // The whole document as RTF; empty when the document holds nothing.
    std::string GetContents() const;
    // Replaces the document with the block, unchanged after it; a damaged
    // block changes nothing and gives its fault.
    RtfFault LoadContents(std::string_view rtf);
    // The document loaded last held pictures or objects it cannot keep.
    bool DroppedObjects() const { return m_droppedObjects; }
    // Reads an RTF file into the control; false (the user told) when it
    // cannot be read or is damaged.
    bool OpenFile(const char* path);
    bool SaveFile(const char* path);

    bool IsModified() const;
    void SetModified(bool modified);
    void SetZoom(int percent);
    int GetZoom() const { return m_zoom; }
    // The control's paragraph styles; applying one formats the selection.
    int GetStyleCount() const;
    CString GetStyleName(int index) const;
    void ApplyStyle(int index);
    void SetPointSize(int points);
    void SetTypeFace(const char* face);
    // What the caret stands in.
    CString GetCaretFace() const;
    int GetCaretPointSize() const;
    int GetCaretStyle() const;
    // Called when the caret moves or the format at the caret changes.
    void SetCaretListener(std::function<void()> listener) { m_caretListener = std::move(listener); }
    // The folder the control's own open dialog starts in.
    void SetOpenFolder(const char* folder) { m_openFolder = folder; }
    // The file last opened or saved through the control's own dialogs.
    CString GetLastFile() const { return m_lastFile; }

    // Selects the next match after the caret (before it, backward); false
    // when there is none.
    bool FindText(const RichTextQuery& query);
    // Replaces the selection when it is a match, then finds the next one.
    bool ReplaceText(const RichTextQuery& query, const CString& with);
    // Replaces every match in the document as one step to undo; the count.
    int ReplaceAll(const RichTextQuery& query, const CString& with);

private:
    // The printer the print, page set-up and preview commands share.
    QPrinter& GetPrinter();
    // Prints the document at its own sizes, whatever the zoom.
    void PrintDocument(QPrinter& printer) const;
    bool ChooseAndOpen();
    bool ChooseAndSave();
    void Search(bool replace);
    int SearchAgain(bool backward);
    int Print();
    int PageSetup();
    int PrintPreview();

    RichTextQuery m_query;
    CString m_replacement;
    std::unique_ptr<QPrinter> m_printer;

    bool m_droppedObjects = false;
    int m_zoom = 100;
    CString m_openFolder;
    CString m_lastFile;
    std::function<void()> m_caretListener;
};
