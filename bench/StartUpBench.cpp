// Start-up of the Velmora program: from the process start to the first
// painted main window. The program takes files handed over only once its
// main window is shown and painted, so the time until its hand-over socket
// answers is the start-up time. Run under Xvfb (or any display); without one
// the program draws offscreen.

#include "platform/HandOverChannel.h"
#include "platform/ProcessLauncher.h"
#include "platform/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

// A user who chose English before, with folders of his own.
class CBenchUser {
public:
    CBenchUser()
    {
        char pattern[] = "/tmp/velmora-bench-XXXXXX";
        m_root = mkdtemp(pattern);
        for (const char* folder : {"home", "run", "config", "data"})
            std::filesystem::create_directories(m_root + "/" + folder);
        setenv("HOME", (m_root + "/home").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (m_root + "/run").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_root + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_root + "/data").c_str(), 1);
        if (!std::getenv("DISPLAY"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        CSettingsStore("velmoraQE").WriteProfileInt("Impostazioni", "CodLingua", 1);
    }
    ~CBenchUser()
    {
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
    }

private:
    std::string m_root;
};

void BM_StartUpToFirstPaintedWindow(benchmark::State& state)
{
    CBenchUser user;
    for (auto _ : state) {
        const auto pid = StartProcess(VELMORA_PROGRAM, {});
        if (!pid) {
            state.SkipWithError("Velmora could not be started");
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!IsHandOverListening("velmoraQE") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        state.PauseTiming();
        ::kill(*pid, SIGTERM);
        WaitForProcess(*pid);
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_StartUpToFirstPaintedWindow)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
