/*
 * Writes a collection to a stream and reads it back: a 9-byte header, scale and units, the tables
 * unless they are left out, then a count and the records. Save and SaveFrom choose the records and
 * share WriteHead and WriteRecords. Load moves the present state into a LoadStash, reads into
 * fresh tables, and puts the stash back if the stream is refused. MakeSnapshot makes a deep copy,
 * so SaveSnapshot can write without holding this collection's lock. The writing and reading
 * methods must keep the same order of fields.
 */
#include "drawing/entities/TLXCurves.h"

#include "drawing/entities/BlockDefTable.h"
#include "drawing/entities/DimStyleArray.h"
#include "drawing/entities/HatchPatternTable.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/styles/StoredText.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/styles/TextStyleArray.h"

#include "core/DamagedFile.h"
#include "core/InvalidFormatVersion.h"
#include "platform/Archive.h"
#include "platform/FileException.h"
#include "platform/MemFile.h"
#include "platform/Reporter.h"
#include "platform/StringTable.h"

#include <cstring>
#include <mutex>

namespace {

constexpr char kMagic[] = "tlk";
// Three bytes of magic, five of version text and the closing zero: 3 + 5 + 1.
constexpr unsigned kHeaderBytes = 9;
// Streams nest through block definitions, symbols of line types and hatch
// patterns, and referenced drawings; deeper than this is taken as damage.
constexpr int kMaxStreamNesting = 64;
constexpr int kWriteProgressAbove = 5000;
constexpr int kReadProgressAbove = 1000;

// Kept per thread, so loads running on different threads do not use up each other's nesting
// allowance.
thread_local int t_loadDepth = 0;

constexpr StringRow kStreamRows[] = {
    {IDS_LOADING_IN_PROGRESS, "Loading in progress..."},
    {IDS_UNKNOWN_FILE_FORMAT, "Unknown file format"},
    {IDS_FILE_WRITING_IN_PROGRESS, "File writing in progess..."},
};

// Both Save and ReadStreamHeader call this, as either may be the first to need the texts;
// call_once makes the later calls do nothing.
void RegisterStreamStrings()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterDefaultStrings(kStreamRows, std::size(kStreamRows));
    });
}

// Counts the loads under way on this thread. The destructor takes the level back on every way out
// of Load, exceptions included.
class NestingScope
{
public:
    NestingScope() { ++t_loadDepth; }
    ~NestingScope() { --t_loadDepth; }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;
    // The constructor has already counted this load, so 64 nested loads pass and the 65th is
    // refused.
    bool TooDeep() const { return t_loadDepth > kMaxStreamNesting; }
};

// Keeps the flag at 1 while records are gathered and written, and returns it to 0 even when a
// write throws, so that WaitWhileBusy is not left waiting on a save that has ended.
class BusyScope
{
public:
    explicit BusyScope(std::atomic<int32_t>& busy) : m_busy(busy) { m_busy = 1; }
    ~BusyScope() { m_busy = 0; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    std::atomic<int32_t>& m_busy;
};

void SeekTo(CFile& file, uint64_t position)
{
    try {
        file.Seek(static_cast<int64_t>(position), CFile::begin);
    } catch (const CFileException&) {
        // The caller's report matters more than where the file stands.
    }
}

// Every n / 50 + 1 records.
bool IsProgressStep(int done, int total)
{
    // For 6000 records the step is 121, which gives 49 reports. The + 1 keeps the divisor above
    // zero for totals under 50.
    return done % (total / 50 + 1) == 0;
}

} // namespace

// What a load replaces, kept until the stream has been read completely.
struct CTLXCurves::LoadStash
{
    // When false, the old entities stayed in the collection and curves below is empty.
    bool cleared = false;
    // For a load that appends, entities from this index on came from the stream.
    int count = 0;
    CPtrArrayEx<CTLXCurve, CCurveHolding> curves;
    int32_t nextId = 0;
    double lineTypeScale = 1.0;
    CString unitName;
    CString unitShortName;
    double unitFactor = 1.0;
    double unitScale = 1.0;
    // This and the table pointers below stay null when the collection shares its tables.
    std::unique_ptr<CTLXLayers> layers;
    std::unique_ptr<CLineTypeTable> lineTypes;
    std::unique_ptr<CHatchPatternTable> hatchStyles;
    std::unique_ptr<CTextStyleArray> textStyles;
    std::unique_ptr<CDimStyleArray> dimStyles;
    std::unique_ptr<IBlockDefTable> blockDefs;
};

