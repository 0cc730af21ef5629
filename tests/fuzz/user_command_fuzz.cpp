// A ".ucm" user-command file beside a script that defines Main in both
// languages: any bytes load with at most one message; a registered command
// is found by its name, its menu slots hold only registered names, and its
// settings written again as a ".ucm" file register the same command.

#include "ReaderPromises.h"

#include "core/UserCommandTable.h"
#include "platform/TextCodec.h"

#include <filesystem>
#include <string>

using namespace fuzz;

namespace {

// Gives the folder for the command file and its script. The static initializer runs once per
// process, so later inputs reuse the folder and script. The path ends in a slash because callers
// append file names directly.
const std::string& CommandsFolder()
{
    static const std::string folder = [] {
        const std::string path = ScratchFolder().path() + "/UserCommands/";
        std::filesystem::create_directories(path);
        // One file holds Main in both syntaxes, so a command finds its function whichever script
        // language its settings choose.
        WriteBytes(path + "script.vbs", "Sub Main()\r\nfunction Main() {}\r\n");
        return path;
    }();
    return folder;
}

// Compares the name and the script path too, although Written does not store them: they have to
// come out the same from the same folder and file name.
bool SameCommand(const CUserCommand& a, const CUserCommand& b)
{
    return a.name == b.name && a.scriptFile == b.scriptFile && a.scriptPath == b.scriptPath &&
           a.function == b.function && a.language == b.language && a.menuName == b.menuName;
}

// The fields are held as UTF-8 while the file is in code page 1252, so each text is converted
// back; the language goes out as a decimal number.
std::string Written(const CUserCommand& command)
{
    return "[Settings]\r\nScriptFileName=" + Utf8ToCp1252(command.scriptFile.view()) +
           "\r\nFunction=" + Utf8ToCp1252(command.function.view()) +
           "\r\nScriptLanguage=" + std::to_string(command.language) +
           "\r\nMenuName=" + Utf8ToCp1252(command.menuName.view()) + "\r\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PromiseChecker checker;
    CRecordingReporter& recorder = checker.Recorder();
    const std::string folder = CommandsFolder();
    const std::string path = folder + "fuzzed.ucm";
    // Each input overwrites the same file, so the folder holds one command file and at most one
    // command can be registered.
    WriteBytes(path, std::string(reinterpret_cast<const char*>(data), size));

    recorder.messages.clear();
    CUserCommandTable table;
    table.LoadUserCommands(CString(folder));
    Require(recorder.messages.size() <= 1, "a user-command file raised more than one message", recorder.messages);
    Require(table.GetCommandCount() <= 1, "one file registered more than one command");
    Require(table.GetMenuSlots().size() == CUserCommandTable::kMenuSlots, "the menu slots are not 40");
    for (const CString& slot : table.GetMenuSlots())
        Require(slot.IsEmpty() || table.FindCommand(slot) >= 0, "a menu slot names no command");
    Require(table.GetHighestSlot() < CUserCommandTable::kMenuSlots, "the highest slot lies past the slots");
    // A file that registers no command is a valid outcome and has nothing to write back.
    if (table.GetCommandCount() == 0)
        return 0;
    const CUserCommand command = table.Command(0);
    Require(table.FindCommand(command.name) == 0, "a registered command is not found by its name");

    // Replaces the fuzzed file under the same name; a second file would register a second command
    // and break the count below.
    WriteBytes(path, Written(command));
    recorder.messages.clear();
    CUserCommandTable again;
    again.LoadUserCommands(CString(folder));
    // Stricter than the first load, which may raise one message: settings that were accepted once
    // must load silently.
    Require(recorder.messages.empty(), "a written user-command file raised a message", recorder.messages);
    Require(again.GetCommandCount() == 1 && SameCommand(again.Command(0), command),
            "a written user-command file registers another command");
    return 0;
}
