#pragma once

#include "ui/ProgramResources.h"
#include "platform/Reporter.h"
#include "platform/widgets/MDIFrameWnd.h"
#include "platform/widgets/WinApp.h"

#include "platform/widgets/WidgetTestSupport.h"

#include <QMainWindow>

// The program's templates, a main window to disable and give back, and
// recorded messages.
class ControlsTest : public WidgetTest {
protected:
    void SetUp() override
    {
        InitProgramResources();
        main.Attach(new QMainWindow, true);
        main.GetWidget()->resize(1000, 700);
        main.GetWidget()->show();
        app.m_pMainWnd = &main;
    }

    void TearDown() override { app.m_pMainWnd = nullptr; }

    CRecordingReporter reporter;
    CScopedReporter messages{reporter};
    CWinApp app{"Controls test"};
    CMDIFrameWnd main;
};
