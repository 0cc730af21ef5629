/*
 * Runs the rich-text control's commands and moves its document as RTF bytes, between memory blocks
 * and the control or through an archive. Commands pass through Command, which checks that they are
 * enabled.
 */
#include "ui/Ter.h"

#include "platform/Archive.h"
#include "platform/FileException.h"
#include "platform/UserFolders.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// Pieces in which a document moves through an archive.
constexpr uint32_t kPiece = 16384;

}  // namespace

int CTer::Command(UINT id) { return IsCommandEnabled(id) ? RunCommand(id) : 0; }

int CTer::OpenDocument()
{
    SetOpenFolder(DocumentsFolder().c_str());
    return Command(kRtcOpen);
}

int CTer::TogglePageMode()
{
    // The ruler is switched even when the page mode command was unavailable; the answer returned
    // is the ruler's.
    Command(kTogglePageMode);
    return Command(kToggleRuler);
}

int CTer::Undo()
{
    Command(kRtcUndo);
    return 1;
}

RtfFault CTer::SetContents(const std::vector<uint8_t>& block)
{
    return LoadContents(std::string_view(reinterpret_cast<const char*>(block.data()), block.size()));
}

void CTer::TakeContents(std::vector<uint8_t>& slot) const
{
    const std::string rtf = GetContents();
    slot.assign(rtf.begin(), rtf.end());
}

void CTer::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        const std::string rtf = GetContents();
        ar << uint32_t(rtf.size());
        // A document of 40000 bytes goes out as pieces of 16384, 16384 and 7232.
        for (size_t at = 0; at < rtf.size(); at += kPiece)
            ar.Write(rtf.data() + at, unsigned(std::min<size_t>(kPiece, rtf.size() - at)));
        SetModified(false);
        return;
    }
    const uint32_t length = ar.ReadCount(1);
    std::string rtf(length, '\0');
    for (uint32_t at = 0; at < length; at += kPiece)
        ar.Read(rtf.data() + at, std::min(kPiece, length - at));
    // All bytes are read before the control is touched.
    if (length != 0 && LoadContents(rtf) != RtfFault::None)
        throw CArchiveException(CArchiveException::badSchema);
    // Length 0 stands for an empty document; loading a minimal RTF text clears what the control
    // held before.
    if (length == 0)
        LoadContents("{\\rtf1}");
}

int CTer::GetStyleName(int index, CString& name) const
{
    name = CRichTextCtrl::GetStyleName(index);
    return GetStyleCount();
}