// --- Header -----------------------------------------------------------------------------

void CTLXCurves::WriteStreamHeader(CFile& file)
{
    static constexpr char kHeader[kHeaderBytes] = {'t', 'l', 'k', 'V', '0', '.', '0', '3', '\0'};
    file.Write(kHeader, kHeaderBytes);
}

// Returns 1 with the version text, or 0 after telling the user. On 0 the file stands where it was
// before the call.
int CTLXCurves::ReadStreamHeader(CFile& file, CString& version)
{
    RegisterStreamStrings();
    const uint64_t start = file.GetPosition();
    // Twelve zeroed bytes for a read of at most nine: the version text is terminated even if the
    // ninth byte in the file is not zero.
    char header[12] = {};
    const unsigned got = file.Read(header, kHeaderBytes);
    // Without the magic the file is of another format; with it but cut short, the file is damaged.
    // Five bytes reading tlkV0 therefore get the damage report.
    if (got < 3 || std::memcmp(header, kMagic, 3) != 0) {
        SeekTo(file, start);
        AfxMessageBox(LoadResString(IDS_UNKNOWN_FILE_FORMAT), MessageKind::Error);
        return 0;
    }
    if (got < kHeaderBytes) {
        SeekTo(file, start);
        ReportDamagedFile(file);
        return 0;
    }
    version = CString(header + 3);
    // The versions are compared as text, so V0.10 ranks above V0.03, but V0.2 would rank above
    // V0.10. The digits must keep a fixed width for this test to hold. Older versions pass and are
    // handed on to the record reader.
    if (std::strcmp(version.c_str(), kStreamVersion) > 0) {
        SeekTo(file, start);
        ReportInvalidFormatVersion(file);
        return 0;
    }
    return 1;
}

// --- Writing ----------------------------------------------------------------------------

bool CTLXCurves::WriteTables(CArchive& ar, bool allBlockDefs) const
{
    // ReadTables expects the six tables in exactly this order.
    if (!GetLineTypes().Write(ar) || !GetHatchStyles().Write(ar))
        return false;
    GetTextStyles().Write(ar);
    GetDimensionStyles().Write(ar);
    GetLayers().Write(ar);
    return GetItemTable().Write(ar, allBlockDefs);
}

bool CTLXCurves::WriteHead(CFile& file, CArchive& ar, bool withTables, bool allBlockDefs) const
{
    WriteStreamHeader(file);
    ar << m_lineTypeScale;
    WriteStoredText(ar, m_unitName);
    WriteStoredText(ar, m_unitShortName);
    ar << m_unitFactor << m_unitScale;
    return !withTables || WriteTables(ar, allBlockDefs);
}

// Returns 1 when every record was written and 0 when some were not. The stream is well formed in
// both cases: with one of ten records refused, the count is corrected to 9 and the result is 0.
int CTLXCurves::WriteRecords(CFile& file, CArchive& ar, const std::vector<CTLXCurve*>& records,
                             bool showProgress) const
{
    const auto total = static_cast<int32_t>(records.size());
    // The count goes through the archive and the records through the file, so the archive must
    // pass its bytes on at once; held back, they would land after the position noted here.
    const uint64_t countAt = file.GetPosition();
    ar << total;
    const bool progress = showProgress && total > kWriteProgressAbove;
    const CString caption = progress ? LoadResString(IDS_FILE_WRITING_IN_PROGRESS) : CString();
    int32_t written = 0;
    for (int i = 0; i < total; ++i) {
        written += records[i]->Write(file, ar.GetPurpose()) ? 1 : 0;
        // The product is taken in 64 bits: at 30 million records, 100 times the index no longer
        // fits an int.
        if (progress && IsProgressStep(i + 1, total))
            Reporter().Progress(static_cast<int>(100LL * (i + 1) / total), caption);
    }
    if (written == total)
        return 1;
    // A record that cannot be written leaves no bytes; the count must say so.
    const uint64_t end = file.GetPosition();
    // written has the same type as total, so it overwrites exactly the bytes of the first count.
    // The second seek returns to the end, so that whatever the caller writes next follows the
    // records.
    file.Seek(static_cast<int64_t>(countAt), CFile::begin);
    ar << written;
    file.Seek(static_cast<int64_t>(end), CFile::begin);
    return 0;
}

