// The CAD view's command language fed any typed lines (one per input line,
// a selection of one object on a plain layer). Whatever is typed, the view
// comes back to idle after Esc (a second Esc when the first resumed a
// command parked under a transparent one), and the drawing is touched only
// through the edit interface.

#include "ReaderPromises.h"

#include "cad/RecordingCadHost.h"
#include "cad/ViewCad.h"

#include <string>

using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PromiseChecker checker;
    checker.Recorder().messages.clear();
    CRecordingCadHost host;
    host.selected = 1;
    CViewCad view(host, 1.0);
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string::npos)
            end = input.size();
        view.Transcript().Type(CString(input.substr(start, end - start)));
        view.ExecuteCommandLine();
        start = end + 1;
    }
    const bool parked = view.suspended;
    view.InterpretaComandoUtente("ESC");
    const bool idle = view.command == 0 && view.step == 0;
    Require(idle || parked, "Esc left a command running");
    if (!idle) {
        view.InterpretaComandoUtente("ESC");
        Require(view.command == 0 && view.step == 0, "a second Esc left the resumed command running");
    }
    Require(!view.suspended, "a command stays parked after Esc");
    for (const std::string& call : host.calls)
        Require(call.find("Selection(") == std::string::npos || call.rfind("Move", 0) == 0 || call.rfind("Rotate", 0) == 0 ||
                    call.rfind("Scale", 0) == 0 || call.rfind("Mirror", 0) == 0,
                "the drawing was changed outside the edit interface");
    return 0;
}
