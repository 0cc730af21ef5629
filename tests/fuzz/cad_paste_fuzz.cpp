// The curves clipboard file pasted through the CAD view's paste into a
// drawing that holds a line. The first byte frames the input: bit 0 the
// drawing is in inches (else millimetres), so that the paste scales between
// units; bit 1 the paste keeps the copied coordinates (else it goes to a
// point); bit 2 the file's first four bytes stay as given (else they become
// the validity mark). The file follows. A paste is whole or nothing: it
// takes one undo step that gives the drawing back as it was, or it leaves
// the drawing as it was and takes none; pasted entities carry no CAM data.
// Undoing the step gives back the entities (the tables keep what came in).

#include "DrawingFileTarget.h"

#include "cad/CommandTranscript.h"
#include "cad/edit/CadSelectionEdits.h"
#include "drawing/document/CadDrawing.h"
#include "drawing/document/CurvesClipboardFile.h"

#include <cstring>
#include <memory>

using namespace fuzz;

namespace {

Bytes StreamOf(const CTLXCurves& curves)
{
    CMioMemFile file;
    Require(curves.Save(file, StreamPurpose::DiskImage) == 1, "the drawing cannot be saved");
    return file.Data();
}

// What undoing a paste gives back: the entities there before. The tables
// keep what the paste brought in (layers, line types, styles).
struct EntityState {
    int32_t id;
    int16_t layer;
    CPoint2D start;
    CPoint2D end;
    bool operator==(const EntityState& o) const
    {
        return id == o.id && layer == o.layer && std::memcmp(&start, &o.start, sizeof start) == 0 &&
               std::memcmp(&end, &o.end, sizeof end) == 0;
    }
};

std::vector<EntityState> EntitiesOf(const CTLXCurves& curves)
{
    std::vector<EntityState> states;
    for (int i = 0; i < curves.GetCount(); ++i) {
        const CTLXCurve& entity = *curves.GetItem(i);
        EntityState state{entity.GetId(), entity.GetLayer(), {}, {}};
        entity.GetEndPointRec(0, state.start);
        entity.GetEndPointRec(1, state.end);
        states.push_back(state);
    }
    return states;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    UseScratchFolders();
    static CRecordingReporter reporter;
    static CScopedReporter scope(reporter);
    reporter.messages.clear();
    const uint8_t flags = data[0];
    Bytes file(data + 1, data + size);
    if (!(flags & 4) && file.size() >= 4) {
        const int32_t length = static_cast<int32_t>(CCurvesClipboardFile::GetClipboardMapFileName().str().size());
        std::memcpy(file.data(), &length, 4);
    }
    WriteBytes(CCurvesClipboardFile::GetClipboardMapFileName().str(), std::string(file.begin(), file.end()));

    auto opened = std::make_unique<CTLXCurves>();
    if (flags & 1)
        opened->SetUnits("inch", "in", 25.4);
    AddSmallDrawing(*opened);
    CCadDrawing drawing;
    drawing.SetCurves("", std::move(opened));
    CTLXCurves& curves = *drawing.GetCurves();
    const Bytes before = StreamOf(curves);
    const int count = curves.GetCount();
    const std::vector<EntityState> entities = EntitiesOf(curves);
    CCommandTranscript transcript("Command: ");
    CCadSelectionEdits edits(drawing, transcript);
    Require(edits.PasteAt(CPoint2D(7, 3), (flags & 2) != 0), "the paste was not taken");
    Require(reporter.messages.size() <= 1, "a paste raised more than one message", reporter.messages);

    if (!drawing.GetUndoManager().CanUndo()) {
        Require(transcript.GetText().Find("Action cannot be completed") >= 0, "a failed paste said nothing");
        Require(StreamOf(curves) == before, "a paste that took no step changed the drawing", reporter.messages);
        return 0;
    }
    const int pasted = curves.GetCount() - count;
    Require(pasted > 0, "a paste step added nothing");
    Require(transcript.GetText().Find(CString::Formatted("Pasted %i objects", pasted).c_str()) >= 0,
            "the paste printed another count");
    for (int i = count; i < curves.GetCount(); ++i) {
        const CTLXCurve& entity = *curves.GetItem(i);
        Require(entity.GetCamData() == nullptr, "a pasted entity kept CAM data");
        Require(!entity.IsSelected(), "a pasted entity came selected");
    }
    drawing.Undo();
    Require(curves.GetCount() == count, "undoing the paste left entities");
    Require(EntitiesOf(curves) == entities, "undoing the paste changed the entities there before");
    return 0;
}
