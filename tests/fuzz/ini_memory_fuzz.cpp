// INI files in the in-memory mode: any bytes load (a line holding a NUL byte
// is skipped, said once), and what is saved loads and saves to the same bytes.

#include "ReaderPromises.h"

#include "core/IniFile.h"

using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PromiseChecker checker;
    CRecordingReporter& recorder = checker.Recorder();
    const std::string path = PutFile("memory.ini", data, size);
    recorder.messages.clear();
    CIniFile ini(path.c_str(), 1);
    Require(ini.Load() == 1, "an INI file that can be opened was not loaded", recorder.messages);
    Require(recorder.messages.size() <= 1, "loading an INI file raised more than one message", recorder.messages);
    for (const auto& [name, section] : ini.Store().Sections())
        for (const auto& [key, entry] : section->Keys()) {
            Require(ini.GetString(section->GetName(), entry.m_name, "\x01") == entry.m_value,
                    "a stored key does not read back through its names");
            IniTextToDouble(entry.m_value);
        }
    Require(ini.Save() == 1, "a loaded INI file cannot be saved");
    const Bytes first = FileBytes(path);

    recorder.messages.clear();
    CIniFile again(path.c_str(), 1);
    Require(again.Load() == 1 && again.Save() == 1, "a saved INI file does not load and save");
    Require(FileBytes(path) == first, "a saved INI file does not save to the same bytes");
    Require(recorder.messages.empty(), "loading a saved INI file raised a message", recorder.messages);
    return 0;
}
