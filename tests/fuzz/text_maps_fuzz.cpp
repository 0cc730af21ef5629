// The two text maps of two quoted fields per line: the font-size factors
// (loaded and saved) and the keyboard shortcuts (loaded only). Any bytes
// load with at most one message; the saved map loads and saves to the same
// bytes; both read the same pairs from the same file.

#include "ReaderPromises.h"

#include "core/CsvValueMap.h"
#include "core/StringMapFile.h"

#include <map>

using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PromiseChecker checker;
    CRecordingReporter& recorder = checker.Recorder();
    const std::string path = PutFile("map.txt", data, size);

    recorder.messages.clear();
    CCsvValueMap shortcuts;
    shortcuts.SetPath(path.c_str());
    Require(shortcuts.Load([](const CString&) { return true; }) == 1, "a shortcut file that exists was not loaded");
    Require(recorder.messages.size() <= 1, "loading a shortcut file raised more than one message", recorder.messages);

    recorder.messages.clear();
    CStringMapFile map;
    map.Load(path.c_str());
    Require(recorder.messages.size() <= 1, "loading a text map raised more than one message", recorder.messages);
    Require(map.GetCount() == shortcuts.GetCount(), "the two text maps read different pairs from one file");
    for (const auto& [key, value] : shortcuts.Map()) {
        CString mapped;
        Require(map.Lookup(key, mapped) && mapped == value, "the two text maps read different pairs from one file");
    }

    Require(map.Save(), "a loaded text map cannot be saved");
    const Bytes first = FileBytes(path);
    recorder.messages.clear();
    CStringMapFile again;
    again.Load(path.c_str());
    Require(again.Save() && FileBytes(path) == first, "a saved text map does not save to the same bytes");
    Require(recorder.messages.empty(), "loading a saved text map raised a message", recorder.messages);
    return 0;
}
