// The native CAD drawing file: its bytes, plain and compressed, the versions
// it accepts, and what a refused or failed file leaves behind.

#include "drawing/document/CadDrawing.h"
#include "drawing/document/CadDrawingArray.h"
#include "drawing/document/CamDrawing.h"
#include "drawing/formats/DrawingFileSections.h"

#include "drawing/entities/DrawingTestBuilder.h"
#include "support/FileSizeLimit.h"
#include "support/ResourceTestBytes.h"
#include "drawing/formats/ZipArchiveWriter.h"
#include "drawing/formats/ZipTestTools.h"

#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/TLXCurve.h"
#include "core/Globals.h"
#include "geomlib/gk_tolerance.h"
#include "platform/File.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

// Saves drawings in the native format, damages or patches the bytes and loads them again, in plain
// and compressed form. The measure of equality is the drawing's plain stream: a test takes it
// before and after a step and compares the two, so a change in a stored section shows without
// being looked for by name. Several tests patch at fixed places, which depend on the order of
// sections that the test of the empty drawing spells out. Refused files and failed saves are also
// held to one message and an unchanged modification count.
std::vector<uint8_t> EmptyCurveStream()
{
    CMemFile file;
    // The same purpose as a drawing's save uses for its curves; the expected bytes of the empty
    // drawing are put together from this stream.
    CTLXCurves().Save(file, StreamPurpose::DiskImage);
    return file.Data();
}

template <typename Resource>
std::vector<uint8_t> StreamOf(const Resource& resource)
{
    CMemFile file;
    CArchive ar(file, CArchive::store);
    resource.Write(ar);
    return file.Data();
}

// FillDrawing makes a drawing rich enough that a lost section shows, Saved goes through a file on
// disk, and StreamBytes gives the form that comparisons are made in.
class CadDrawingFileTest : public ResourceFileTest
{
protected:
    // A drawing of the 28 kinds, every table and a few of the stored sections.
    static void FillDrawing(CCadDrawing& drawing)
    {
        // The entities are built aside and then handed over with their ownership. The fixture's
        // other settings follow on the drawing that now holds them.
        auto curves = std::make_unique<CTLXCurves>();
        every_kind::BuildEveryKindDrawing(*curves);
        drawing.SetCurves("", std::move(curves));
        CViewWindow window;
        window.box.SetFromCorners(-5, -6, 50, 60);
        drawing.GetNamedViews().Add("Detail", window);
        drawing.GetPalette().SetColor(9, RgbColor(1, 2, 3));
        drawing.GetLayerCategories().AddNew();
        CBoundingBox limits;
        limits.SetFromCorners(0, 0, 420, 297);
        drawing.SetLimits(limits, true);
        // The one entry gives the history section a length of its own, so tests that cut the
        // section out measure it instead of assuming a size.
        drawing.GetHistory().AddEntry().m_path = "/old/copy.kv1";
        // The tolerance test looks for this very value in the loaded entities.
        drawing.GetSetup().m_Tolerance = 0.05;
    }

    // A successful save sets the modification count back to 0, so tests that need a modified
    // drawing call SetModified after this, not before.
    std::vector<uint8_t> Saved(CCadDrawing& drawing, const std::string& name, bool compressed)
    {
        EXPECT_EQ(drawing.SaveToFile(PathOf(name).c_str(), compressed), 1);
        return ReadBytes(name);
    }

    // The drawing's plain stream, as a second save would write it.
    static std::vector<uint8_t> StreamBytes(CCadDrawing& drawing)
    {
        // Writes to memory and leaves the modification count alone. The test of cut files depends
        // on that: it takes this stream between SetModified and its check that the count is still
        // 1.
        CMioMemFile file;
        EXPECT_EQ(drawing.Write(file, false), 1);
        return file.Data();
    }
};

