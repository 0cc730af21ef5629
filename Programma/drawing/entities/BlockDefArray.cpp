/*
 * Keeps block definitions sorted by name without regard to case, streams them and measures how
 * they nest. References between definitions are held as names, so the nesting walk and the
 * expansion count resolve them through FindByName. Reading builds a separate table, renames
 * duplicates before inserting them, checks the nesting once the records are in, and then replaces
 * the live contents. The walk and the count remember results for their own lifetime, so a changed
 * table needs a new one.
 */
#include "drawing/entities/BlockDefArray.h"

#include "drawing/entities/CurveBlockData.h"
#include "drawing/styles/ResourceFile.h"
#include "drawing/styles/SortedNameArray.h"
#include "drawing/styles/StyleFileVersion.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/FileException.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

namespace {

// Version text, name, flags, two curve-list headers at least.
constexpr uint64_t kBlockDefMinBytes = 9 + 4 + 2;

// Folding the case makes the walk's map treat names as the table does; otherwise "Door" and "DOOR"
// would look like two definitions and a loop could go unnoticed at first.
std::string NameKey(const char* name)
{
    CString key(name);
    key.MakeLower();
    return key.str();
}

// Names of the definitions the definition's own entities refer to.
std::vector<std::string> ReferencedNames(const CBlockDef& def)
{
    // Erased references are listed as well, unlike in ExpansionCount, so the nesting check covers
    // them too. A name used several times is repeated; the remembered depth makes the repeats
    // cheap.
    std::vector<std::string> names;
    const CTLXCurves& curves = def.GetCurves();
    for (int i = 0; i < curves.GetCount(); ++i) {
        const CTLXCurve* entity = curves.GetItem(i);
        if (entity->GetKind() != CTLXCurve::kBlock)
            continue;
        if (const auto* block = entity->GetKindDataAs<CCurveBlockData>())
            names.push_back(NameKey(block->m_blockName));
    }
    return names;
}

// Depth-first walk of the reference graph with memoised depths; a definition
// met again while still on the path is a loop. The path is at most
// kMaxBlockNesting + 1 long before the walk gives up, so the recursion is
// bounded whatever the table holds.
class NestingWalk
{
public:
    explicit NestingWalk(const CBlockDefArray& table) : m_table(table) {}

    static constexpr int kLoop = -1;
    static constexpr int kTooDeep = -2;

    // Returns 1 for a definition without references and 0 for a missing name. If A refers to B and
    // B to nothing, B gives 1 and A gives 2. If B refers back to A, the second visit to A finds
    // the mark kLoop and that result travels up the path.
    int Depth(const std::string& key, int pathLength)
    {
        const CBlockDef* def = m_table.FindByName(key.c_str());
        if (!def)
            return 0;
        // This lookup precedes the length test, so a loop of exactly 50 definitions is still
        // reported as a loop, not as too deep.
        if (auto it = m_depth.find(key); it != m_depth.end())
            return it->second;
        if (pathLength >= kMaxBlockNesting)
            return kTooDeep;
        m_depth[key] = kLoop;   // on the path
        int deepest = 0;
        for (const std::string& child : ReferencedNames(*def)) {
            const int depth = Depth(child, pathLength + 1);
            if (depth < 0) {
                // Removing the mark keeps a later query on the same walk from mistaking this
                // definition for one still on the path.
                m_depth.erase(key);
                return depth;
            }
            deepest = std::max(deepest, depth);
        }
        return m_depth[key] = deepest + 1;
    }

private:
    const CBlockDefArray& m_table;
    std::map<std::string, int> m_depth;
};

// The entities an expansion places, counted as the expansion walks: a
// nested reference gives its definition's contents and its attribute texts,
// none once the walk is kMaxBlockNesting - 1 deep. Counts depend only on the
// definition and the depth, so each pair is counted once; sums stop growing
// past the limit.
class ExpansionCount
{
public:
    ExpansionCount(const CBlockDefArray& table, uint64_t limit) : m_table(table), m_limit(limit) {}

