// Writes the binary seeds of the fuzz corpora into a folder, one subfolder
// per target: the drawing of every entity kind and table that the stream
// tests use, in both stream purposes, and the resources it holds, each as its
// own file would hold it. Run: fuzz_make_seeds <corpus folder>.

#include "drawing/entities/DrawingTestBuilder.h"

#include "drawing/entities/LayerCategories.h"
#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/Symbol.h"
#include "drawing/styles/ColorPalette.h"
#include "drawing/styles/LineWeightTable.h"
#include "platform/Archive.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path g_corpus;

void Put(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes)
{
    fs::create_directories(g_corpus / target);
    std::ofstream(g_corpus / target / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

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
    const StreamPurpose purpose = flags & 1 ? StreamPurpose::MemorySnapshot : StreamPurpose::DiskImage;
    std::vector<uint8_t> bytes{flags};
    const std::vector<uint8_t> stream = Bytes([&](CFile& f) { drawing.Save(f, purpose); });
    bytes.insert(bytes.end(), stream.begin(), stream.end());
    Put("drawing", name, bytes);
}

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
    type.ComputePatternLength();
    return type;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    g_corpus = argv[1];

    CTLXCurves drawing;
    every_kind::BuildEveryKindDrawing(drawing);
    PutDrawing("every-kind-disk", 0, drawing);
    PutDrawing("every-kind-snapshot", 1, drawing);
    PutDrawing("every-kind-appended", 2 | 8, drawing);
    PutDrawing("every-kind-tables-only", 4, drawing);
    CTLXCurves small;
    small.AddNew()->SetLine(CPoint2D(0, 0, 1), CPoint2D(3, 4, 1), CTLXCurve::kLine);
    PutDrawing("one-line", 0, small);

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

    for (int i = 0; i < drawing.GetLineTypes().GetSize(); ++i)
        Put("resource_lnp", "drawing-" + std::to_string(i),
            Bytes([&](CFile& f) { drawing.GetLineTypes().GetAt(i)->Write(f, false); }));
    Put("resource_lnp", "with-symbol", Bytes([&](CFile& f) { LineTypeWithSymbol(symbol).Write(f, false); }));

    CHatchPattern pattern = *drawing.GetHatchStyles().FindByName("Ansi31");
    Put("resource_hst", "lines", Bytes([&](CFile& f) { pattern.Write(f, false); }));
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

    CLayerCategories categories;
    CLayerCategory* category = categories.AddNew();
    CLayerCategoryRule* rule = category->m_rules.AddNew();
    rule->m_namePattern = "Rib*";
    rule->m_lock = 1;
    rule->m_color = 3;
    categories.AddNew();
    Put("resource_lca", "two", Bytes([&](CFile& f) { categories.Write(f); }));

    CColorPalette palette;
    palette.SetColor(17, 0x123456);
    Put("resource_cco", "default", Bytes([&](CFile& f) { palette.WriteColors(f); }));
    CLineWeightTable weights;
    weights.InsertWeight(42);
    weights.SetColorWeight(5, 70);
    Put("resource_lwe", "default", Bytes([&](CFile& f) { weights.WriteWeights(f); }));
    return 0;
}