int CTLXCurves::Save(CFile& file, StreamPurpose purpose, bool selectedOnly, bool showProgress) const
{
    RegisterStreamStrings();
    CArchive ar(file, CArchive::store, purpose);
    // A collection that shares its tables writes none, and Load skips them under the same
    // condition, so the reading collection must match the writing one in this.
    if (!WriteHead(file, ar, !m_sharesTables, false))
        return 0;
    BusyScope busy(m_busy);
    std::vector<CTLXCurve*> records;
    for (int i = 0; i < GetCount(); ++i) {
        CTLXCurve* curve = m_curves.GetAt(i);
        if (curve->IsErased() || curve->GetKind() <= 0)
            continue;
        // A print area is not saved as part of a selection, but a full save includes it.
        if (selectedOnly && (!curve->IsSelected() || curve->GetKind() == CTLXCurve::kPrintArea))
            continue;
        records.push_back(curve);
    }
    return WriteRecords(file, ar, records, showProgress);
}

int CTLXCurves::SaveFrom(CFile& file, StreamPurpose purpose, int32_t lastId) const
{
    CArchive ar(file, CArchive::store, purpose);
    // Unlike in Save, the tables go along even when they are shared, with all block definitions,
    // so the collection that reads this must own its tables.
    if (!WriteHead(file, ar, true, true))
        return 0;
    BusyScope busy(m_busy);
    // Ids have gaps: the first entity after lastId need not be lastId + 1.
    bool found = false;
    // With ids 1, 2, 5 and 9 and a lastId of 2, the search is for 3 and the records written are 5
    // and 9. The found flag does not matter here.
    const int first = FindIndexById(lastId + 1, found);
    std::vector<CTLXCurve*> records;
    for (int i = first; i < GetCount(); ++i)
        records.push_back(m_curves.GetAt(i));
    const int result = WriteRecords(file, ar, records, false);
    // Having nothing new counts as 0, although the head and a count of zero are already in the
    // file.
    return records.empty() ? 0 : result;
}

// --- Snapshot ---------------------------------------------------------------------------

std::unique_ptr<CTLXCurves> CTLXCurves::MakeSnapshot() const
{
    auto lock = LockEntities();
    // A sharing collection gives its copy the same table owner; otherwise the copy gets its own
    // tables, filled below.
    auto copy = m_sharesTables ? std::make_unique<CTLXCurves>(*m_tableOwner)
                               : std::make_unique<CTLXCurves>();
    copy->m_lineTypeScale = m_lineTypeScale;
    copy->m_unitName = m_unitName;
    copy->m_unitShortName = m_unitShortName;
    copy->m_unitFactor = m_unitFactor;
    copy->m_unitScale = m_unitScale;
    copy->m_kindFilter = m_kindFilter;
    copy->m_nextId = m_nextId;
    copy->m_tolerance = m_tolerance;
    if (!m_sharesTables) {
        // The tables' own stream form is their one complete copy; as a memory
        // snapshot it keeps the erase stamps of the block definitions.
        CMemFile tables;
        CArchive out(tables, CArchive::store, StreamPurpose::MemorySnapshot);
        WriteTables(out, true);
        // Both archives work on the same memory file, so without the rewind the reading one would
        // start at the end.
        tables.SeekToBegin();
        CArchive in(tables, CArchive::load, StreamPurpose::MemorySnapshot);
        copy->ReadTables(in);
    }
    // The tables must be in the copy before this loop, since RebindBlockReference ties each copied
    // entity to the copy. Ids and erase stamps are carried over, so erased entities are copied too
    // and it is Save that leaves them out.
    for (int i = 0; i < GetCount(); ++i) {
        const CTLXCurve& source = *m_curves.GetAt(i);
        auto curve = std::make_unique<CTLXCurve>(source.GetId(), m_tolerance);
        curve->CopyFrom(source);
        curve->SetEraseStamp(source.GetEraseStamp());
        // The writer on another thread must not reach this collection's tables.
        curve->RebindBlockReference(*copy);
        copy->m_curves.Add(std::move(curve));
    }
    return copy;
}

