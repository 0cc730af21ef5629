// The built-in command list ("CadComm.cmd"): any bytes load with at most one
// message (the file's malformed lines told together); the commands read,
// written again as a command list, load silently to the same commands.

#include "ReaderPromises.h"

#include "core/CommandCategories.h"
#include "platform/TextCodec.h"

#include <string>

using namespace fuzz;

namespace {

// Builds one CRLF-ended line per command, in index order, with the text turned from UTF-8 to code
// page 1252. A name LINE, description Draw and category 2 give "LINE","Draw",0,2; the third field
// is a constant 0, which SameCommands does not compare.
std::string Written(const CCommandCategories& commands)
{
    std::string text;
    for (int i = 0; i < commands.GetCommandCount(); ++i)
        text += "\"" + Utf8ToCp1252(commands.GetCommandName(i).view()) + "\",\"" +
                Utf8ToCp1252(commands.GetCommandDescription(i).view()) + "\",0," +
                std::to_string(commands.GetCommandCategory(i)) + "\r\n";
    return text;
}

// Order counts, as entries are compared index by index. The count check comes first, so that an
// index valid in a is valid in b too.
bool SameCommands(const CCommandCategories& a, const CCommandCategories& b)
{
    if (a.GetCommandCount() != b.GetCommandCount())
        return false;
    for (int i = 0; i < a.GetCommandCount(); ++i) {
        if (a.GetCommandName(i) != b.GetCommandName(i) || a.GetCommandDescription(i) != b.GetCommandDescription(i) ||
            a.GetCommandCategory(i) != b.GetCommandCategory(i))
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PromiseChecker checker;
    CRecordingReporter& recorder = checker.Recorder();
    const std::string path = PutFile(CCommandCategories::kFileName, data, size);
    const CString folder(ScratchFolder().path() + "/");

    // The recorder is static and outlives each input, so earlier messages must go before they are
    // counted.
    recorder.messages.clear();
    CCommandCategories commands;
    commands.Load(folder);
    Require(recorder.messages.size() <= 1, "a command list raised more than one message", recorder.messages);
    Require(commands.GetCount() == kCategoryCount, "a command list changed the category names");
    // A repeated word may be found at its earlier entry: listed at 2 and 5, it may give 2 for
    // both, so equality would be too strict.
    for (int i = 0; i < commands.GetCommandCount(); ++i)
        Require(commands.FindCommand(commands.GetCommandName(i)) <= i, "a command word is not found first");

    const std::string text = Written(commands);
    WriteBytes(path, text);
    recorder.messages.clear();
    // A fresh object, so that nothing from the first load can hide a loss in the second.
    CCommandCategories again;
    again.Load(folder);
    Require(recorder.messages.empty(), "a written command list raised a message", recorder.messages);
    Require(SameCommands(commands, again), "a written command list loads other commands");
    return 0;
}
