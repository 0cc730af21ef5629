#pragma once

#include "core/PtrArray.h"
#include "drawing/styles/TextStyle.h"

#include <memory>
#include <string>
#include <unordered_map>

// A table of text styles with a case-insensitive name index. Every table
// holds a style named "Standard" (EnsureStandard), except while it is being
// rebuilt.
class CTextStyleArray {
public:
    CTextStyleArray();
    CTextStyleArray(const CTextStyleArray&) = delete;
    CTextStyleArray& operator=(const CTextStyleArray&) = delete;
    CTextStyleArray(CTextStyleArray&&) noexcept = default;
    CTextStyleArray& operator=(CTextStyleArray&&) noexcept = default;
    virtual ~CTextStyleArray() = default;

    int GetSize() const { return m_styles.GetSize(); }
    // Null outside 0 .. count - 1.
    CTextStyle* GetAt(int index) const { return m_styles.GetItem(index); }

    // Index of the style of that name (letter case ignored), or -1.
    int Lookup(const char* name) const;
    CTextStyle* FindByName(const char* name) const { return GetAt(Lookup(name)); }
    // 1 when the index holds a style with a name.
    int IsValidIndex(int index) const;

    // Append a copy / the style itself; -1 (and, for Insert, the style
    // dropped) when a non-empty name is already present. A style without name
    // is appended but not indexed.
    int AddStyle(const CTextStyle& style);
    int Insert(std::unique_ptr<CTextStyle> style);

    // Gives the style the first of name, name_1, name_2 ... the table lacks.
    void MakeNameUnique(CTextStyle& style) const;
    // Appends a default style named "Standard" when none is present.
    void EnsureStandard();
    // Deletes every style and clears the index.
    void RemoveAll();

    // Replaces the table with every ".tst" file of the folder (in name order)
    // and "Standard"; false, the table unchanged, when the folder is missing.
    bool LoadFolder(const char* folder);

    // Stream form: version text, int32 count, the records with name.
    int Write(CFile& file) const;
    void Write(CArchive& ar) const;
    // Duplicate names become name_1, name_2 ...; "Standard" is added when the
    // stream lacks it. A newer version text (of the table or of any record)
    // or a damaged stream is refused with its message: 0, the table unchanged.
    int Read(CFile& file);
    // For enclosing streams: false after the version message, CArchiveException on damage.
    bool Read(CArchive& ar);

private:
    static std::string Key(const char* name);

    CPtrArrayEx<CTextStyle> m_styles;
    std::unordered_map<std::string, int> m_index;   // upper-cased name -> index
};
