// The splitter's saved pane layout, a profile value anyone can edit. The
// value is read silently: a bad one means the default layout, never a
// message (a message box would stop the window it belongs to), so where the
// other readers say a refusal once, this one says nothing at all. An
// accepted layout is sane, and written back it reads to the same layout and
// writes the same text again.

#include "ReaderPromises.h"

#include "core/PaneLayout.h"

#include <string_view>

using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PromiseChecker checker;
    CRecordingReporter& recorder = checker.Recorder();
    recorder.messages.clear();
    const std::optional<CPaneLayout> layout =
        ParsePaneLayout(std::string_view(reinterpret_cast<const char*>(data), size));
    Require(recorder.messages.empty(), "reading a pane layout said something", recorder.messages);
    if (!layout)
        return 0;
    for (const int hidden : {layout->hiddenColumn, layout->hiddenRow})
        Require(hidden >= -1 && hidden <= 1, "an accepted layout hides a pane that does not exist");
    for (const int paneSize : {layout->size0, layout->size1})
        Require(paneSize >= 0 && paneSize <= kMaxPaneSize, "an accepted layout has a size no pane has");
    const CString text = FormatPaneLayout(*layout);
    const std::optional<CPaneLayout> again = ParsePaneLayout(text.c_str());
    Require(again == layout, "a written layout does not read back to the same layout");
    Require(FormatPaneLayout(*again) == text, "a written layout does not write the same text again");
    Require(recorder.messages.empty(), "reading a written pane layout said something", recorder.messages);
    return 0;
}
