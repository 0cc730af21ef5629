// Damaged drawing streams and resource files: every load either succeeds or
// is refused with a message, never crashes or leaks curve records, and a
// refused load leaves its target as it was. The damage is drawn from a
// fixed-seed generator, so every run tries the same copies.

#include "drawing/styles/ColorPalette.h"
#include "drawing/entities/LayerCategories.h"
#include "drawing/styles/LineWeightTable.h"
#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/Symbol.h"

#include "CurveTestHelpers.h"
#include "DrawingTestBuilder.h"
#include "support/ResourceTestBytes.h"

#include "platform/Archive.h"
#include "platform/File.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace every_kind;

// One damaged copy: what was done (for the failure trace) and the bytes.
struct DamagedCopy {
    // Goes into the failure trace: kind of damage, offsets and values, enough to make the same
    // copy by hand.
    std::string what;
    std::vector<uint8_t> bytes;
};

// Read as int32 these are the largest value, the smallest, -1, 2^30 and 2^20. A reader that
// multiplies a count by an element size can overflow on the large ones: 2^30 times 4 no longer
// fits 32 bits.
constexpr uint32_t kExtremeValues[] = {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0x40000000u, 0x00100000u};

// Writes the low byte first, so 0x00100000 becomes 00 00 10 00. Near the end it writes just the
// bytes that fit and never lengthens the copy: at size - 2 two bytes change.
void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (size_t i = 0; i < 4 && at + i < bytes.size(); ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Copies made by flipping bytes, writing extreme counts over 4-byte fields,
// cutting the end off and repeating a slice, in turn.
class Damager {
public:
    // Keeps a reference to the bytes, so the vector passed in must outlive the Damager and stay
    // unchanged.
    Damager(const std::vector<uint8_t>& whole, uint32_t seed) : m_whole(whole), m_rng(seed)
    {
        // Small positive int32 values are likely counts and lengths.
        for (size_t at = 0; at + 4 <= whole.size(); ++at) {
            // Each offset is tried, aligned or not, because the position of a field is not known
            // here; 05 00 00 00 reads as 5 and is kept. The top byte is widened to unsigned before
            // the shift, as 0x80 or more shifted by 24 would run into the sign bit of an int.
            const uint32_t v = whole[at] | whole[at + 1] << 8 | whole[at + 2] << 16 | uint32_t(whole[at + 3]) << 24;
            if (v >= 1 && v <= 64)
                m_countLike.push_back(at);
        }
    }

    // The index picks the kind of damage, and the generator picks the rest. A copy therefore
    // depends on the calls made before it: to get copy 7 again, make copies 0 to 6 first. The
    // source must not be empty, or the flip would touch a byte that is not there; both callers
    // assert this.
    DamagedCopy Make(int index)
    {
        DamagedCopy copy{std::string(), m_whole};
        std::vector<uint8_t>& b = copy.bytes;
        const size_t n = b.size();
        switch (index % 4) {
        case 0: {
            const int flips = 1 + static_cast<int>(Pick(3));
            for (int i = 0; i < flips; ++i) {
                const size_t at = Pick(n);
                // The mask lies between 1 and 255, since a mask of 0 would leave the byte as it
                // was. Two flips can still cancel out if they draw the same offset and mask.
                const uint8_t mask = static_cast<uint8_t>(1 + Pick(255));
                b[at] ^= mask;
                copy.what += "flip " + std::to_string(at) + "^" + std::to_string(mask) + " ";
            }
            break;
        }
        case 1: {
            // About half of these copies hit a likely count or length, where an extreme value does
            // the most; the others, or all of them when no such field was found, hit any offset.
            const size_t at = (Pick(2) == 0 && !m_countLike.empty()) ? m_countLike[Pick(m_countLike.size())] : Pick(n);
            const uint32_t value = kExtremeValues[Pick(std::size(kExtremeValues))];
            Put32(b, at, value);
            copy.what = "int32 " + std::to_string(value) + " at " + std::to_string(at);
            break;
        }
        case 2: {
            // The length is at most n - 1, so at least one byte is lost, and it may be 0, which
            // gives an empty stream.
            const size_t length = Pick(n);
            b.resize(length);
            copy.what = "cut at " + std::to_string(length);
            break;
        }
        default: {
            const size_t from = Pick(n);
            // The slice stays inside the source: with n = 100 and from = 90 its length is 1 to 10,
            // and further from the end it is at most 64.
            const size_t length = 1 + Pick(std::min<size_t>(64, n - from));
            // One more than the last offset is allowed, so the slice can also land after the end
            // as trailing bytes.
            const size_t to = Pick(n + 1);
            // Copied out first, because a vector must not be given a range of its own elements to
            // insert.
            const std::vector<uint8_t> slice(b.begin() + long(from), b.begin() + long(from + length));
            b.insert(b.begin() + long(to), slice.begin(), slice.end());
            copy.what = "slice " + std::to_string(from) + "+" + std::to_string(length) + " at " + std::to_string(to);
            break;
        }
        }
        return copy;
    }

private:
    // A plain remainder gives the same picks with any standard library: the C++ standard fixes the
    // output of mt19937 but leaves the algorithms of its distributions open. For 0 it returns 0
    // without drawing, which avoids a division by zero.
    size_t Pick(size_t below) { return below == 0 ? 0 : static_cast<size_t>(m_rng() % below); }

    const std::vector<uint8_t>& m_whole;
    std::mt19937 m_rng;
    // Offsets into the source where a value from 1 to 64 starts; they may overlap.
    std::vector<size_t> m_countLike;
};

// --- Drawings ----------------------------------------------------------------

class DamagedDrawingTest : public ResourceFileTest {
protected:
    static std::vector<uint8_t> Saved(const CTLXCurves& d, bool memoryForm)
    {
        CMioMemFile file;
        EXPECT_EQ(d.Save(file, PurposeOf(memoryForm)), 1);
        return file.Data();
    }

    static bool LoadBytes(CTLXCurves& into, const std::vector<uint8_t>& bytes, bool memoryForm, bool clearFirst)
    {
        CMioMemFile file(bytes);
        return into.Load(file, PurposeOf(memoryForm), false, clearFirst);
    }

    // Into a fresh collection: no curve record stays once it is gone, and
    // what was accepted can be saved again.
    void LoadIntoFresh(const DamagedCopy& copy, bool memoryForm)
    {
        const int32_t live = gk_curve_live_count();
        {
            // A message left from an earlier load would satisfy the check below for a silent
            // refusal.
            reporter.messages.clear();
            // Lives in an inner block so that it is destroyed before the records are counted
            // again; otherwise its own curves would look like a leak.
            CTLXCurves fresh;
            if (LoadBytes(fresh, copy.bytes, memoryForm, true)) {
                CMioMemFile again;
                EXPECT_EQ(fresh.Save(again, PurposeOf(memoryForm)), 1) << "what was accepted cannot be saved";
            } else {
                EXPECT_FALSE(reporter.messages.empty()) << "refused without a message";
            }
        }
        EXPECT_EQ(gk_curve_live_count(), live) << "curve records leaked";
    }

    // Into a collection holding the drawing: a refused load changes nothing
    // (its saved bytes and its curve records); an accepted one is undone by
    // loading the drawing again.
    void LoadIntoDrawing(const DamagedCopy& copy, bool memoryForm, bool clearFirst)
    {
        const int32_t live = gk_curve_live_count();
        reporter.messages.clear();
        if (LoadBytes(*target, copy.bytes, memoryForm, clearFirst)) {
            // An accepted copy has altered the target, so a new one is loaded from the kept bytes,
            // in memory form whichever form the copy had. This also brings the number of live
            // records back to the one taken at the start, as the same drawing is held again.
            target = std::make_unique<CTLXCurves>();
            ASSERT_TRUE(LoadBytes(*target, targetBytes, true, true));
        } else {
            EXPECT_FALSE(reporter.messages.empty()) << "refused without a message";
            // Compared in memory form for both kinds of copy, since that is the form targetBytes
            // was saved in.
            EXPECT_TRUE(Saved(*target, true) == targetBytes) << "a refused load changed the drawing";
        }
        EXPECT_EQ(gk_curve_live_count(), live) << "curve records leaked";
    }

    // The trace covers both loads, so a failure in either names the form and the damage. The
    // clearFirst flag reaches just the load into the held drawing; the fresh collection is loaded
    // with it set.
    void TryCopy(const DamagedCopy& copy, bool memoryForm, bool clearFirst)
    {
        SCOPED_TRACE(::testing::Message() << (memoryForm ? "memory form: " : "disk form: ") << copy.what);
        LoadIntoFresh(copy, memoryForm);
        LoadIntoDrawing(copy, memoryForm, clearFirst);
    }

    // Prepares two sides: the drawing whose saved bytes get damaged, and a target that already
    // holds content a refused load could spoil. The target is loaded from targetBytes and not
    // built in place, so the tests rely on a load followed by a save giving the same bytes; if
    // that broke, refused loads would be reported as changes.
    void SetUp() override
    {
        ResourceFileTest::SetUp();
        BuildEveryKindDrawing(drawing);
        CTLXCurves held;
        BuildEveryKindDrawing(held);
        targetBytes = Saved(held, true);
        target = std::make_unique<CTLXCurves>();
        ASSERT_TRUE(LoadBytes(*target, targetBytes, true, true));
    }

    CTLXCurves drawing;
    std::vector<uint8_t> targetBytes;
    std::unique_ptr<CTLXCurves> target;
};

// The parameter is the form of the stream: false for the disk image, true for the memory snapshot.
class DamagedDrawingBothForms : public DamagedDrawingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DamagedDrawingBothForms, EveryDamagedCopyLoadsOrIsRefusedCleanly)
{
    const bool memoryForm = GetParam();
    const std::vector<uint8_t> whole = Saved(drawing, memoryForm);
    ASSERT_GT(whole.size(), 100u);
    // Each form has its own seed, so the two runs do not draw the same sequence of damage.
    Damager damager(whole, memoryForm ? 0x5EED2u : 0x5EED1u);
    constexpr int kCopies = 160;
    for (int i = 0; i < kCopies; ++i) {
        // Every third copy is loaded without clearing first. As 3 and 4 share no factor, each of
        // the four kinds of damage meets both settings within 12 copies; byte flips, for instance,
        // come at 0, 4 and 8, and 8 is the one that does not clear.
        TryCopy(damager.Make(i), memoryForm, i % 3 != 2);
        // A fatal assertion in a helper leaves just that helper. Without this check the loop would
        // go on with a target that no longer holds the drawing.
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(DiskAndUndoMemory, DamagedDrawingBothForms, ::testing::Values(false, true));

// The target above is built apart from the saved drawing: both must be the
// same to the byte (the builder once left polyline bulges unset).
TEST_F(DamagedDrawingTest, TheDrawingIsBuiltTheSameEveryTime)
{
    CTLXCurves again;
    BuildEveryKindDrawing(again);
    for (const bool memoryForm : {false, true})
        EXPECT_TRUE(Saved(again, memoryForm) == Saved(drawing, memoryForm)) << memoryForm;
}

// Damage once accepted by the readers: the one entity of a drawing with a
// field overwritten, at an offset from the start of its record.
struct MendedCase {
    // The bytes replace as many bytes of the record, so its length and whatever follows keep their
    // places.
    const char* name;
    Builder build;
    size_t offset;
    std::vector<uint8_t> bytes;
    // False: refused as damaged; true: loaded without the entity.
    bool loadsWithoutIt;
};

// Offset of the 16-bit kind within the base block, the same in both forms because the erase stamp
// comes after that block.
constexpr size_t kKindField = 4;
// Base block, then the erase stamp (undo memory only) and the CAM byte.
size_t KindPart(bool memoryForm) { return 20 + (memoryForm ? 2 : 0) + 1; }

std::vector<MendedCase> MendedCases(bool memoryForm)
{
    // The builders are listed in order of kind, starting at kind 1, hence the index of kind minus
    // one.
    const Builder line = EveryKind()[CTLXCurve::kLine - 1];
    const Builder circle = EveryKind()[CTLXCurve::kCircle - 1];
    // Four doubles stand before the sweep in the circle's part: 21 + 32 = 53 on disk, and 55 in
    // undo memory, where the erase stamp adds two bytes.
    const size_t sweep = KindPart(memoryForm) + 4 * sizeof(double);
    // An entity of an unknown kind could never be saved again, so each later
    // save of the drawing failed; a circle read with no sweep likewise.
    return {
        {"kind past the known ones", line, kKindField, ByteBuilder().I16(40).bytes, true},
        {"largest kind", line, kKindField, ByteBuilder().I16(0x7FFF).bytes, true},
        {"circle without sweep", circle, sweep, ByteBuilder().F64(0.0).bytes, false},
        {"circle with a NaN sweep", circle, sweep, ByteBuilder().F64(std::nan("")).bytes, false},
    };
}

TEST_P(DamagedDrawingBothForms, MendedCasesLoadOrAreRefusedCleanly)
{
    const bool memoryForm = GetParam();
    for (const MendedCase& row : MendedCases(memoryForm)) {
        SCOPED_TRACE(row.name);
        CTLXCurves one;
        CTLXCurve& entity = *one.AddNew();
        row.build(entity, one);
        // The entity is also written alone, in the same form, to learn the length of its record.
        CMioMemFile record;
        ASSERT_EQ(entity.Write(record, PurposeOf(memoryForm)), 1);
        DamagedCopy copy{row.name, Saved(one, memoryForm)};
        // The record is taken to be the last thing in the stream, so its start is the difference
        // of the two sizes. With a stream of 200 bytes, a record of 80 and an offset of 4, the
        // field is at 124. Anything stored after the entities would shift this.
        const size_t at = copy.bytes.size() - record.Data().size() + row.offset;
        ASSERT_LE(at + row.bytes.size(), copy.bytes.size());
        std::copy(row.bytes.begin(), row.bytes.end(), copy.bytes.begin() + long(at));

        TryCopy(copy, memoryForm, true);
        // The loads in TryCopy may have left messages, and the count below must be that of one
        // load.
        reporter.messages.clear();
        CTLXCurves loaded;
        EXPECT_EQ(LoadBytes(loaded, copy.bytes, memoryForm, true), row.loadsWithoutIt);
        // Dropping the entity is silent, while a refusal reports exactly once. The collection is
        // empty in both cases, so the count alone would not tell them apart.
        EXPECT_EQ(reporter.messages.size(), row.loadsWithoutIt ? 0u : 1u);
        EXPECT_EQ(loaded.GetCount(), 0);
        CMioMemFile again;
        // An entity of unknown kind left behind would make this save fail.
        EXPECT_EQ(loaded.Save(again, StreamPurpose::MemorySnapshot), 1);
    }
}

// --- Resource files ----------------------------------------------------------

// A resource object behind its file reader, its file writer and its stream
// writer (what it holds, compared without touching the disk).
class IResource {
public:
    // Objects are deleted through pointers to this interface, so the destructor has to be virtual.
    virtual ~IResource() = default;
    virtual bool LoadFile(const std::string& path) = 0;
    virtual bool SaveFile(const std::string& path) const = 0;
    virtual bool Store(CFile& file) const = 0;

    // Serves as a snapshot for comparison and as a check that the content can be written at all. A
    // failed write is recorded without stopping the test, and the bytes written so far are still
    // returned.
    std::vector<uint8_t> Stored() const
    {
        CMemFile file;
        EXPECT_TRUE(Store(file)) << "what was accepted cannot be stored";
        return file.Data();
    }
};

// Brings types with differently named readers and writers under one interface by holding three
// callables, each of which turns its type's own result into a bool.
template <typename T>
class Resource final : public IResource {
public:
    using Load = std::function<bool(T&, const char*)>;
    using Save = std::function<bool(const T&, const char*)>;
    using Write = std::function<bool(const T&, CFile&)>;

    Resource(Load load, Save save, Write write) : m_load(std::move(load)), m_save(std::move(save)), m_write(std::move(write)) {}
    bool LoadFile(const std::string& path) override { return m_load(value, path.c_str()); }
    bool SaveFile(const std::string& path) const override { return m_save(value, path.c_str()); }
    bool Store(CFile& file) const override { return m_write(value, file); }

    // Public so that a row can fill in the sample before the object is passed on as a plain
    // IResource.
    T value;

private:
    Load m_load;
    Save m_save;
    Write m_write;
};

// The extension includes its dot; it completes the file names and, without the dot, names the
// test.
struct ResourceRow {
    const char* extension;
    // An empty resource, or one holding the sample.
    std::function<std::unique_ptr<IResource>(bool sample)> make;
};

// GoogleTest finds this by overload and prints the extension; without it a failing parameter would
// appear as raw bytes.
void PrintTo(const ResourceRow& row, std::ostream* os) { *os << row.extension; }

// T has to be named at each call, because a lambda is not a std::function and nothing can be
// deduced from it.
template <typename T>
ResourceRow Row(const char* extension, std::function<void(T&)> fill, typename Resource<T>::Load load,
                typename Resource<T>::Save save, typename Resource<T>::Write write)
{
    // Captured by value, as the callables must live on in the row after this function returns.
    // Each call makes a separate object, so a test can hold a filled one and an empty one side by
    // side.
    return {extension, [=](bool sample) {
                auto resource = std::make_unique<Resource<T>>(load, save, write);
                if (sample)
                    fill(resource->value);
                return std::unique_ptr<IResource>(std::move(resource));
            }};
}

// Records stored without their name, as in their own files.
template <typename T>
bool WriteUnnamed(const T& record, CFile& file)
{
    return record.Write(file, false) == 1;
}

// For types whose row has no file writer of its own. It goes through the same WriteUnnamed as the
// stream writer, so the file and the compared bytes have one layout.
template <typename T>
bool WriteRecordFile(const T& record, const char* path)
{
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    return WriteUnnamed(record, file);
}

// The sample symbol, also nested in line types and hatch patterns, which puts curve records within
// reach of damage there too. The name and the count of three curves are checked by the symbol test
// below.
void FillSymbol(CSymbol& symbol)
{
    symbol.m_name = "Rivet";
    CTLXCurves& curves = symbol.GetCurves();
    curves.AddNew()->SetLine(P(0, 0), P(2, 1), CTLXCurve::kLine);
    curves.AddNew()->SetGeometry(Outline(1), false, CTLXCurve::kPolyline);
    CTLXCurve& circle = *curves.AddNew();
    // The geometry is first set as an arc, then detached and given back to the entity under the
    // circle kind.
    circle.SetArcRecord(4, 5, 7.5, 0.3, 2.0, -1);
    circle.SetGeometry(circle.DetachGeometry(), false, CTLXCurve::kCircle);
}

void FillLineType(CLineType& type)
{
    type.m_description = "-- o --";
    type.m_solid = 0;
    type.m_dashPoints.AddXY(4, 0);
    type.m_dashPoints.AddXY(-1.5, 0.5);
    // Built completely before it is moved into the list, which takes over the pointer; it must not
    // be used after that.
    auto symbol = std::make_unique<CLineTypeSymbol>();
    FillSymbol(symbol->m_symbol);
    symbol->m_spacing = 12;
    type.m_symbols.Add(std::move(symbol));
}

// The table is built on the first call and shared afterwards, so it is ready when the test
// parameters are gathered, whatever the order of static initialisation. Each row gives the sample,
// the file reader, the file writer and the stream writer; readers and writers that return a number
// count as successful only at 1.
const std::vector<ResourceRow>& ResourceRows()
{
    static const std::vector<ResourceRow> rows = {
        Row<CTLXLayers>(".lay",
            [](CTLXLayers& layers) {
                CTLXLayer ribs("Ribs");
                ribs.m_note = "outlines";
                ribs.m_lineTypeName = "Dashed";
                layers.AddLayer(ribs);
                layers.AddLayer(CTLXLayer("Holes"));
            },
            [](CTLXLayers& l, const char* path) { return l.LoadFromFile(path) == 1; },
            [](const CTLXLayers& l, const char* path) { return l.SaveToFile(path) == 1; },
            [](const CTLXLayers& l, CFile& file) { return l.Write(file) == 1; }),
        Row<CLineType>(".lnp", FillLineType,
            [](CLineType& t, const char* path) { return t.ReadFile(path) == 1; },
            [](const CLineType& t, const char* path) { return t.WriteFile(path) == 1; },
            WriteUnnamed<CLineType>),
        Row<CHatchPattern>(".hst",
            [](CHatchPattern& h) {
                h.m_comment = "iron";
                h.m_family = "ANSI";
                CHatchLine* line = h.m_lines.AddNew();
                line->m_spacing = 3.175;
                FillLineType(line->m_lineType);
                FillSymbol(h.m_symbols.AddNew()->m_symbol);
            },
            [](CHatchPattern& h, const char* path) { return h.ReadFile(path) == 1; },
            WriteRecordFile<CHatchPattern>, WriteUnnamed<CHatchPattern>),
        Row<CDimStyle>(".qst", [](CDimStyle& s) { s = SampleDimStyle(); },
            [](CDimStyle& s, const char* path) { return s.ReadFile(path) == 1; },
            WriteRecordFile<CDimStyle>, WriteUnnamed<CDimStyle>),
        Row<CTextStyle>(".tst", [](CTextStyle& s) { s = SampleTextStyle("Titles"); },
            [](CTextStyle& s, const char* path) { return s.ReadFile(path) == 1; },
            WriteRecordFile<CTextStyle>, WriteUnnamed<CTextStyle>),
        Row<CLineWeightTable>(".lwe",
            [](CLineWeightTable& w) {
                w.InsertWeight(70);
                w.SetColorWeight(3, 50);
                w.SetApplyOnScreen(1);
            },
            [](CLineWeightTable& w, const char* path) { return w.ReadWeightsFile(path) == 1; },
            [](const CLineWeightTable& w, const char* path) { return w.WriteWeightsFile(path) == 1; },
            [](const CLineWeightTable& w, CFile& file) { return w.WriteWeights(file) == 1; }),
        Row<CColorPalette>(".cco", [](CColorPalette& p) { p.SetColor(5, RgbColor(1, 2, 3)); },
            [](CColorPalette& p, const char* path) { return p.LoadColors(path); },
            [](const CColorPalette& p, const char* path) { return p.SaveColors(path); },
            [](const CColorPalette& p, CFile& file) { return p.WriteColors(file); }),
        Row<CLayerCategories>(".lca",
            [](CLayerCategories& c) {
                CLayerCategory& wood = *c.AddNew();
                wood.m_name = "Wood";
                // One category has a rule and the other none, so both shapes occur in the file.
                wood.m_rules.AddNew()->m_namePattern = "R*";
                c.AddNew()->m_name = "Metal";
            },
            [](CLayerCategories& c, const char* path) { return c.LoadFile(path); },
            [](const CLayerCategories& c, const char* path) { return c.SaveFile(path); },
            [](const CLayerCategories& c, CFile& file) { return c.Write(file) == 1; }),
        Row<CSymbol>(".kvs", FillSymbol,
            [](CSymbol& s, const char* path) { return s.ReadFile(path); },
            [](const CSymbol& s, const char* path) { return s.WriteFile(path); },
            [](const CSymbol& s, CFile& file) {
                CArchive ar(file, CArchive::store);
                const bool written = s.Write(ar, true);
                // The archive buffers its output; flushing hands the bytes to the memory file
                // before the caller reads them.
                ar.Flush();
                return written;
            }),
    };
    return rows;
}

class DamagedResourceFileTest : public ResourceFileTest, public ::testing::WithParamInterface<ResourceRow> {};

TEST_P(DamagedResourceFileTest, EveryDamagedCopyLoadsOrIsRefusedCleanly)
{
    const ResourceRow& row = GetParam();
    const std::string damaged = PathOf(std::string("damaged") + row.extension);
    const std::string samplePath = PathOf(std::string("sample") + row.extension);
    // The sample goes through the real file writer and is read back, so the damage is applied to
    // what a user's file would contain.
    ASSERT_TRUE(row.make(true)->SaveFile(samplePath));
    const std::vector<uint8_t> whole = ReadBytes(std::string("sample") + row.extension);
    ASSERT_FALSE(whole.empty());

    std::unique_ptr<IResource> held = row.make(true);
    const std::vector<uint8_t> before = held->Stored();
    // The file length is part of the seed, so formats of different length get different damage; a
    // change in a sample's length also changes which copies are tried.
    Damager damager(whole, 0xF11E5u + static_cast<uint32_t>(whole.size()));
    constexpr int kCopies = 40;
    for (int i = 0; i < kCopies; ++i) {
        const DamagedCopy copy = damager.Make(i);
        SCOPED_TRACE(std::string(row.extension) + ": " + copy.what);
        WriteBytes(std::string("damaged") + row.extension, copy.bytes);
        const int32_t live = gk_curve_live_count();
        {
            reporter.messages.clear();
            std::unique_ptr<IResource> fresh = row.make(false);
            // The stored bytes are dropped here; the call matters for its own check that accepted
            // content can be written.
            if (fresh->LoadFile(damaged))
                fresh->Stored();
            else
                EXPECT_FALSE(reporter.messages.empty()) << "refused without a message";
        }
        EXPECT_EQ(gk_curve_live_count(), live) << "curve records leaked";

        reporter.messages.clear();
        if (held->LoadFile(damaged)) {
            // An accepted copy replaced the content, so a new sample is made for the next round to
            // match the bytes kept in before. The record count below holds because each sample of
            // a row contains the same curves.
            held = row.make(true);
        } else {
            EXPECT_FALSE(reporter.messages.empty()) << "refused without a message";
            EXPECT_TRUE(held->Stored() == before) << "a refused load changed the target";
        }
        EXPECT_EQ(gk_curve_live_count(), live) << "curve records leaked";
    }
}

// A refused symbol file once renamed the symbol after the file all the same.
class SymbolFileDamageTest : public ResourceFileTest {};

TEST_F(SymbolFileDamageTest, ARefusedFileKeepsTheSymbolsName)
{
    CSymbol sample;
    FillSymbol(sample);
    ASSERT_TRUE(sample.WriteFile(PathOf("Sample.kvs").c_str()));
    std::vector<uint8_t> bytes = ReadBytes("Sample.kvs");
    // With just the last byte missing, nearly the whole symbol can still be read, so the refusal
    // has to undo or hold back almost everything. The file is called Cut, so a wrong rename would
    // show up against the name Rivet.
    bytes.resize(bytes.size() - 1);
    WriteBytes("Cut.kvs", bytes);
    CSymbol held;
    FillSymbol(held);
    EXPECT_FALSE(held.ReadFile(PathOf("Cut.kvs").c_str()));
    EXPECT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(std::string(held.m_name), "Rivet");
    EXPECT_EQ(held.GetCurves().GetCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(EveryResourceFile, DamagedResourceFileTest, ::testing::ValuesIn(ResourceRows()),
                         [](const ::testing::TestParamInfo<ResourceRow>& info) {
                             // Skips the dot, which GoogleTest does not accept in a test name:
                             // .lay becomes lay.
                             return std::string(info.param.extension + 1);
                         });

} // namespace
