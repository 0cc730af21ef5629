#pragma once

#include "drawing/entities/Symbol.h"

#include "core/PtrArray.h"
#include "platform/Archive.h"

#include <memory>

class CFile;

// Symbols sorted by name without regard to letter case; names are unique in
// that sense. The program keeps one as the archive of the user's "Symbols"
// folder; every drawing keeps its own.
class CSymbolLibrary {
public:
    CSymbolLibrary() = default;
    virtual ~CSymbolLibrary() = default;
    CSymbolLibrary(const CSymbolLibrary&) = delete;
    CSymbolLibrary& operator=(const CSymbolLibrary&) = delete;

    int GetSize() const { return m_symbols.GetSize(); }
    // Null outside 0 .. count - 1.
    CSymbol* GetAt(int index) const { return m_symbols.GetItem(index); }

    // The index of the name with found set; otherwise the index where the
    // name would be inserted.
    int FindIndexByName(const char* name, bool& found) const;
    CSymbol* FindByName(const char* name) const;
    // A copy / the object itself inserted at its sorted place: its index, or
    // -1 (nothing added, the object dropped) when the name is present.
    int Add(const CSymbol& symbol);
    int AddOwned(std::unique_ptr<CSymbol> symbol);
    void RemoveAll() { m_symbols.RemoveAll(); }

    // Replaces the library by the folder's readable ".kvs" files; false,
    // the library unchanged, when the folder is missing.
    bool LoadFolder(const char* folder);

    // The drawing-file section: "v1.00", int32 count, per symbol the record
    // with its name. Read replaces the library and changes nothing when it
    // fails: false after the newer-version message or when a symbol was
    // refused (a refused symbol's length is unknown), CArchiveException on
    // damage. A name met again is dropped.
    bool Read(CArchive& ar);
    bool Write(CArchive& ar) const;
    // Whole streams: damage is reported; 1 on success.
    int Read(CFile& file, StreamPurpose purpose);
    int Write(CFile& file, StreamPurpose purpose) const;

    // Offers to add this (a drawing's) library's symbols that the archive
    // lacks or holds with other contents; the first such symbol asks "This
    // file includes symbols not found in archive, will you add them?" and No
    // stops at once. Missing ones are written as archiveFolder + name +
    // ".kvs", differing ones (and missing ones whose file exists unread)
    // under the next free name_1, name_2 ...; a name
    // that cannot be a plain file name is never written. After any write
    // the archive is reloaded from its folder. The number of differing
    // symbols counted.
    int MergeFromArchive(CSymbolLibrary& archive, const char* archiveFolder) const;

private:
    CPtrArrayEx<CSymbol> m_symbols;
};

constexpr unsigned IDS_SYMBOLS_NOT_IN_ARCHIVE = 63168;
