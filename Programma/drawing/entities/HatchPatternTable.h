#pragma once

#include "core/SortedStringArray.h"
#include "drawing/entities/HatchPattern.h"
#include "drawing/styles/NamedResourceTable.h"

// The hatch patterns of a drawing or of the program's library, with the list
// of pattern families (each text once, letter case ignored).
class CHatchPatternTable : public CNamedResourceTable<CHatchPattern> {
public:
    CHatchPatternTable() : m_families(1) {}

    const CSortedStringArray& GetFamilies() const { return m_families; }

    // Replaces the table with the ".hst" files of the folder (in name order;
    // a name already read is dropped) and the families with "Families.txt";
    // false, the table unchanged, when the folder is missing.
    bool LoadFolder(const char* folder);
    // Empties the families, then reads one family per line of
    // folder + "Families.txt"; 0 (no message) when it cannot be read.
    int ReadFamilies(const char* folder);

    // Stream form: version text (not compared), int32 count, the records
    // with name. Duplicate names become name_1, name_2 ...; the families
    // become the patterns' family texts. For enclosing streams: false after
    // a version message of any record, CArchiveException on damage; the
    // table changes only on success.
    bool Read(CArchive& ar);
    bool Write(CArchive& ar) const;
    // Whole streams: damaged data is reported; 1 on success.
    int Read(CFile& file);
    int Write(CFile& file) const;

private:
    CSortedStringArray m_families;
};
