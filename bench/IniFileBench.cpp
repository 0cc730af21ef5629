/*
 * Times loading, saving and filling a settings file of 10,000 keys, and adding one key to a
 * section of 64,000. The first three take their path from TheFile, which creates the file on first
 * use and keeps it until the program exits. Fill defines its contents, and the load benchmark
 * looks up one of the names written there. The last benchmark keeps a larger file of its own in
 * the same folder.
 */
#include "core/IniFile.h"
#include "platform/ProfileFile.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kSections = 100;
constexpr int kKeysPerSection = 100;   // 10,000 keys in all

// A project-sized settings file in a temporary folder, written once.
class BenchIniFile {
public:
    BenchIniFile()
    {
        // mkdtemp replaces the six X's in place, so it needs the string's writable buffer, and the
        // pattern holds the real folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_folder = pattern;
        m_path = m_folder + "/Settings.ini";
        CIniFile ini(m_path.c_str(), 1);
        Fill(ini);
        if (!ini.Save())
            std::abort();
    }
    ~BenchIniFile()
    {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor, which would end the program.
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }

    static void Fill(CIniFile& ini)
    {
        char section[32], key[32], value[32];
        for (int s = 0; s < kSections; ++s) {
            std::snprintf(section, sizeof section, "Panel_#%i", s);
            for (int k = 0; k < kKeysPerSection; ++k) {
                std::snprintf(key, sizeof key, "Point_%i_X", k);
                // Values are multiples of an eighth, so eight decimals hold them exactly: section
                // 50, key 50 gives 18.75000000.
                std::snprintf(value, sizeof value, "%.8f", s * 0.25 + k * 0.125);
                ini.WriteString(section, key, value);
            }
        }
    }

    const char* Path() const { return m_path.c_str(); }

private:
    std::string m_folder;
    std::string m_path;
};

const BenchIniFile& TheFile()
{
    static const BenchIniFile file;
    return file;
}

void BM_IniLoad10kKeys(benchmark::State& state)
{
    const char* path = TheFile().Path();
    for (auto _ : state) {
        // A new object each time makes every iteration read the file from the start.
        CIniFile ini(path, 1);
        benchmark::DoNotOptimize(ini.Load());
        benchmark::DoNotOptimize(ini.GetString("Panel_#50", "Point_50_X", ""));
    }
    state.SetItemsProcessed(state.iterations() * kSections * kKeysPerSection);
}
BENCHMARK(BM_IniLoad10kKeys)->Unit(benchmark::kMillisecond);

void BM_IniSave10kKeys(benchmark::State& state)
{
    const char* path = TheFile().Path();
    CIniFile ini(path, 1);
    // Loaded once, untimed, so that each Save has the full set of keys to write.
    if (!ini.Load()) {
        state.SkipWithError("cannot load the benchmark file");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ini.Save());
    state.SetItemsProcessed(state.iterations() * kSections * kKeysPerSection);
}
BENCHMARK(BM_IniSave10kKeys)->Unit(benchmark::kMillisecond);

void BM_IniWrite10kKeysInMemory(benchmark::State& state)
{
    for (auto _ : state) {
        CIniFile ini(TheFile().Path(), 1);
        BenchIniFile::Fill(ini);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSections * kKeysPerSection);
}
BENCHMARK(BM_IniWrite10kKeysInMemory)->Unit(benchmark::kMillisecond);

// One new key added through the profile writer to a section of 64,000
// keys: the file is read, the key placed after the section's last key line
// and the file written back. The file is restored between iterations.
void BM_ProfileAddKeyTo64kSection(benchmark::State& state)
{
    constexpr int kKeys = 64000;
    const std::string path = std::string(TheFile().Path()) + ".big";
    std::string bytes = "[Points]\r\n";
    char line[64];
    for (int k = 0; k < kKeys; ++k) {
        std::snprintf(line, sizeof line, "Point_%i=%.8f\r\n", k, k * 0.125);
        bytes += line;
    }
    auto restore = [&] {
        // Binary mode keeps the \r\n endings as built, and truncation drops the key added last
        // time; otherwise later iterations would replace a key instead of adding one. The stream
        // closes when the lambda returns, so the file is complete before timing resumes.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    };
    for (auto _ : state) {
        state.PauseTiming();
        restore();
        state.ResumeTiming();
        if (!WritePrivateProfileStringA("Points", "Added", "1.5", path.c_str())) {
            state.SkipWithError("the key could not be written");
            // Leaves the loop rather than the function, so the large file is still removed below.
            break;
        }
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ProfileAddKeyTo64kSection)->Unit(benchmark::kMillisecond);

}  // namespace
