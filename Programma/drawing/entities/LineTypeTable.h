#pragma once

#include "drawing/entities/LineType.h"
#include "drawing/styles/NamedResourceTable.h"

// Reserved line-type indices of entities, layers and dimension styles.
constexpr int kLineTypeByLayer = -1;
constexpr int kLineTypeByBlock = -2;
constexpr int kLineTypeSolid = -3;

// The line types of a drawing or of the program's library, addressed by
// position (the index entities store) with a case-insensitive name index.
class CLineTypeTable : public CNamedResourceTable<CLineType> {
public:
    // Empties the name of the line type at the index and drops it from the
    // name index; the slot stays so stored indices keep their meaning.
    void ClearName(int index);
    // RemoveAll, then a copy of every record of the other table in order.
    void CopyFrom(const CLineTypeTable& other);

    // Stream form: version text, int32 count, the records with name (empty
    // slots included). Duplicate names read become name_1, name_2 ...
    // For enclosing streams: false after a version message or an unreadable
    // record, CArchiveException on damage; the table changes only on success.
    bool Read(CArchive& ar);
    bool Write(CArchive& ar) const;
    // Whole streams: damaged data is reported; 1 on success.
    int Read(CFile& file);
    int Write(CFile& file) const;

    // Replaces the table with the ".lnp" files of the folder, in name order
    // (a name already read is dropped); false, the table unchanged, when the
    // folder is missing.
    bool LoadFolder(const char* folder);
    // Writes every named line type as folder + name + ".lnp", then deletes
    // the folder's other ".lnp" files (files of other types stay). A name
    // that is no plain file name is not written; 0 when any line type could
    // not be written (no file deleted).
    int SaveFolder(const char* folder) const;
};

// The caption of a line-type index: "Solid line", the ByLayer and ByBlock
// texts, the name of a line type of the table, else empty.
CString GetLineTypeCaption(const CLineTypeTable& table, int index);

constexpr unsigned IDS_SOLID_LINE = 63231;
constexpr unsigned IDS_BY_LAYER = 63385;
constexpr unsigned IDS_BY_BLOCK = 63386;

// ".lnp"
const char* GetLinetypeFileExtension();