TEST_F(CadDrawingFileTest, NewEmptyDrawingSavedPlainHasTheSectionsInOrder)
{
    CCadDrawing drawing;
    const std::vector<uint8_t> bytes = Saved(drawing, "empty.kv1", false);
    // A history built on its own supplies the default folder and save types, so these are not
    // repeated here as numbers. The creation time differs from one drawing to the next and is
    // taken from the drawing itself.
    CFileHistory history;
    // The header takes 9 bytes and the extents 4 * 8 = 32, so the history starts at byte 41. Other
    // tests cut and patch at these places; a change of the order here has to be carried over to
    // them.
    ByteBuilder expected;
    expected.Append({0x6B, 0x76, 0x31, 0x56, 0x30, 0x2E, 0x30, 0x33, 0x00})  // "kv1V0.03" NUL
        .F64(0).F64(0).F64(0).F64(0)                          // extents: left, right, top, bottom
        .Text("v1.00")                                        // history
        .I32(drawing.GetHistory().m_created)                  //   created
        .I32(2).I32(history.m_folderType)                     //   maximum items, folder type
        .I32(history.m_saveType).I32(history.m_saveAsType)    //   save type, save-as type
        .Text(history.m_customFolder.str())                   //   custom folder
        .I32(0)                                               //   no copies
        .Text("v1.01").F64(0).F64(0).F64(g_DrawingTolerance)  // setup record
        .Append(EmptyCurveStream())                           // curve stream
        .I32(0)                                               // no raster image
        .Text("v1.00").I32(0)                                 // symbol library
        .F64(0).F64(0).F64(0).F64(0)                          // stored extents: left, right, bottom, top
        .Text("v1.00").I32(0)                                 // named views
        .Append(StreamOf(CColorPalette()))                    // 1024 palette bytes
        .Append(StreamOf(CLineWeightTable()))                 // line weights
        .Text("v1.00").I32(0)                                 // layer categories
        .F64(0).F64(0).F64(0).F64(0)                          // limits: left, right, top, bottom
        .I32(0);                                              // limits off
    EXPECT_EQ(bytes, expected.bytes);
}

TEST_F(CadDrawingFileTest, CompressedFileHoldsThePlainBytesAsItsOnlyEntry)
{
    CCadDrawing drawing;
    FillDrawing(drawing);
    const std::vector<uint8_t> plain = Saved(drawing, "plain.kv1", false);
    const std::vector<uint8_t> zip = Saved(drawing, "packed.kv1", true);
    // Guards the reads below, which index into the archive's first bytes.
    ASSERT_GE(zip.size(), 4u);
    EXPECT_EQ(LeAt(zip, 0, 4), 0x04034B50u);  // 50 4B 03 04
    EXPECT_EQ(LeAt(zip, 6, 2), 2u);           // flags
    EXPECT_EQ(LeAt(zip, 8, 2), 8u);           // deflate
    // The fixed part of a local header is 30 bytes long and the entry's name follows it, here five
    // characters.
    EXPECT_EQ(std::string(zip.begin() + 30, zip.begin() + 35), "a.dat");

    // Programs from outside open the archive, so a mistake shared by the drawing's own writer and
    // reader would still show.
    const CommandResult unzip = UnzipTest(PathOf("packed.kv1"));
    EXPECT_EQ(unzip.status, 0) << unzip.output;
    const CommandResult python = PythonZipList(PathOf("packed.kv1"));
    // The whole output has to be this one line, so a second listed entry would fail the comparison
    // as well as a wrong size.
    EXPECT_EQ(python.output, "a.dat " + std::to_string(plain.size()) + " " + std::to_string(plain.size()) + "\n");
    const CommandResult extracted = RunCommand("unzip -p '" + PathOf("packed.kv1") + "' a.dat > '" +
                                               PathOf("a.dat") + "'");
    EXPECT_EQ(extracted.status, 0);
    EXPECT_EQ(ReadBytes("a.dat"), plain);
}

TEST_F(CadDrawingFileTest, PlainAndCompressedFilesReadBackToTheSameDrawing)
{
    CCadDrawing drawing;
    FillDrawing(drawing);
    // Taken before the first save. That the loaded drawings match it also shows that saving adds
    // nothing to the stored data, such as another history entry.
    const std::vector<uint8_t> before = StreamBytes(drawing);
    for (const bool compressed : {false, true}) {
        // Both rounds use the same name, so the compressed file is written over the plain one and
        // the load has to tell the form from the content.
        Saved(drawing, "drawing.kv1", compressed);
        CCadDrawing loaded;
        EXPECT_EQ(loaded.LoadFromFile(PathOf("drawing.kv1").c_str()), 1);
        EXPECT_TRUE(reporter.messages.empty());
        EXPECT_EQ(StreamBytes(loaded), before) << (compressed ? "compressed" : "plain");
        // The name is not part of the stream compared above, so it is checked by itself.
        EXPECT_EQ(loaded.GetFileName(), CString(PathOf("drawing.kv1")));
        EXPECT_EQ(loaded.GetCurves()->FindById(every_kind::IdOfKind(28))->GetKind(), CTLXCurve::kPrintArea);
        EXPECT_EQ(loaded.GetHistory().GetCount(), 1);
        EXPECT_EQ(loaded.GetHistory().m_maxItems, 2);
        EXPECT_TRUE(loaded.AreLimitsOn());
        EXPECT_EQ(loaded.GetNamedViews().GetCount(), 1);
    }
}

