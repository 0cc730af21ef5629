/*
 * Holds symbols in name order and fills the list from a folder of symbol files or from a drawing's
 * stream. Both loaders build a temporary library and move its array over only when done, so a
 * failed read leaves the present symbols alone. Insertions go through AddOwned, which keeps the
 * order and the unique names the searches depend on. MergeFromArchive links two libraries: it
 * writes a drawing's differing symbols as files and lets the archive reload them.
 */
#include "drawing/entities/SymbolLibrary.h"

#include "drawing/styles/ResourceFile.h"
#include "drawing/styles/ResourceFolder.h"
#include "drawing/styles/SortedNameArray.h"
#include "drawing/styles/StyleFileVersion.h"

#include "core/FileUtils.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/Reporter.h"
#include "platform/StringTable.h"

#include <mutex>

namespace {

// Version text, curve-list header, name.
constexpr uint64_t kSymbolMinBytes = 9 + 9 + 4;

void RegisterMergeQuestion()
{
    // Repeated merges register the text once, and the static row stays valid after the call.
    static std::once_flag once;
    std::call_once(once, [] {
        static const StringRow row{IDS_SYMBOLS_NOT_IN_ARCHIVE,
                                   "This file includes symbols not found in archive, will you add them?"};
        RegisterDefaultStrings(&row, 1);
    });
}

// The archive file a drawing's symbol goes to; empty when none may be written.
CString ArchivePathFor(const CSymbol& symbol, const char* folder)
{
    // The name becomes part of a path, so one that is no plain file name gives an empty path,
    // which the caller takes as nothing to write.
    if (!IsPlainResourceName(symbol.m_name))
        return CString();
    // A file the archive did not read (damaged, or put there since) is
    // never overwritten either.
    return MakeUniqueFileName(CString(folder) + symbol.m_name + GetSymbolFileExtension());
}

} // namespace

int CSymbolLibrary::FindIndexByName(const char* name, bool& found) const
{
    return FindSortedNameIndex(m_symbols, name, found);
}

CSymbol* CSymbolLibrary::FindByName(const char* name) const
{
    return FindSortedName(m_symbols, name);
}

int CSymbolLibrary::Add(const CSymbol& symbol)
{
    // Tested before copying, so a duplicate does not cost a copy of its curves.
    if (FindByName(symbol.m_name))
        return -1;
    return AddOwned(std::make_unique<CSymbol>(symbol));
}

int CSymbolLibrary::AddOwned(std::unique_ptr<CSymbol> symbol)
{
    if (!symbol)
        return -1;
    bool found = false;
    // One search answers both questions. With "Bolt" and "Nut" held, "Gear" goes in at index 1,
    // while "BOLT" is found and refused.
    const int index = FindIndexByName(symbol->m_name, found);
    if (found)
        return -1;
    m_symbols.InsertAt(index, std::move(symbol));
    return index;
}

bool CSymbolLibrary::LoadFolder(const char* folder)
{
    if (!ResourceFolderExists(folder))
        return false;
    const CString pattern = CString("*") + GetSymbolFileExtension();
    CSymbolLibrary read;
    for (const CString& fileName : ListResourceFiles(folder, pattern)) {
        auto symbol = std::make_unique<CSymbol>();
        // Folder and file name are joined as they stand, so the folder must end with its
        // separator. ReadFile sets the name from the file, which AddOwned then needs for sorting.
        // An unreadable file is skipped and the others still load.
        if (symbol->ReadFile(CString(folder) + fileName))
            read.AddOwned(std::move(symbol));
    }
    m_symbols = std::move(read.m_symbols);
    return true;
}

bool CSymbolLibrary::Read(CArchive& ar)
{
    if (!ReadStyleVersion(ar))
        return false;
    // The smallest symbol record takes 9 + 9 + 4 = 22 bytes.
    const uint32_t count = ar.ReadCount(kSymbolMinBytes);
    CSymbolLibrary read;
    for (uint32_t i = 0; i < count; ++i) {
        auto symbol = std::make_unique<CSymbol>();
        if (!symbol->Read(ar, true))
            return false;
        read.AddOwned(std::move(symbol));
    }
    m_symbols = std::move(read.m_symbols);
    return true;
}

bool CSymbolLibrary::Write(CArchive& ar) const
{
    WriteStyleVersion(ar);
    ar << static_cast<int32_t>(GetSize());
    for (int i = 0; i < GetSize(); ++i)
        if (!m_symbols.GetAt(i)->Write(ar, true))
            return false;
    return true;
}

int CSymbolLibrary::Read(CFile& file, StreamPurpose purpose)
{
    // A refusal inside leaves the file where the read began, as damage does.
    const uint64_t start = file.GetPosition();
    if (ReadGuarded(file, [this](CArchive& ar) { return Read(ar); }, purpose))
        return 1;
    // The overload above can return false without an exception, for example on a newer version,
    // after part of the stream has been consumed.
    file.Seek(static_cast<int64_t>(start), CFile::begin);
    return 0;
}

int CSymbolLibrary::Write(CFile& file, StreamPurpose purpose) const
{
    CArchive ar(file, CArchive::store, purpose);
    return Write(ar) ? 1 : 0;
}

int CSymbolLibrary::MergeFromArchive(CSymbolLibrary& archive, const char* archiveFolder) const
{
    int differing = 0;
    int written = 0;
    for (int i = 0; i < GetSize(); ++i) {
        const CSymbol& symbol = *m_symbols.GetAt(i);
        const CSymbol* held = archive.FindByName(symbol.m_name);
        if (held && held->HasSameCurves(symbol))
            continue;
        // The count is still zero only at the first differing symbol, so the question comes once.
        // Answering No leaves it zero, and the method returns 0.
        if (differing == 0) {
            RegisterMergeQuestion();
            if (AfxMessageBox(IDS_SYMBOLS_NOT_IN_ARCHIVE, MessageKind::Question) == Answer::No)
                break;
        }
        // Counted before the write is tried: three differing symbols of which one has an unusable
        // name give 3, with two files written.
        ++differing;
        const CString path = ArchivePathFor(symbol, archiveFolder);
        if (!path.IsEmpty() && symbol.WriteFile(path))
            ++written;
    }
    // Reloading waits until the loop is over, because it replaces the archive's symbols that the
    // loop searches. A symbol written as name_1 enters the archive under that name.
    if (written > 0)
        archive.LoadFolder(archiveFolder);
    return differing;
}
