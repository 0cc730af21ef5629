// Writes the binary seeds of the fuzz corpora into a folder, one subfolder
// per target: the drawing of every entity kind and table that the stream
// tests use, in both stream purposes, the resources it holds, each as its
// own file would hold it, and the files the drawing objects write of it
// (native CAD and CAM files, plain and compressed, the clipboard file, the
// history of saved copies, the DXF export) and the geometry cache's curve
// encodings of the drawing's entities. Run: fuzz_make_seeds <corpus
// folder>.

#include "drawing/entities/DrawingTestBuilder.h"

#include "drawing/entities/LayerCategories.h"
#include "drawing/document/CadDrawing.h"
#include "drawing/document/CamDrawing.h"
#include "drawing/document/CurvesClipboardFile.h"
#include "drawing/document/DxfExportExplode.h"
#include "drawing/formats/ZipArchiveWriter.h"
#include "core/Globals.h"
#include "support/TestFolder.h"
#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/Symbol.h"
#include "drawing/styles/ColorPalette.h"
#include "drawing/styles/LineWeightTable.h"
#include "platform/Archive.h"
#include "wing/model/GeometryCacheCurves.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Set once by main from the command line before the first Put; each seed path is built below it.
fs::path g_corpus;

// Writes one seed as <corpus>/<target>/<name>. Seeds of one target share a folder, so a second Put
// with the same target and name replaces the first file; keep names distinct within a target.
void Put(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes)
{
    fs::create_directories(g_corpus / target);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and the next Put can follow at once. Binary mode keeps the platform from changing line-end
    // bytes inside the seed.
    std::ofstream(g_corpus / target / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Runs a writer against a memory file and returns what it wrote. The data is taken as soon as the
// callback returns, so a callback that writes through a CArchive has to flush it first.
template <class Write>
std::vector<uint8_t> Bytes(Write write)
{
    CMioMemFile file;
    write(file);
    return file.Data();
}

// A drawing stream behind the target's frame byte.
void PutDrawing(const std::string& name, uint8_t flags, const CTLXCurves& drawing)
{
    // Bit 0 alone picks the stream purpose here; the other bits are passed on for the target to
    // read. For example, flags 2 | 8 = 10 has bit 0 clear, so the drawing is saved as a disk image
    // with the byte 10 in front.
    const StreamPurpose purpose = flags & 1 ? StreamPurpose::MemorySnapshot : StreamPurpose::DiskImage;
    std::vector<uint8_t> bytes{flags};
    const std::vector<uint8_t> stream = Bytes([&](CFile& f) { drawing.Save(f, purpose); });
    bytes.insert(bytes.end(), stream.begin(), stream.end());
    Put("drawing", name, bytes);
}

// Puts the one frame byte in front of the content. What its bits mean differs from target to
// target, so a value that suits one target must not be reused for another unchecked.
std::vector<uint8_t> Framed(uint8_t flags, const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> framed{flags};
    framed.insert(framed.end(), bytes.begin(), bytes.end());
    return framed;
}

// Reads a finished file back as unsigned bytes, for the writers that work on a path instead of a
// CFile.
std::vector<uint8_t> FileBytes(const std::string& path)
{
    const std::string bytes = ReadBytes(path);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Builds a new drawing on each call. The CAD and CAM documents take theirs over through SetCurves,
// and the clipboard and DXF seeds select or export their own, so no use can disturb another.
std::unique_ptr<CTLXCurves> EveryKind()
{
    auto curves = std::make_unique<CTLXCurves>();
    every_kind::BuildEveryKindDrawing(*curves);
    return curves;
}

// The target's frame: bit 0 CAM, bit 1 the target packs the stream, bit 2
// saved compressed, bit 3 read into a small drawing.
void PutDrawingFiles(const TestFolder& folder)
{
    CCadDrawing cad;
    cad.SetCurves("", EveryKind());
    CViewWindow window;
    // The named view, the palette colour, the layer category, the limits and the history entry
    // give the document content of its own beyond the curves, so the stream carries more than
    // default values there.
    window.box.SetFromCorners(-5, -6, 50, 60);
    cad.GetNamedViews().Add("Detail", window);
    cad.GetPalette().SetColor(9, RgbColor(1, 2, 3));
    cad.GetLayerCategories().AddNew();
    CBoundingBox limits;
    limits.SetFromCorners(0, 0, 420, 297);
    cad.SetLimits(limits, true);
    cad.GetHistory().AddEntry().m_path = "/old/copy.kv1";
    const std::vector<uint8_t> cadStream = Bytes([&](CFile& f) { cad.Write(f, false); });
    // One CAD stream serves three frames: 0 reads it plain, 2 | 4 = 6 has the target pack it and
    // treat it as saved compressed, and 8 reads it into a small drawing.
    Put("drawing_file", "cad-every-kind", Framed(0, cadStream));
    Put("drawing_file", "cad-every-kind-packed", Framed(2 | 4, cadStream));
    Put("drawing_file", "cad-into-small", Framed(8, cadStream));
    const std::string zip = folder / "packed.kv1";
    cad.SaveToFile(zip.c_str(), true);
    // This file was already saved compressed, so the frame is 0 and the target does not pack it
    // again. The zip target gets the same bytes without a frame byte.
    Put("drawing_file", "cad-every-kind-compressed", Framed(0, FileBytes(zip)));
    Put("zip", "compressed-drawing", FileBytes(zip));

    CCamDrawing cam;
    cam.SetCurves("", EveryKind());
    const std::vector<uint8_t> camStream = Bytes([&](CFile& f) { cam.Write(f, false); });
    Put("drawing_file", "cam-every-kind", Framed(1, camStream));
    // 1 | 2 | 8 = 11: a CAM stream that the target packs and reads into a small drawing, with the
    // saved-compressed bit left clear.
    Put("drawing_file", "cam-every-kind-packed", Framed(1 | 2 | 8, camStream));
    CCamDrawing emptyCam;
    Put("drawing_file", "cam-empty", Framed(1, Bytes([&](CFile& f) { emptyCam.Write(f, false); })));

    // Clipboard files: the validity mark is set by the target (bit 1 clear).
    g_SharedFolder = (folder.path() + "/").c_str();
    // The shared folder has just been pointed at the test folder, with a closing slash, so the
    // clipboard file is written and read back there. It has to be set before the first clipboard
    // write below.
    std::unique_ptr<CTLXCurves> copied = EveryKind();
    for (int i = 0; i < copied->GetCount(); ++i)
        copied->GetItem(i)->SetSelected(true, 0);
    CCurvesClipboardFile::Write(*copied, CPoint2D(3, 4, 1), CCurvesClipboardFile::kFromCad);
    const std::vector<uint8_t> clipboard = FileBytes(CCurvesClipboardFile::GetClipboardMapFileName().str());
    // The same bytes go out under both values of bit 0, so a file copied from CAD is also seeded
    // with the frame that the CAM copy uses.
    Put("clipboard", "cad-every-kind", Framed(0, clipboard));
    Put("clipboard", "cam-every-kind", Framed(1, clipboard));
    // The bytes of the first clipboard file are already held in memory, so this write may replace
    // that file without changing the two seeds above.
    CCurvesClipboardFile::Write(*copied, CPoint2D(-1, 2, 1), CCurvesClipboardFile::kFromCam);
    Put("clipboard", "from-cam", Framed(1, FileBytes(CCurvesClipboardFile::GetClipboardMapFileName().str())));
    // The folder name is a global; emptying it keeps the code below from working with the test
    // folder's path.
    g_SharedFolder.Empty();

    CFileHistory history;
    history.AddEntry().m_path = "/old/copy.kv1";
    history.AddEntry().m_path = "/old/copy of copy.kv1";
    history.m_customFolder = "/copies";
    // The archive buffers what it stores, so it is flushed before the lambda ends and Bytes takes
    // the memory file's data.
    Put("file_history", "two-copies", Bytes([&](CFile& f) {
            CArchive ar(f, CArchive::store);
            history.Write(ar);
            ar.Flush();
        }));

    // The DXF targets' frame: dxf_import bit 0 extend, bit 1 into a small
    // drawing; dxf_store bit 0 into a small store, bit 1 into a block.
    std::unique_ptr<CTLXCurves> curves = EveryKind();
    // Has to be set before the export below. VELMORA_RES_DIR must expand to a string literal, as
    // it is joined to the slash by literal concatenation.
    g_InstallFolder = VELMORA_RES_DIR "/";
    const std::string dxf = folder / "every-kind.dxf";
    ExportCurvesToDxf(*curves, dxf.c_str(), false);
    // One exported file feeds both DXF targets. Frame 1 | 2 = 3 sets both bits: for dxf_import it
    // extends a small drawing, for dxf_store it fills a small store inside a block.
    Put("dxf_import", "every-kind", Framed(0, FileBytes(dxf)));
    Put("dxf_import", "every-kind-extending", Framed(1 | 2, FileBytes(dxf)));
    Put("dxf_store", "every-kind", Framed(0, FileBytes(dxf)));
    Put("dxf_store", "every-kind-into-block", Framed(1 | 2, FileBytes(dxf)));

    uint32_t error = kZipOk;
    const auto writer = CZipArchiveWriter::CreateInMemory(1 << 16, error);
    const std::string text = "a text entry, deflated";
    writer->AddBuffer("notes.txt", text.data(), text.size());
    writer->AddBuffer("parts\\rib.kv1", cadStream.data(), cadStream.size());
    // Not a real picture: the first 64 bytes of the CAD stream stand in for its content, so that
    // stream must be at least 64 bytes long.
    writer->AddBuffer("picture.png", cadStream.data(), 64);
    const uint8_t* data = nullptr;
    size_t size = 0;
    writer->GetMemory(data, size);
    // The pointer comes from the writer, so the bytes are copied into a vector while the writer is
    // still alive.
    Put("zip", "three-entries", std::vector<uint8_t>(data, data + size));
}

// Builds a dashed line type that carries a symbol, for the line-type seed and for a hatch line.
// The entry is filled before it is moved into the list, because the local pointer is empty
// afterwards.
CLineType LineTypeWithSymbol(const CSymbol& symbol)
{
    CLineType type("Fence");
    type.m_solid = 0;
    type.m_dashPoints.AddXY(4, 0);
    type.m_dashPoints.AddXY(-1.5, 0.5);
    auto entry = std::make_unique<CLineTypeSymbol>();
    entry->m_symbol = symbol;
    entry->m_spacing = 6;
    entry->m_angle = 0.3;
    type.m_symbols.Add(std::move(entry));
    // Comes last, once the dash points and the symbol with its spacing are in place.
    type.ComputePatternLength();
    return type;
}

} // namespace

// The geometry cache's encodings: every kind as a list and one by one, and
// both empty markers.
void PutCacheCurves(const CTLXCurves& drawing)
{
    // The drawing comes in as const, so the encoders work on a copy.
    CTLXCurves list;
    list.CopyAllFrom(drawing);
    Put("cache_curves", "every-kind-list", Bytes([&](CFile& f) { SerializeCacheCurveArray(f, true, list); }));
    for (int i = 0; i < list.GetCount(); ++i) {
        CTLXCurve& curve = *list.GetItem(i);
        // The name holds the kind number, not the index, so two entities of one kind share a file
        // and the later one stays: one seed per kind.
        Put("cache_curves", "kind-" + std::to_string(curve.GetKind()),
            Bytes([&](CFile& f) { SerializeCacheCurve(f, true, curve); }));
    }
    CTLXCurves none;
    Put("cache_curves", "empty-list", Bytes([&](CFile& f) { SerializeCacheCurveArray(f, true, none); }));
    CTLXCurve empty(-1);
    Put("cache_curves", "empty-curve", Bytes([&](CFile& f) { SerializeCacheCurve(f, true, empty); }));
}

int main(int argc, char** argv)
{
    // Without exactly one argument nothing is written and the exit code is 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    g_corpus = argv[1];

    CTLXCurves drawing;
    every_kind::BuildEveryKindDrawing(drawing);
    PutDrawing("every-kind-disk", 0, drawing);
    PutDrawing("every-kind-snapshot", 1, drawing);
    // This frame and the next have bit 0 clear, so both hold the same disk-image stream as the
    // first seed and differ from it in the leading byte alone.
    PutDrawing("every-kind-appended", 2 | 8, drawing);
    PutDrawing("every-kind-tables-only", 4, drawing);
    CTLXCurves small;
    small.AddNew()->SetLine(CPoint2D(0, 0, 1), CPoint2D(3, 4, 1), CTLXCurve::kLine);
    PutDrawing("one-line", 0, small);

    // The symbol is made from a drawing of its own, so whatever normalizing does to the curves
    // cannot reach the drawing that is saved again below.
    CTLXCurves shapes;
    every_kind::BuildEveryKindDrawing(shapes);
    CSymbol symbol;
    symbol.m_name = "Marker";
    for (int i = 0; i < shapes.GetCount(); ++i)
        NormalizeCurveForSymbol(symbol, *shapes.GetItem(i));
    const auto symbolBytes = [](const CSymbol& s) {
        return Bytes([&](CFile& f) {
            CArchive ar(f, CArchive::store);
            s.Write(ar, false);
            ar.Flush();
        });
    };
    Put("resource_kvs", "shapes", symbolBytes(symbol));

    // One seed per line type in the drawing's table, numbered from 0; the text and dimension
    // styles below follow the same scheme.
    for (int i = 0; i < drawing.GetLineTypes().GetSize(); ++i)
        Put("resource_lnp", "drawing-" + std::to_string(i),
            Bytes([&](CFile& f) { drawing.GetLineTypes().GetAt(i)->Write(f, false); }));
    Put("resource_lnp", "with-symbol", Bytes([&](CFile& f) { LineTypeWithSymbol(symbol).Write(f, false); }));

    // The pattern is a copy, and the lookup result is used directly, so the every-kind drawing has
    // to contain a style named Ansi31.
    CHatchPattern pattern = *drawing.GetHatchStyles().FindByName("Ansi31");
    Put("resource_hst", "lines", Bytes([&](CFile& f) { pattern.Write(f, false); }));
    // The plain pattern is already written at this point; the symbol and the line type now added
    // appear in the second seed alone. The pattern needs at least one line for index 0.
    CHatchSymbol* grid = pattern.m_symbols.AddNew();
    grid->m_symbol = symbol;
    grid->m_skewAngle = 0.5;
    pattern.m_lines.GetAt(0)->m_lineType = LineTypeWithSymbol(symbol);
    Put("resource_hst", "lines-and-symbols", Bytes([&](CFile& f) { pattern.Write(f, false); }));

    for (int i = 0; i < drawing.GetTextStyles().GetSize(); ++i)
        Put("resource_tst", "drawing-" + std::to_string(i),
            Bytes([&](CFile& f) { drawing.GetTextStyles().GetAt(i)->Write(f, false); }));
    for (int i = 0; i < drawing.GetDimensionStyles().GetSize(); ++i)
        Put("resource_qst", "drawing-" + std::to_string(i),
            Bytes([&](CFile& f) { drawing.GetDimensionStyles().GetAt(i)->Write(f, false); }));

    Put("resource_lay", "drawing", Bytes([&](CFile& f) { drawing.GetLayers().Write(f); }));

    PutCacheCurves(drawing);

    // Two categories: the first has one rule with a name pattern, a lock and a colour, the second
    // stays without rules so that an empty rule list is seeded too.
    CLayerCategories categories;
    CLayerCategory* category = categories.AddNew();
    CLayerCategoryRule* rule = category->m_rules.AddNew();
    rule->m_namePattern = "Rib*";
    rule->m_lock = 1;
    rule->m_color = 3;
    categories.AddNew();
    Put("resource_lca", "two", Bytes([&](CFile& f) { categories.Write(f); }));

    CColorPalette palette;
    // The three bytes of this colour all differ, so a change in their order would show in the
    // seed.
    palette.SetColor(17, 0x123456);
    Put("resource_cco", "default", Bytes([&](CFile& f) { palette.WriteColors(f); }));
    CLineWeightTable weights;
    weights.InsertWeight(42);
    weights.SetColorWeight(5, 70);
    Put("resource_lwe", "default", Bytes([&](CFile& f) { weights.WriteWeights(f); }));

    // Holds the intermediate files, such as the packed drawing and the DXF export, apart from the
    // corpus, and lives until main returns.
    const TestFolder folder;
    PutDrawingFiles(folder);
    return 0;
}
