// Layer files (".lay"): a layer table, then merged into a drawing's table.
// A refused merge leaves the drawing's table byte for byte; a kept one
// reads back to the same bytes and finds every named layer at its index.

#include "StreamReaderTarget.h"

#include "drawing/entities/LineType.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/TLXLayers.h"

using namespace fuzz;

namespace {

// Puts the same bytes through two checks: the layer table as a plain stream, then as the source of
// a merge into a small drawing table. The merge runs twice on one drawing with scripted answers,
// first No and then Yes, so the second starts from the table the first had to leave alone. Tables
// are compared by the bytes Written gives.
Bytes Written(const CTLXLayers& layers)
{
    CMemFile file;
    Require(layers.Write(file) == 1, "a layer table could not be written");
    return file.Data();
}

void CheckMerge(const uint8_t* data, size_t size)
{
    CRecordingReporter recorder;
    const CScopedReporter scope(recorder);
    CTLXLayers loaded;
    CMemFile file(data, size);
    // A table that cannot be read has nothing to merge, so the merge check ends here.
    if (!loaded.Read(file))
        return;
    loaded.RebuildNameMap();
    CLineTypeTable lineTypes;
    lineTypes.Add(CLineType("Dashed"));
    CTLXLayers drawing;
    for (const char* name : {"Walls", "Gone", "Roof"})
        drawing.AddLayer(CTLXLayer(name));
    bool found = false;
    drawing.DeleteLayer(drawing.FindIndexByName("Gone", found));
    const Bytes before = Written(drawing);

    recorder.answers = {Answer::No};
    Require(!drawing.MergeFromFile(loaded, lineTypes), "a merge answered No was kept");
    Require(Written(drawing) == before, "a refused merge changed the drawing's table");

    recorder.answers = {Answer::Yes};
    // A merge may be refused even after Yes; the checks below hold only for a kept one.
    if (!drawing.MergeFromFile(loaded, lineTypes))
        return;
    const Bytes merged = Written(drawing);
    CTLXLayers again;
    CMemFile stored(merged);
    Require(again.Read(stored) && Written(again) == merged, "a merged table does not read back the same",
            recorder.messages);
    // A lookup gives one index for a name, so this also demands that no two named layers answer to
    // the same name.
    for (int i = 0; i < drawing.GetCount(); ++i) {
        const CTLXLayer& layer = *drawing.GetItem(i);
        if (layer.m_name.IsEmpty())
            continue;
        Require(drawing.FindIndexByName(layer.m_name, found) == i && found, "a merged layer is not found at its index");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CTLXLayers layers;
    CheckStreamReader(
        data, size, layers, [](CTLXLayers& l, CFile& file) { return l.Read(file); },
        [](const CTLXLayers& l, CFile& file) { return l.Write(file) == 1; });
    CheckMerge(data, size);
    return 0;
}