int CTLXCurves::SaveSnapshot(CFile& file, bool selectedOnly)
{
    // The temporary copy lives until Save returns. The lock is held only while copying, and the
    // busy flag raised during the write is the copy's.
    return MakeSnapshot()->Save(file, StreamPurpose::DiskImage, selectedOnly, false);
}

// --- Reading ----------------------------------------------------------------------------

bool CTLXCurves::ReadTables(CArchive& ar)
{
    // The first table that fails stops the chain, and Load then puts the old tables back.
    return GetLineTypes().Read(ar) && GetHatchStyles().Read(ar) && GetTextStyles().Read(ar) &&
           GetDimensionStyles().Read(ar) && GetLayers().Read(ar) && GetItemTable().Read(ar, *this);
}

CTLXCurves::LoadStash CTLXCurves::StageLoad(bool clearFirst)
{
    LoadStash stash;
    stash.cleared = clearFirst;
    stash.count = GetCount();
    stash.nextId = m_nextId;
    stash.lineTypeScale = m_lineTypeScale;
    stash.unitName = m_unitName;
    stash.unitShortName = m_unitShortName;
    stash.unitFactor = m_unitFactor;
    stash.unitScale = m_unitScale;
    if (clearFirst) {
        stash.curves = std::move(m_curves);
        // A moved-from array is not relied on to be empty; it is given a fresh value.
        m_curves = CPtrArrayEx<CTLXCurve, CCurveHolding>();
        // Numbering restarts only when the old entities are gone; an appending load goes on from
        // the present next id.
        m_nextId = 0;
    }
    // Own tables are replaced even when the entities are kept. Shared ones belong to another
    // collection and are left alone.
    if (!m_sharesTables) {
        stash.layers = std::exchange(m_layers, std::make_unique<CTLXLayers>());
        stash.lineTypes = std::exchange(m_lineTypes, std::make_unique<CLineTypeTable>());
        stash.hatchStyles = std::exchange(m_hatchStyles, std::make_unique<CHatchPatternTable>());
        stash.textStyles = std::exchange(m_textStyles, std::make_unique<CTextStyleArray>());
        stash.dimStyles = std::exchange(m_dimStyles, std::make_unique<CDimStyleArray>());
        stash.blockDefs = std::exchange(m_blockDefs, NewBlockDefTable());
        // A load keeps the current layer when the stream does not set one.
        m_layers->SetCurrent(stash.layers->GetCurrentIndex());
    }
    return stash;
}

void CTLXCurves::RestoreStash(LoadStash& stash)
{
    // What was read goes first: it may refer to the tables read with it.
    if (stash.cleared)
        m_curves = std::move(stash.curves);
    // After a cleared load the count already matches and nothing happens. After an appending one,
    // the new entities go from the end: with 120 before and 45 read, indexes 164 down to 120 are
    // removed.
    while (GetCount() > stash.count)
        m_curves.RemoveAndDelete(GetCount() - 1);
    if (!m_sharesTables) {
        m_blockDefs = std::move(stash.blockDefs);
        m_layers = std::move(stash.layers);
        m_dimStyles = std::move(stash.dimStyles);
        m_textStyles = std::move(stash.textStyles);
        m_hatchStyles = std::move(stash.hatchStyles);
        m_lineTypes = std::move(stash.lineTypes);
    }
    m_nextId = stash.nextId;
    m_lineTypeScale = stash.lineTypeScale;
    m_unitName = stash.unitName;
    m_unitShortName = stash.unitShortName;
    m_unitFactor = stash.unitFactor;
    m_unitScale = stash.unitScale;
}