    // Looping references still end here, because each nested level raises the depth and the
    // descent stops at the nesting limit.
    uint64_t Of(const CBlockDef& def, int depth)
    {
        const auto key = std::make_pair(&def, depth);
        if (auto it = m_counts.find(key); it != m_counts.end())
            return it->second;
        uint64_t count = 0;
        const CTLXCurves& curves = def.GetCurves();
        for (int i = 0; i < curves.GetCount() && count <= m_limit; ++i) {
            const CTLXCurve& entity = *curves.GetItem(i);
            if (entity.IsErased())
                continue;
            if (entity.GetKind() != CTLXCurve::kBlock)
                count += 1;
            else if (depth < kMaxBlockNesting - 1)
                count += Nested(entity, depth + 1);
        }
        // Capping at limit + 1 keeps the sums small at each level while still showing that the
        // limit was passed. With a limit of 10, a running 9 plus a nested 11 makes 20, stored as
        // 11.
        count = std::min(count, m_limit + 1);
        m_counts[key] = count;
        return count;
    }

private:
    uint64_t Nested(const CTLXCurve& reference, int depth)
    {
        const auto* block = reference.GetKindDataAs<CCurveBlockData>();
        const CBlockDef* def = block ? m_table.FindByName(block->m_blockName) : nullptr;
        if (!def)
            return 0;
        // The reference itself adds nothing; what counts is the contents it is replaced by and its
        // own attribute texts.
        return Of(*def, depth) + static_cast<uint64_t>(block->m_attributes->GetCount());
    }

    const CBlockDefArray& m_table;
    uint64_t m_limit;
    std::map<std::pair<const CBlockDef*, int>, uint64_t> m_counts;
};

} // namespace

int CBlockDefArray::FindIndexByName(const char* name, bool& found) const
{
    return FindSortedNameIndex(m_defs, name, found);
}

CBlockDef* CBlockDefArray::FindByName(const char* name) const
{
    return FindSortedName(m_defs, name);
}

CBlockDef* CBlockDefArray::Add(CTLXCurves& owner, const char* name)
{
    bool found = false;
    const int index = FindIndexByName(name, found);
    if (found)
        return nullptr;
    // The new definition has no name yet. The caller must give it the name passed here before the
    // next lookup, since lookups expect sorted names.
    m_defs.InsertAt(index, std::make_unique<CBlockDef>(owner));
    return m_defs.GetAt(index);
}

CBlockDef* CBlockDefArray::CreateUnnamed(CTLXCurves& owner)
{
    return m_defs.GetAt(m_defs.Add(std::make_unique<CBlockDef>(owner)));
}

void CBlockDefArray::RemoveByName(const char* name)
{
    bool found = false;
    const int index = FindIndexByName(name, found);
    if (found)
        m_defs.RemoveAndDelete(index);
}

// Positive stamps mean erased, so the sign of the argument picks the direction: 5 turns
// definitions stamped 5 into -5 and shows them, -5 turns them back into 5. A named definition
// whose stamp is 0 stays 0 either way.
int CBlockDefArray::SetUsage(int16_t stamp, const std::vector<CString>& names)
{
    int touched = 0;
    for (int i = 0; i < GetSize(); ++i) {
        CBlockDef& def = *m_defs.GetAt(i);
        if (def.m_eraseStamp == stamp) {
            def.m_eraseStamp = static_cast<int16_t>(-stamp);
            ++touched;
        }
    }
    for (const CString& name : names) {
        CBlockDef* def = FindByName(name);
        if (!def)
            continue;
        const auto magnitude = static_cast<int16_t>(std::abs(def->m_eraseStamp));
        def->m_eraseStamp = stamp < 0 ? magnitude : static_cast<int16_t>(-magnitude);
        ++touched;
    }
    return touched;
}

void CBlockDefArray::SetTolerance(double tolerance)
{
    for (int i = 0; i < GetSize(); ++i) {
        GetAt(i)->GetCurves().SetTolerance(tolerance);
        GetAt(i)->GetAttributeDefs().SetTolerance(tolerance);
    }
}

