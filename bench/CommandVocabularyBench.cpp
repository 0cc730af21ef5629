/*
 * Times the loading of a command list and of an alias file at 1,000 and 10,000 lines. A fixture
 * writes both files into a fresh temporary folder and deletes the folder when it goes out of
 * scope. Each benchmark builds the fixture before its timed loop, then loads one of the files into
 * a new object on every pass, so no pass starts from entries already loaded. The line count is
 * also the complexity size, from which the framework fits a linear cost.
 */
#include "core/CommandAliases.h"
#include "core/CommandCategories.h"
#include "core/UserCommandTable.h"
#include "platform/Reporter.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A command list and an alias file of the given number of lines, in a
// temporary folder of their own. 10x the lines must take at most 12x as long.
class CommandFiles {
public:
    explicit CommandFiles(int lines)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
        // mkdtemp replaces the X's in place, so from here on pattern holds the real folder name.
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_folder = pattern + "/";
        // Both streams are local to the constructor, so the files are flushed and closed before a
        // benchmark loads them.
        std::ofstream commands(m_folder + CCommandCategories::kFileName, std::ios::binary);
        std::ofstream aliases(m_folder + CCommandAliases::kFileName, std::ios::binary);
        for (int i = 0; i < lines; ++i) {
            const std::string word = "COMMAND_" + std::to_string(i);
            // The last field cycles from 1 to 14: i = 13 writes 14, i = 14 writes 1 again.
            commands << '"' << word << "\",\"Does what command " << i << " does\",0," << 1 + i % 14 << "\r\n";
            aliases << '"' << word << "\",\"C" << i << "\"\r\n";
        }
    }
    ~CommandFiles()
    {
        // With an error code, a failed removal is ignored; an exception leaving a destructor would
        // end the program.
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }

    CString Folder() const { return CString(m_folder); }

private:
    std::string m_folder;
};

void BM_CommandListLoad(benchmark::State& state)
{
    const CommandFiles files(static_cast<int>(state.range(0)));
    CRecordingReporter recorder;
    CScopedReporter scope(recorder);
    for (auto _ : state) {
        CCommandCategories commands;
        commands.Load(files.Folder());
        benchmark::DoNotOptimize(commands.GetCommandCount());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CommandListLoad)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

void BM_AliasFileLoad(benchmark::State& state)
{
    const CommandFiles files(static_cast<int>(state.range(0)));
    const CUserCommandTable userCommands;
    CRecordingReporter recorder;
    CScopedReporter scope(recorder);
    for (auto _ : state) {
        CCommandAliases aliases;
        aliases.LoadAliases(files.Folder(), userCommands);
        benchmark::DoNotOptimize(aliases.GetCount());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AliasFileLoad)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

}  // namespace