// Returns 1 when done, 0 when the user cancels, and -1 when the stream cannot be followed. Load
// undoes everything on -1, but on 0 it keeps what was read so far and still returns false.
int CTLXCurves::ReadEntities(CFile& file, CArchive& ar, bool showProgress, bool resolveWithFilePath)
{
    const auto total = static_cast<int>(ar.ReadCount(static_cast<uint64_t>(CTLXCurve::GetBaseBlockSize(m_version))));
    const bool progress = showProgress && total > kReadProgressAbove;
    const CString caption = progress ? LoadResString(IDS_LOADING_IN_PROGRESS) : CString();
    const uint64_t length = file.GetLength();
    // The count was checked against the bytes left, so the room stays bounded by the data.
    m_curves.Reserve(GetCount() + total);
    for (int i = 0; i < total; ++i) {
        // The entity joins the collection before it is read, so dropping a bad record means
        // removing the last item. On -1 it stays in place, and RestoreStash removes it.
        CTLXCurve* curve = AddNew();
        const uint64_t start = file.GetPosition();
        const int result = curve->Read(file, this, ar.GetPurpose(), resolveWithFilePath, m_version);
        // Nothing consumed: the record was refused, and what follows it cannot be found.
        if (result == 0 && file.GetPosition() == start)
            return -1;
        // An external reference whose file is missing stays, unresolved, to be saved again.
        // A kind past the known ones is dropped too: it could never be written again.
        if (result == 0 || curve->GetKind() <= 0 || curve->GetKind() > CTLXCurve::kPrintArea)
            m_curves.RemoveAndDelete(GetCount() - 1);
        // The percentage follows the bytes read rather than the record number as in WriteRecords;
        // an empty length is replaced by 1 to avoid dividing by zero.
        if (progress && IsProgressStep(i + 1, total) &&
            !Reporter().Progress(static_cast<int>(100 * file.GetPosition() / (length ? length : 1)), caption))
            return 0;
    }
    return 1;
}

bool CTLXCurves::Load(CFile& file, StreamPurpose purpose, bool showProgress, bool clearFirst,
                      bool tablesOnly, bool resolveWithFilePath)
{
    const uint64_t start = file.GetPosition();
    CString version;
    // Nothing has been staged yet, so a refused header leaves the collection as it was.
    if (!ReadStreamHeader(file, version))
        return false;
    // Clearing gives up the entities that a running Save holds by plain pointer, so it must finish
    // first. The wait comes before the lock, which is then not held meanwhile.
    if (clearFirst)
        WaitWhileBusy();
    auto lock = LockEntities();
    NestingScope nesting;
    LoadStash stash = StageLoad(clearFirst);
    int result = 1;
    // Set only for archive exceptions. A table or record that reports failure by its result is
    // rolled back as well, but without the damage report below.
    bool damaged = false;
    try {
        // Thrown inside the try, so that excessive nesting takes the same way out as a damaged
        // stream: restore, rewind, report.
        if (nesting.TooDeep())
            throw CArchiveException(CArchiveException::generic, file.GetFilePath());
        CArchive ar(file, CArchive::load, purpose);
        ar >> m_lineTypeScale;
        m_unitName = ReadStoredText(ar);
        m_unitShortName = ReadStoredText(ar);
        ar >> m_unitFactor >> m_unitScale;
        if (!m_sharesTables && !ReadTables(ar))
            result = -1;
        if (result > 0 && !tablesOnly) {
            // The stream's version applies only while its records are read; ResetVersion follows
            // below for success, cancellation and rollback alike.
            m_version = version;
            result = ReadEntities(file, ar, showProgress, resolveWithFilePath);
        }
    } catch (const CArchiveException&) {
        damaged = true;
        result = -1;
    }
    ResetVersion();
    if (result < 0) {
        RestoreStash(stash);
        SeekTo(file, start);
        if (damaged)
            ReportDamagedFile(file);
        return false;
    }
    RecalcExtents(false);
    // The records brought their own ids, so the next free one is worked out again; after a
    // rollback the stashed value is used instead.
    ResetNextId();
    return result > 0;
}