TEST_F(CadDrawingFileTest, EntitiesReadWorkToTheDrawingsOwnTolerance)
{
    CCadDrawing drawing;
    FillDrawing(drawing);
    Saved(drawing, "drawing.kv1", false);
    CCadDrawing loaded;
    ASSERT_EQ(loaded.LoadFromFile(PathOf("drawing.kv1").c_str()), 1);
    const CTLXCurves& curves = *loaded.GetCurves();
    // The value comes from the setup record, which stands before the curve stream in the file and
    // so is known by the time the entities are read.
    EXPECT_EQ(curves.GetTolerance(), 0.05);
    // Entities answer for their tolerance themselves, so the collection having the right one is
    // not enough.
    for (int i = 0; i < curves.GetCount(); ++i)
        EXPECT_EQ(curves.GetItem(i)->GetTolerance(), 0.05) << i;
    // A new drawing must agree with itself too, before a file or a setting has brought the two
    // values together.
    EXPECT_EQ(CCadDrawing().GetCurves()->GetTolerance(), CCadDrawing().GetSetup().m_Tolerance);
}

// The header's version decides what the file holds.
TEST_F(CadDrawingFileTest, HeaderVersionsAndKinds)
{
    CCadDrawing source;
    FillDrawing(source);
    const std::vector<uint8_t> current = StreamBytes(source);
    // The same stream without its history section, as files before V0.03 have it.
    CMemFile history;
    {
        // The inner block ends the archive before the length of what it wrote is used.
        CArchive ar(history, CArchive::store);
        source.GetHistory().Write(ar);
    }
    std::vector<uint8_t> older(current);
    // Header and extents take 9 + 32 = 41 bytes, and the history stands directly behind them.
    older.erase(older.begin() + 9 + 32, older.begin() + 9 + 32 + static_cast<long>(history.GetLength()));
    // The header reads kv1V0.03, so byte 7 is the last digit of the version: this makes it V0.02,
    // and the '4' below makes V0.04. Byte 2 is the digit of the kind, so changing it gives kv2.
    older[7] = '2';
    std::vector<uint8_t> newer(current);
    newer[7] = '4';
    std::vector<uint8_t> cam(current);
    cam[2] = '2';

    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        bool opens;
        // Null for the files that open; the loop goes on to the next case before it would search
        // for it.
        const char* message;
    } cases[] = {
        {"current.kv1", current, true, nullptr},
        {"older.kv1", older, true, nullptr},
        {"newer.kv1", newer, false, "has an invalid format version"},
        {"cam.kv1", cam, false, "Unknown file format"},
    };
    for (const Case& c : cases) {
        reporter.messages.clear();
        WriteBytes(c.name, c.bytes);
        CCadDrawing drawing;
        // The drawing holds a line of its own, so a refusal that emptied it would show, and so
        // would a load that merely added to it.
        drawing.GetCurves()->AddNew()->SetLine(every_kind::P(0, 0), every_kind::P(3, 4), CTLXCurve::kLine);
        const std::vector<uint8_t> unchanged = StreamBytes(drawing);
        EXPECT_EQ(drawing.LoadFromFile(PathOf(c.name).c_str()), c.opens ? 1 : 0) << c.name;
        if (c.opens) {
            EXPECT_TRUE(reporter.messages.empty()) << c.name;
            // One entity of the built drawing does not come back from a file, hence one fewer. The
            // line drawn above is not counted either: a load replaces what was there.
            EXPECT_EQ(drawing.GetCurves()->GetCount(), source.GetCurves()->GetCount() - 1) << c.name;
            continue;
        }
        // Stops here if there is no message, since the next line reads the first one.
        ASSERT_EQ(reporter.messages.size(), 1u) << c.name;
        EXPECT_NE(reporter.messages[0].text.Find(c.message), -1) << reporter.messages[0].text.c_str();
        EXPECT_EQ(StreamBytes(drawing), unchanged) << c.name;
    }
}

TEST_F(CadDrawingFileTest, OlderFileKeepsTheHistoryBuiltWithTheDrawing)
{
    CCadDrawing source;
    std::vector<uint8_t> bytes = StreamBytes(source);
    CMemFile history;
    {
        CArchive ar(history, CArchive::store);
        source.GetHistory().Write(ar);
    }
    // 41 is again header plus extents. The source is empty, but its history section still holds
    // its settings, so its length is measured.
    bytes.erase(bytes.begin() + 41, bytes.begin() + 41 + static_cast<long>(history.GetLength()));
    bytes[7] = '2';
    WriteBytes("old.kv1", bytes);
    CCadDrawing drawing;
    // This entry must be gone after the load. A file without a history section gives the drawing a
    // history as a new drawing has it, with no entries and a maximum of 2, not the one it had
    // collected before.
    drawing.GetHistory().AddEntry();
    ASSERT_EQ(drawing.LoadFromFile(PathOf("old.kv1").c_str()), 1);
    EXPECT_EQ(drawing.GetHistory().GetCount(), 0);
    EXPECT_EQ(drawing.GetHistory().m_maxItems, 2);
}

