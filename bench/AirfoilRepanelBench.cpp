// Repanelling an airfoil to 160 nodes against the airfoil analyser's PANE on
// the same file. The analyser runs as its own program: its time per PANE is a
// session of many PANEs less a session of none, so that starting it (and its
// virtual display) does not count.

#include "airfoils/Profilo.h"
#include "platform/Reporter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Used both for our loop and for the analyser's script, so the two totals cover the same number of
// repanellings.
constexpr int kPanesPerSession = 400;
const std::string kNaca = std::string(VELMORA_TEST_DATA_DIR) + "/airfoil-shapes/naca2412.dat";

// Returns the wall-clock seconds of one whole session, or -1.0 when the command fails, which no
// elapsed time can be. With no panes the script only loads the file and quits.
double XfoilSessionSeconds(const std::filesystem::path& folder, int panes)
{
    std::ofstream script(folder / "cmd.txt");
    script << "LOAD " << kNaca << "\n";
    for (int i = 0; i < panes; ++i)
        script << "PANE\n";
    script << "QUIT\n";
    // Closing writes out the buffered text; the shell could otherwise read an empty or partial
    // script.
    script.close();
    const std::string command =
        "cd '" + folder.string() + "' && xvfb-run -a xfoil < cmd.txt > /dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0)
        return -1.0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Repanel160AgainstXfoilPane(benchmark::State& state)
{
    CRecordingReporter quiet;
    CScopedReporter scope(quiet);
    CProfilo airfoil;
    if (!airfoil.ImportDatFile(kNaca.c_str(), true, false, {})) {
        state.SkipWithError("the NACA 2412 file does not import");
        return;
    }
    char pattern[] = "/tmp/velmora-bench-xfoil-XXXXXX";
    // mkdtemp writes the folder's name over the X characters, so the pattern has to be a writable
    // array.
    if (!mkdtemp(pattern)) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const std::filesystem::path folder = pattern;
    double oursTotal = 0.0, peerTotal = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kPanesPerSession; ++i) {
            // A fresh copy makes each pass start from the imported points and not from an already
            // repanelled shape. The copying counts in our time.
            CProfilo p = airfoil;
            benchmark::DoNotOptimize(p.Repanel(160, 1.0f, 0.15f, 0.2f, 1.0f, 1.0f, 1.0f, 1.0f));
        }
        const double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double session = XfoilSessionSeconds(folder, kPanesPerSession);
        const double empty = XfoilSessionSeconds(folder, 0);
        if (session < 0.0 || empty < 0.0) {
            state.SkipWithError("the airfoil analyser did not run");
            break;
        }
        oursTotal += ours;
        // With a session of 2.0 s and an empty one of 0.4 s, 1.6 s remain for 400 panes, or 4,000
        // microseconds each.
        peerTotal += session - empty;
        state.SetIterationTime(ours / kPanesPerSession);
    }
    std::filesystem::remove_all(folder);
    // Guards the division below: the total stays zero when the first iteration fails. A ratio
    // under 1 means that our repanelling took less time.
    if (peerTotal > 0.0) {
        state.counters["xfoil_us"] = peerTotal * 1e6 / (kPanesPerSession * state.iterations());
        state.counters["x_xfoil"] = oursTotal / peerTotal;
    }
}

} // namespace

BENCHMARK(BM_Repanel160AgainstXfoilPane)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);
