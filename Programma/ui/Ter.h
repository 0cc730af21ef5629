#pragma once

#include "platform/widgets/RichTextCtrl.h"

#include <cstdint>
#include <vector>

class CArchive;

// The rich-text control of the editor dialog, driven by its command ids:
// a command runs only while the control reports it available. Its blocks
// are the RTF a drawing's rich text holds; an empty document is no block.
class CTer : public CRichTextCtrl {
public:
    // The control's answer, or 0 (nothing sent) when the command is unavailable.
    int Command(UINT id);

    int NewDocument() { return Command(kRtcNewDocument); }
    // The control's own open dialog, starting in the user's documents.
    int OpenDocument();
    int SaveAs() { return Command(kRtcSaveAs); }
    int EndOfFile() { return Command(kRtcEndFile); }
    int ToggleRuler() { return Command(kToggleRuler); }
    int ToggleStatusBar() { return Command(kToggleStatusBar); }
    int TogglePageMode();
    // Always 1, whatever the control answered.
    int Undo();

    // Replaces the document with a copy of the block; a damaged block
    // changes nothing and gives its fault.
    RtfFault SetContents(const std::vector<uint8_t>& block);
    // The document as a block in the slot; an empty document leaves it empty.
    void TakeContents(std::vector<uint8_t>& slot) const;
    // A 32-bit length, then the document's bytes; after storing, the
    // document counts as unchanged. Loading a damaged document throws
    // CArchiveException(badSchema) and changes nothing.
    void Serialize(CArchive& ar);

    // The number of styles; name receives the style at the index.
    int GetStyleName(int index, CString& name) const;

    static constexpr UINT kTogglePageMode = 674;
    static constexpr UINT kToggleRuler = 680;
    static constexpr UINT kToggleStatusBar = 682;
};