// A cut plain file is always refused. A cut archive whose entry survived
// whole (only the end record lost) may load: its CRC vouches for the data.
TEST_F(CadDrawingFileTest, EveryCutOfAFileIsRefusedWithOneMessageOrLoadsWhole)
{
    CCadDrawing source;
    FillDrawing(source);
    const std::vector<uint8_t> complete = StreamBytes(source);
    for (const bool compressed : {false, true}) {
        const std::vector<uint8_t> whole = Saved(source, "whole.kv1", compressed);
        // Cuts go byte by byte through the first 300 and the last 300 bytes, where headers and end
        // records lie, and in steps of 13 between: after 299 comes 300, then 313. The full length
        // is not among them, so what is loaded is really cut.
        for (size_t length = 0; length < whole.size();
             length += (length < 300 || whole.size() - length < 300) ? 1 : 13) {
            SCOPED_TRACE(::testing::Message() << (compressed ? "compressed" : "plain") << " cut at " << length);
            CCadDrawing target;
            target.GetCurves()->AddNew()->SetLine(every_kind::P(0, 0), every_kind::P(5, 5), CTLXCurve::kLine);
            // The count of 1 has to outlast the refusal. A load that marked the drawing as saved
            // before it had finished would show as 0.
            target.SetModified();
            const std::vector<uint8_t> before = StreamBytes(target);
            reporter.messages.clear();
            WriteBytes("cut.kv1", std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(length)));
            // A cut that loads is accepted for the compressed form alone, and then it has to give
            // the complete drawing, not a part of it.
            if (target.LoadFromFile(PathOf("cut.kv1").c_str()) == 1) {
                EXPECT_TRUE(compressed);
                EXPECT_EQ(StreamBytes(target), complete);
                continue;
            }
            EXPECT_EQ(reporter.messages.size(), 1u);
            EXPECT_EQ(target.GetModificationsSinceSave(), 1);
            if (StreamBytes(target) != before) {
                ADD_FAILURE() << "the open drawing changed";
                // Ends the test at the first drawing that changed, instead of reporting the same
                // failure for hundreds of cuts.
                return;
            }
        }
    }
}

TEST_F(CadDrawingFileTest, FlippedBitsNeverCrashAndARefusalChangesNothing)
{
    CCadDrawing source;
    FillDrawing(source);
    const std::vector<uint8_t> whole = StreamBytes(source);
    // A fixed start gives the same 400 flips in each run, so a failure can be repeated from the
    // position it prints.
    uint32_t seed = 12345;
    for (int round = 0; round < 400; ++round) {
        std::vector<uint8_t> bytes(whole);
        // Unsigned arithmetic wraps at 32 bits by definition, which the generator relies on.
        seed = seed * 1103515245u + 12345u;
        const size_t at = seed % bytes.size();
        // The remainder is taken before the shift, so the shift is 0 to 7 and one bit changes. In
        // the first round the seed becomes 3554416254; shifted right by 16 that is 54236, which
        // leaves 4, so the mask is 0x10.
        bytes[at] ^= static_cast<uint8_t>(1u << (seed >> 16) % 8);
        reporter.messages.clear();
        WriteBytes("flipped.kv1", bytes);
        CCadDrawing target;
        const std::vector<uint8_t> before = StreamBytes(target);
        // A flip that is accepted is not looked at further: a changed coordinate or colour can be
        // just as valid as the old one.
        if (target.ReadFile(PathOf("flipped.kv1").c_str()) == 0) {
            EXPECT_EQ(reporter.messages.size(), 1u) << "flip at " << at;
            EXPECT_EQ(StreamBytes(target), before) << "flip at " << at;
        }
    }
}

