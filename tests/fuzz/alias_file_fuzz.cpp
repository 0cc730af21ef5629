// The alias file ("Graviel.als"): any bytes load with at most one message
// (the malformed lines told together), every command's alias names a
// command, and the pairs read, written again, load silently to the same.

#include "ReaderPromises.h"

#include "core/CommandAliases.h"
#include "core/UserCommandTable.h"
#include "platform/TextCodec.h"

#include <string>

using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PromiseChecker checker;
    static const CUserCommandTable userCommands;
    CRecordingReporter& recorder = checker.Recorder();
    const std::string path = PutFile(CCommandAliases::kFileName, data, size);
    const CString folder(ScratchFolder().path() + "/");

    recorder.messages.clear();
    CCommandAliases aliases;
    Require(aliases.LoadAliases(folder, userCommands), "an alias file that exists was not loaded");
    Require(recorder.messages.size() <= 1, "an alias file raised more than one message", recorder.messages);
    for (const auto& [command, alias] : aliases.CommandToAlias()) {
        CString named;
        Require(!command.IsEmpty() && aliases.LookupAlias(alias, named), "a command's alias names no command");
        Require(command.Left(2) != "M_", "an unknown user command got an alias");
    }

    std::string text;
    for (const auto& [alias, command] : aliases.AliasToCommand())
        text += "\"" + Utf8ToCp1252(command.view()) + "\",\"" + Utf8ToCp1252(alias.view()) + "\"\n";
    WriteBytes(path, text);
    recorder.messages.clear();
    CCommandAliases again;
    Require(again.LoadAliases(folder, userCommands), "a written alias file was not loaded");
    Require(recorder.messages.empty(), "a written alias file raised a message", recorder.messages);
    Require(again.AliasToCommand() == aliases.AliasToCommand(), "a written alias file loads other aliases");
    return 0;
}