bool CBlockDefArray::Write(CArchive& ar, bool all) const
{
    WriteStyleVersion(ar);
    // The count precedes the records in the stream, so it is taken in a pass of its own. Both
    // loops must use the same test, or the reader would expect a wrong number of records.
    int32_t count = 0;
    for (int i = 0; i < GetSize(); ++i)
        if (all || !m_defs.GetAt(i)->IsErased())
            ++count;
    ar << count;
    for (int i = 0; i < GetSize(); ++i) {
        const CBlockDef& def = *m_defs.GetAt(i);
        if ((all || !def.IsErased()) && !def.Write(ar))
            return false;
    }
    return true;
}

int CBlockDefArray::Write(CFile& file, StreamPurpose purpose, bool all) const
{
    CArchive ar(file, CArchive::store, purpose);
    return Write(ar, all) ? 1 : 0;
}

bool CBlockDefArray::Read(CArchive& ar, CTLXCurves& owner)
{
    if (!ReadStyleVersion(ar))
        return false;
    const uint32_t count = ar.ReadCount(kBlockDefMinBytes);
    CBlockDefArray read;
    for (uint32_t i = 0; i < count; ++i) {
        auto def = std::make_unique<CBlockDef>(owner);
        if (!def->Read(ar))
            return false;
        // Insert does not refuse an equal name, so the name must be made unique first. The first
        // holder keeps its name, and references, which are not renamed, resolve to that one.
        read.MakeNameUnique(*def);
        read.Insert(std::move(def));
    }
    // A definition may refer to one stored after it, so nesting can be judged only when the whole
    // table is read.
    if (!read.IsNestingValid())
        throw CArchiveException(CArchiveException::generic, ar.GetFile()->GetFilePath());
    m_defs = std::move(read.m_defs);
    return true;
}

int CBlockDefArray::Read(CFile& file, StreamPurpose purpose, CTLXCurves& owner)
{
    // A refusal inside leaves the file where the read began, as damage does.
    const uint64_t start = file.GetPosition();
    if (ReadGuarded(file, [&](CArchive& ar) { return Read(ar, owner); }, purpose))
        return 1;
    file.Seek(static_cast<int64_t>(start), CFile::begin);
    return 0;
}

int CBlockDefArray::GetNestingDepth(const char* name) const
{
    const int depth = NestingWalk(*this).Depth(NameKey(name), 0);
    // The too-deep code becomes 51, one past the limit, so that of the negative results only the
    // loop reaches the caller.
    return depth == NestingWalk::kTooDeep ? kMaxBlockNesting + 1 : depth;
}

bool CBlockDefArray::IsNestingValid() const
{
    // One walk serves the whole table, so depths found for one definition are reused for the next.
    NestingWalk walk(*this);
    for (int i = 0; i < GetSize(); ++i) {
        const int depth = walk.Depth(NameKey(m_defs.GetAt(i)->m_name), 0);
        // The upper test is needed despite the walk's own limit: when the deep end of a chain is
        // visited first, remembered depths let the result grow past 50 without a long path.
        if (depth < 0 || depth > kMaxBlockNesting)
            return false;
    }
    return true;
}

uint64_t CBlockDefArray::GetExpandedSize(const CBlockDef& def, uint64_t limit) const
{
    return ExpansionCount(*this, limit).Of(def, 0);
}

void CBlockDefArray::Insert(std::unique_ptr<CBlockDef> def)
{
    bool found = false;
    const int index = FindIndexByName(def->m_name, found);
    m_defs.InsertAt(index, std::move(def));
}

void CBlockDefArray::MakeNameUnique(CBlockDef& def) const
{
    // Suffixes are put on the original name, not on the last try: with "Door" and "Door_1"
    // present, another "Door" becomes "Door_2", not "Door_1_2".
    const CString base = def.m_name;
    // Each try takes a name the table may hold, so count + 1 tries always end it.
    for (int suffix = 1; FindByName(def.m_name) && suffix <= GetSize() + 1; ++suffix)
        def.m_name = CString::Formatted("%s_%i", base.c_str(), suffix);
}

std::unique_ptr<IBlockDefTable> NewBlockDefTable()
{
    return std::make_unique<CBlockDefArray>();
}