// The extents section comes first and gives the values the entities after
// it are read to; a file refused later leaves the drawing's values, and
// those in force on the thread, as they were.
TEST_F(CadDrawingFileTest, RefusedFileLeavesTheToleranceAsItWas)
{
    CCadDrawing large;
    // The line spans 1.3 million units across, far from the 30 by 40 of the open drawing, so
    // tolerance values taken over from this file would differ from the drawing's.
    large.GetCurves()->AddNew()->SetLine(every_kind::P(-4e5, 0), every_kind::P(9e5, 7e5), CTLXCurve::kLine);
    std::vector<uint8_t> bytes = StreamBytes(large);
    // Half the stream still holds the header and the extents, so the file's values have been read
    // when the cut is met.
    bytes.resize(bytes.size() / 2);
    WriteBytes("cut.kv1", bytes);

    CCadDrawing drawing;
    drawing.GetCurves()->AddNew()->SetLine(every_kind::P(0, 0), every_kind::P(30, 40), CTLXCurve::kLine);
    drawing.GetSetup().m_Tolerance = 0.05;
    // Brings the drawing's values in line with its line and its new tolerance before they are
    // noted down; noted earlier, they would be compared with an outdated state.
    drawing.UpdateToleranceScale();
    const CCurveTolerance values = drawing.GetCurveTolerance();
    // The values in force on the thread are kept separately from the drawing's, because a refused
    // read could restore one and forget the other.
    const CCurveTolerance inForce = CCurveTolerance::InForce();
    const double tolerance = drawing.GetCurves()->GetTolerance();
    // Reading by file name and reading from a stream are separate ways in, and both have to put
    // the values back.
    for (const bool fromFile : {true, false}) {
        SCOPED_TRACE(fromFile ? "file" : "stream");
        reporter.messages.clear();
        // Built anew in each round, so the read starts at the first byte.
        CMioMemFile stream(bytes);
        EXPECT_EQ(fromFile ? drawing.ReadFile(PathOf("cut.kv1").c_str()) : drawing.Read(stream), 0);
        EXPECT_EQ(reporter.messages.size(), 1u);
        EXPECT_EQ(drawing.GetCurveTolerance().factor, values.factor);
        EXPECT_EQ(drawing.GetCurveTolerance().unitScale, values.unitScale);
        EXPECT_EQ(gk_get_tolerance_factor(), inForce.factor);
        EXPECT_EQ(gk_get_unit_scale(), inForce.unitScale);
        EXPECT_EQ(drawing.GetCurves()->GetTolerance(), tolerance);
    }
}

// One-entry archive of the bytes as a compressed drawing file stores them.
std::vector<uint8_t> ArchiveOf(const std::vector<uint8_t>& entry)
{
    uint32_t error = 0;
    // The memory is given a limit with room to spare for data that does not shrink: 2097152 bytes
    // of entry get 262144 + 4096 more, 2363392 in all.
    auto writer = CZipArchiveWriter::CreateInMemory(entry.size() + entry.size() / 8 + 4096, error);
    EXPECT_EQ(writer->AddBuffer("a.dat", entry.data(), entry.size()), kZipOk);
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    EXPECT_EQ(writer->GetMemory(bytes, size), kZipOk);
    // The bytes are copied while the writer that gave out the pointer still exists; it goes at the
    // end of this function.
    return std::vector<uint8_t>(bytes, bytes + size);
}

// Bytes deflate cannot shrink: stored as they are, so a byte of the archive
// stands for the entry's byte at the same place.
std::vector<uint8_t> Noise(size_t size)
{
    std::vector<uint8_t> noise(size);
    uint32_t seed = 7;
    for (uint8_t& b : noise) {
        seed = seed * 1103515245u + 12345u;
        // Takes the top eight bits, because the low bits of such a generator repeat after short
        // periods and deflate could shrink them.
        b = static_cast<uint8_t>(seed >> 24);
    }
    return noise;
}

