#pragma once

#include "drawing/entities/BlockDef.h"
#include "drawing/entities/BlockDefTable.h"

#include "core/PtrArray.h"

#include <cstdint>
#include <vector>

class CFile;

// Deepest chain of block definitions whose contents a reference shows:
// a definition without references counts 1.
constexpr int kMaxBlockNesting = 50;
// Most entities the expansion of one block reference holds: nested
// references multiply their contents, so a small table can describe more
// than memory holds. A reference whose contents would pass it is not
// expanded.
constexpr uint64_t kMaxExpandedEntities = 1000000;

// The block definitions of a collection, kept sorted by name without regard
// to letter case (names are unique in that sense).
class CBlockDefArray : public IBlockDefTable
{
public:
    CBlockDefArray() = default;
    ~CBlockDefArray() override = default;
    CBlockDefArray(const CBlockDefArray&) = delete;
    CBlockDefArray& operator=(const CBlockDefArray&) = delete;

    int GetSize() const override { return m_defs.GetSize(); }
    // Null outside 0 .. count - 1.
    CBlockDef* GetAt(int index) const { return m_defs.GetItem(index); }

    // The index of the name with found set; otherwise the index where the
    // name would be inserted.
    int FindIndexByName(const char* name, bool& found) const;
    CBlockDef* FindByName(const char* name) const;
    // A new empty definition at the name's sorted place (the caller names
    // it); null when the name exists.
    CBlockDef* Add(CTLXCurves& owner, const char* name);
    // Appended unsorted and unnamed, for a caller that names and places it.
    CBlockDef* CreateUnnamed(CTLXCurves& owner);
    void RemoveByName(const char* name);
    void RemoveAll() override { m_defs.RemoveAll(); }
    void SetTolerance(double tolerance) override;

    // Undo and redo of deleting definitions: definitions carrying the stamp
    // get its negation; each named one gets |its stamp| when the stamp is
    // negative, else -|its stamp|. The number of definitions touched.
    int SetUsage(int16_t stamp, const std::vector<CString>& names);

    // The table: "v1.00", int32 count, the records; with all clear only the
    // definitions that are not erased.
    bool Write(CArchive& ar, bool all) const override;
    int Write(CFile& file, StreamPurpose purpose, bool all) const;
    // Replaces the table (see IBlockDefTable). Duplicate names read become
    // name_1, name_2 ...; a definition that contains itself, directly or
    // through others, or nests deeper than kMaxBlockNesting refuses the
    // table as damaged.
    bool Read(CArchive& ar, CTLXCurves& owner) override;
    // Whole streams: damage is reported; 1 on success.
    int Read(CFile& file, StreamPurpose purpose, CTLXCurves& owner);

    // The longest chain of definitions reachable from the named one (1 for
    // one without references, 0 when missing), or -1 when the chain loops.
    int GetNestingDepth(const char* name) const;
    // False when a definition contains itself or nests deeper than allowed.
    bool IsNestingValid() const;
    // The entities an expansion of the definition holds, its nested
    // references expanded as deep as an expansion goes (the attribute texts
    // of nested references counted as shown); limit + 1 as soon as it passes
    // the limit. Counted without expanding: each definition is visited once
    // for each depth it is met at.
    uint64_t GetExpandedSize(const CBlockDef& def, uint64_t limit) const;

private:
    void Insert(std::unique_ptr<CBlockDef> def);
    void MakeNameUnique(CBlockDef& def) const;

    CPtrArrayEx<CBlockDef> m_defs;
};

