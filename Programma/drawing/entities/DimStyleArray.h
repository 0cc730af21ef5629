#pragma once

#include "drawing/entities/DimStyle.h"
#include "drawing/styles/NamedResourceTable.h"

// The dimension styles of a drawing or of the program's library. Every
// array holds a style named "Standard" (EnsureStandard).
class CDimStyleArray : public CNamedResourceTable<CDimStyle> {
public:
    CDimStyleArray();

    int AddStyle(const CDimStyle& style) { return Add(style); }
    // Appends a default style named "Standard" when none is present.
    void EnsureStandard();

    // Replaces the array with every ".qst" file of the folder (in name
    // order; a name already read is dropped) and "Standard"; false, the
    // array unchanged, when the folder is missing.
    bool LoadFolder(const char* folder);

    // Stream form: version text, int32 count, the records with name.
    // Duplicate names become name_1, name_2 ...; "Standard" is added when the
    // stream lacks it. For enclosing streams: false after a version message
    // (of the array or of any record), CArchiveException on damage; the
    // array changes only on success.
    bool Read(CArchive& ar);
    void Write(CArchive& ar) const;
    // Whole streams: damaged data is reported; 1 on success.
    int Read(CFile& file);
    int Write(CFile& file) const;
};