// A compressed file is read as its entry expands: what is no drawing is
// refused on its first bytes, before the rest of the entry (here damaged
// near its end) is expanded; a sound stream whose entry goes on into damage
// is refused when the rest is checked, the drawing unchanged.
TEST_F(CadDrawingFileTest, CompressedStreamIsCheckedAsItExpands)
{
    CCadDrawing source;
    FillDrawing(source);
    std::vector<uint8_t> notADrawing = ToBytes("This is no drawing.");
    // Two megabytes put the damage far behind the opening bytes, so refusing early and refusing at
    // the end can be told apart.
    const std::vector<uint8_t> noise = Noise(size_t{1} << 21);
    notADrawing.insert(notADrawing.end(), noise.begin(), noise.end());
    std::vector<uint8_t> drawingThenNoise = StreamBytes(source);
    drawingThenNoise.insert(drawingThenNoise.end(), noise.begin(), noise.end());
    const struct
    {
        const char* name;
        std::vector<uint8_t> entry;
        const char* message;
    } cases[] = {
        {"not a drawing", notADrawing, "Unknown file format"},
        {"a drawing, then damage", drawingThenNoise, "damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> zip = ArchiveOf(c.entry);
        // At nine tenths of the archive the changed byte lies in the noise, behind the text or the
        // drawing's stream and well before the archive's closing records.
        zip[zip.size() * 9 / 10] ^= 0x40;
        WriteBytes("packed.kv1", zip);
        reporter.messages.clear();
        CCadDrawing drawing;
        drawing.GetCurves()->AddNew()->SetLine(every_kind::P(0, 0), every_kind::P(3, 4), CTLXCurve::kLine);
        const std::vector<uint8_t> before = StreamBytes(drawing);
        EXPECT_EQ(drawing.LoadFromFile(PathOf("packed.kv1").c_str()), 0);
        ASSERT_EQ(reporter.messages.size(), 1u);
        // The message tells which check came first. Had the whole entry been expanded before its
        // format was looked at, the first case would be reported as damaged too.
        EXPECT_NE(reporter.messages[0].text.Find(c.message), -1) << reporter.messages[0].text.c_str();
        EXPECT_EQ(StreamBytes(drawing), before);
    }
    // Undamaged, the bytes after the stream are left unread.
    WriteBytes("packed.kv1", ArchiveOf(drawingThenNoise));
    // The last case left its message behind, and this load has to give none.
    reporter.messages.clear();
    CCadDrawing drawing;
    EXPECT_EQ(drawing.LoadFromFile(PathOf("packed.kv1").c_str()), 1);
    EXPECT_TRUE(reporter.messages.empty());
}

// An entry announcing more than any drawing holds is refused saying so,
// before any of it is expanded.
TEST_F(CadDrawingFileTest, CompressedEntryAnnouncingTooMuchIsRefused)
{
    CCadDrawing source;
    std::vector<uint8_t> zip = ArchiveOf(StreamBytes(source));
    // The central directory's uncompressed size.
    const size_t central = LeAt(zip, zip.size() - 6, 4);
    // The end record is 22 bytes long when it has no comment and holds the directory's offset at
    // byte 16, six bytes before the end. The signature confirms that the offset was read from the
    // right place before anything is patched.
    ASSERT_EQ(LeAt(zip, central, 4), 0x02014B50u);
    // The size stands in the central directory, 24 bytes into the entry, and in the local header
    // at byte 22. Both are changed, so the two still agree. The bytes FF FF FF 7F, lowest first,
    // announce 2147483647.
    for (size_t at : {central + 24, size_t{22}})
        for (int i = 0; i < 4; ++i)
            zip[at + static_cast<size_t>(i)] = i == 3 ? 0x7F : 0xFF;
    WriteBytes("packed.kv1", zip);
    CCadDrawing drawing;
    EXPECT_EQ(drawing.LoadFromFile(PathOf("packed.kv1").c_str()), 0);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_NE(reporter.messages[0].text.Find("too large to be a drawing"), -1) << reporter.messages[0].text.c_str();
}

TEST_F(CadDrawingFileTest, RasterSectionPresentWithoutBytesReadsAsNoPicture)
{
    CCadDrawing source;
    std::vector<uint8_t> bytes = StreamBytes(source);
    // The raster section follows the curve stream: present 1, a placement,
    // a fade colour and length 0.
    const size_t raster = bytes.size() - (4 + 13 + 32 + 13 + 1024 + StreamOf(CLineWeightTable()).size() + 13 + 36);
    // The place is counted from the end, since the curve stream before it has no fixed length.
    // Behind the 4 bytes of the raster flag follow the symbol library with 13, the stored extents
    // with 32, the named views with 13, the palette with 1024, the line weights, the layer
    // categories with 13, and the limits with 32 + 4. This holds for an empty drawing, whose lists
    // are a 9-byte version text and a count of 0.
    ASSERT_EQ(LeAt(bytes, raster, 4), 0u);
    ByteBuilder section;
    section.I32(1).F64(1).F64(2).F64(3).F64(4).I32(0x808080).I32(0);
    bytes.erase(bytes.begin() + static_cast<long>(raster), bytes.begin() + static_cast<long>(raster) + 4);
    // The flag's 4 bytes give way to 4 + 32 + 4 + 4 = 44. The position is worked out again from
    // the start, because the erase made the earlier iterators unusable.
    bytes.insert(bytes.begin() + static_cast<long>(raster), section.bytes.begin(), section.bytes.end());
    WriteBytes("empty-raster.kv1", bytes);
    CCadDrawing drawing;
    ASSERT_EQ(drawing.LoadFromFile(PathOf("empty-raster.kv1").c_str()), 1);
    EXPECT_FALSE(drawing.GetRaster().HasImage());
    // Saved again, the drawing writes the short form with flag 0, and placement and fade colour
    // without a picture are not carried on.
    EXPECT_EQ(StreamBytes(drawing), StreamBytes(source));
}

TEST_F(CadDrawingFileTest, FailedSaveKeepsTheOldFileAndTheModifiedMark)
{
    CCadDrawing drawing;
    FillDrawing(drawing);
    drawing.SetModified();
    for (const bool compressed : {false, true}) {
        reporter.messages.clear();
        // The folder named missing does not exist, so the file cannot be created in either form.
        EXPECT_EQ(drawing.SaveToFile(PathOf("missing/drawing.kv1").c_str(), compressed), 0);
        EXPECT_EQ(reporter.messages.size(), 1u);
        EXPECT_EQ(drawing.GetModificationsSinceSave(), 1);
    }
    // The same drawing saves properly afterwards, so the failures left it usable, and this time
    // the modification count goes back to 0.
    EXPECT_EQ(drawing.SaveToFile(PathOf("drawing.kv1").c_str(), false), 1);
    EXPECT_EQ(drawing.GetModificationsSinceSave(), 0);
}

// An ellipse scaled beyond what its record can give back would leave a file
// that no longer opens: the save fails, says so once and keeps the old file.
TEST_F(CadDrawingFileTest, AnEllipseWhoseRecordCannotReadBackFailsTheSaveAndKeepsTheOldFile)
{
    CCadDrawing drawing;
    FillDrawing(drawing);
    // The good file is saved before the ellipse is added, so there is something to keep and its
    // bytes are known.
    const std::vector<uint8_t> old = Saved(drawing, "drawing.kv1", false);
    CTLXCurve& ellipse = *drawing.GetCurves()->AddNew();
    ellipse.SetEllipse(0.0, 0.0, 1e164, 1e180, 0.0);
    // The sizes grow to about 2.54e165 and 2.54e181. Both are still finite doubles, so a check for
    // infinity on them would not stop this save.
    ellipse.ScaleXY(CPoint2D(0.0, 0.0), 25.4, 25.4, nullptr, nullptr, 0);
    drawing.SetModified();
    for (const bool compressed : {false, true}) {
        reporter.messages.clear();
        EXPECT_EQ(drawing.SaveToFile(PathOf("drawing.kv1").c_str(), compressed), 0);
        EXPECT_EQ(reporter.messages.size(), 1u);
        EXPECT_EQ(drawing.GetModificationsSinceSave(), 1);
        EXPECT_EQ(ReadBytes("drawing.kv1"), old);
    }
}

TEST_F(CadDrawingFileTest, ReadOnlyFileIsNotSavedOverAndSaysSo)
{
    CCadDrawing drawing;
    FillDrawing(drawing);
    const std::vector<uint8_t> old = Saved(drawing, "drawing.kv1", false);
    // Replacing a file by renaming another over it asks for rights on the folder, not on the file,
    // on POSIX systems. A save done that way has to look at the file's own permission to respect
    // it.
    std::filesystem::permissions(PathOf("drawing.kv1"), std::filesystem::perms::owner_read);
    drawing.SetModified();
    for (const bool compressed : {false, true}) {
        reporter.messages.clear();
        EXPECT_EQ(drawing.SaveToFile(PathOf("drawing.kv1").c_str(), compressed), 0);
        ASSERT_EQ(reporter.messages.size(), 1u);
        EXPECT_NE(reporter.messages[0].text.Find("drawing.kv1"), -1) << reporter.messages[0].text.c_str();
        EXPECT_EQ(drawing.GetModificationsSinceSave(), 1);
        EXPECT_EQ(ReadBytes("drawing.kv1"), old);
        // One entry in the folder means that a save that gave up has not left a temporary file
        // beside the drawing.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
    }
}

// Small saves fit the file's buffer, so a full disk shows only when the
// bytes are passed on at the end: the save must still fail, say so once and
// keep the old file.
TEST_F(CadDrawingFileTest, SaveOntoAFullDiskFailsAndKeepsTheOldFile)
{
    CCadDrawing drawing;
    FillDrawing(drawing);
    const std::vector<uint8_t> old = Saved(drawing, "drawing.kv1", false);
    // Makes the new content differ from the saved one, so a file that had been replaced after all
    // could not pass for the old one.
    drawing.GetCurves()->AddNew()->SetLine(every_kind::P(1, 2), every_kind::P(3, 4),
                                           CTLXCurve::kLine);
    drawing.SetModified();
    for (const bool compressed : {false, true}) {
        reporter.messages.clear();
        {
            // The limit covers the save alone. The inner block lifts it before the checks, which
            // read the old file and list the folder.
            FileSizeLimit full(64);
            EXPECT_EQ(drawing.SaveToFile(PathOf("drawing.kv1").c_str(), compressed), 0);
        }
        EXPECT_EQ(reporter.messages.size(), 1u);
        EXPECT_EQ(drawing.GetModificationsSinceSave(), 1);
        EXPECT_EQ(ReadBytes("drawing.kv1"), old);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

TEST_F(CadDrawingFileTest, SaveLeavesOnlyTheDrawingInItsFolder)
{
    CCadDrawing drawing;
    FillDrawing(drawing);
    Saved(drawing, "a.kv1", false);
    // The second save goes over the first under the same name, so replacing an existing file is
    // covered as well as creating one.
    Saved(drawing, "a.kv1", true);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"a.kv1"});
}

TEST_F(CadDrawingFileTest, ExtentsOfAFileThatIsNotLoaded)
{
    CCadDrawing source;
    source.GetCurves()->AddNew()->SetLine(every_kind::P(-2, 1), every_kind::P(7, 9), CTLXCurve::kLine);
    for (const bool compressed : {false, true}) {
        Saved(source, "ref.kv1", compressed);
        // A new drawing in each round, because a drawing tries its file's extents once and would
        // answer the second round from the first.
        CCadDrawing drawing;
        // The drawing gets a name and is not loaded, so the box (-2, 1)-(7, 9) can come from the
        // file alone.
        drawing.SetFileName(PathOf("ref.kv1"));
        CBoundingBox box;
        drawing.GetExtents(box);
        EXPECT_DOUBLE_EQ(box.left, -2);
        EXPECT_DOUBLE_EQ(box.right, 7);
        EXPECT_DOUBLE_EQ(box.bottom, 1);
        EXPECT_DOUBLE_EQ(box.top, 9);
    }
}

// Stored extents that are not numbers make the file's extents unknown; they
// never escape as an exception, whether the drawing was never loaded or its
// (empty) file was replaced after it was opened.
TEST_F(CadDrawingFileTest, ExtentsOfAFileThatAreNotNumbersAreUnknown)
{
    CCadDrawing source;
    std::vector<uint8_t> bytes = StreamBytes(source);
    // The sound bytes are kept, since the first step of each round puts a file that opens back in
    // place of the damaged one.
    const std::vector<uint8_t> empty = bytes;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Behind the 9 bytes of the header comes the left side with 8, so the right side starts at
    // byte 17.
    std::memcpy(bytes.data() + 9 + 8, &nan, sizeof nan);  // the right side
    for (const bool opened : {false, true}) {
        WriteBytes("nan.kv1", empty);
        CCadDrawing drawing;
        if (opened)
            ASSERT_EQ(drawing.LoadFromFile(PathOf("nan.kv1").c_str()), 1);
        else
            drawing.SetFileName(PathOf("nan.kv1"));
        // The file is exchanged after the drawing was opened or named. An opened drawing without
        // entities has no extents of its own, so it is led to the file as well.
        WriteBytes("nan.kv1", bytes);
        CBoundingBox box;
        EXPECT_NO_THROW(drawing.GetExtents(box)) << (opened ? "opened" : "named");
        // Unknown extents give a box of zeros, not the sides that could still be read.
        EXPECT_EQ(box.left, 0.0);
        EXPECT_EQ(box.right, 0.0);
        EXPECT_EQ(drawing.EnsureFileExtents(), 0);
        CCadDrawingArray drawings;
        drawings.AddNew()->SetFileName(PathOf("nan.kv1"));
        EXPECT_NO_THROW(drawings.GetExtents(box));
        // The array drops a drawing whose extents it cannot get, so its single one is gone after
        // the call.
        EXPECT_EQ(drawings.GetCount(), 0);
    }
}

// Entities of a CAM layout carry their CAM record through both file forms.
TEST_F(CadDrawingFileTest, EntitiesWithCamDataSaveAndLoad)
{
    CCamDrawing drawing;
    CTLXCurve& outline = *drawing.GetCurves()->AddNew();
    outline.SetChamferedRectangle(every_kind::P(0, 0), 80, 40, 0, 0);
    // With true the record is made if the entity has none; the check after loading passes false,
    // so it finds a record only if the file brought one.
    CCurveCamData& cam = *outline.GetCamData(true);
    cam.m_bridges.AddBridge(every_kind::P(40, 0), 5.0, 1.2, -1);
    // The path runs one unit outside the outline on each side: from -1 to 81 across and from -1 to
    // 41 up, against 80 by 40.
    cam.m_paths->AddNew()->SetChamferedRectangle(every_kind::P(-1, -1), 82, 42, 0, 0);
    cam.m_savedColor = 3;
    for (const bool compressed : {false, true}) {
        ASSERT_EQ(drawing.SaveToFile(PathOf("layout.kv2").c_str(), compressed), 1);
        CCamDrawing loaded;
        ASSERT_EQ(loaded.LoadFromFile(PathOf("layout.kv2").c_str()), 1);
        const CCurveCamData* read = loaded.GetCurves()->GetItem(0)->GetCamData(false);
        // Stops the test before the missing record would be used below.
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->m_bridges.GetCount(), 1);
        EXPECT_DOUBLE_EQ(read->m_bridges.m_height, 1.2);
        EXPECT_EQ(read->m_paths->GetCount(), 1);
        EXPECT_EQ(read->m_savedColor, 3);
    }
}

} // namespace
