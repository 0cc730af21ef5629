#pragma once

#include "app/VelmoraApp.h"
#include "ui/ProgramResources.h"
#include "platform/Reporter.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/WinApp.h"
#include "support/TempHomeFixture.h"
#include "platform/widgets/WidgetTestSupport.h"

#include <memory>

// A fresh user (home, XDG folders, run-time folder) and the program's own
// data from the source tree; messages are recorded, not shown.
class ShellTest : public TempHomeTest {
protected:
    static void SetUpTestSuite() { EnsureWidgetApplication(); }

    void SetUp() override
    {
        TempHomeTest::SetUp();
        InitProgramResources();
        std::filesystem::create_directories(m_root / "run");
    }

    void TearDown() override
    {
        DropModalActions();
        if (app) {
            app->ExitInstance();
            app.reset();
        }
        TempHomeTest::TearDown();
    }

    // The language stored as chosen before, so no dialog asks for it.
    void ChooseLanguage(int code)
    {
        CSettingsStore(CVelmoraApp::kProfileName).WriteProfileInt("Impostazioni", "CodLingua", code);
    }

    // Starts the program as far as its event loop.
    template <class App = CVelmoraApp>
    bool Start()
    {
        app = std::make_unique<App>();
        return app->InitInstance();
    }

    CRecordingReporter reporter;
    CScopedReporter messages{reporter};
    std::unique_ptr<CVelmoraApp> app;

private:
    ScopedEnv m_runtimeEnv{"XDG_RUNTIME_DIR", (m_root / "run").string()};
    ScopedEnv m_resEnv{"VELMORA_DATA_DIR", VELMORA_TEST_DATA_DIR "/../../res"};
};
