// The user-script loader in both languages: any bytes load or are refused
// silently (a binary script is the caller's to tell); lines and code lines
// run in step, every line is trimmed with single blanks and no line break,
// and every definition stands on a code line and is found.

#include "ReaderPromises.h"

#include "core/ScriptSource.h"

#include <string>
#include <string_view>

using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PromiseChecker checker;
    CRecordingReporter& recorder = checker.Recorder();
    const std::string path = PutFile("script.vbs", data, size);
    const CString folder(ScratchFolder().path() + "/");

    for (const int language : {0, 1}) {
        recorder.messages.clear();
        CScriptSource source;
        const CScriptSource::Failure failure = source.LoadScriptSource(path.c_str(), language, folder);
        Require(recorder.messages.empty(), "a script that exists raised a message", recorder.messages);
        if (failure != CScriptSource::Failure::None) {
            Require(source.GetSource().IsEmpty() && source.GetLines().empty(), "a refused script left lines");
            continue;
        }
        Require(source.GetLines().size() == source.GetCodeLines().size(), "lines and code lines differ in number");
        Require(source.GetFunctionNames().size() == source.GetFunctionLines().size(), "functions without lines");
        for (size_t i = 0; i < source.GetFunctionNames().size(); ++i) {
            const int line = source.GetFunctionLines()[i];
            Require(line >= 0 && static_cast<size_t>(line) < source.GetCodeLines().size(), "a function off the lines");
            Require(i == 0 || line > source.GetFunctionLines()[i - 1], "functions out of line order");
            const int found = source.FindFunction(source.GetFunctionNames()[i]);
            Require(found >= 0 && static_cast<size_t>(found) <= i, "a defined function is not found");
        }
        for (const CString& line : source.GetLines()) {
            const std::string_view text = line.view();
            Require(text.find_first_of("\r\n\t") == std::string_view::npos, "a line holds a break or a tab");
            Require(text.find("  ") == std::string_view::npos, "a line holds a run of blanks");
            Require(text.empty() || (text.front() != ' ' && text.back() != ' '), "a line is not trimmed");
        }
    }
    return 0;
}
