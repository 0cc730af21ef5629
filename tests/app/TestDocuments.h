#pragma once

#include "app/ProgramServices.h"
#include "app/VelmoraApp.h"
#include "ShellFixture.h"
#include "ui/MyDocument.h"
#include "ui/MyScrollView.h"
#include "platform/StringTable.h"
#include "platform/widgets/DocTemplate.h"
#include "platform/widgets/MDIChildWnd.h"

#include <memory>

// A stand-in for the CAD drawing kind, so the shell can open, list and
// close documents: ".kv1" files open when they exist.
class CTestDrawing : public CMyDocument {
public:
    bool OnOpenDocument(const char*) override { return true; }
};

class CTestDrawingView : public CMyScrollView {};

inline void RegisterTestDrawingTemplate()
{
    static const StringRow kTexts[] = {{CVelmoraApp::kCadTemplate, "\nDrawing\nDrawing\nCad files\n.kv1"}};
    RegisterStrings(kTexts, 1);
    ProgramServices().registerDocumentTemplates = [](CVelmoraApp& app) {
        app.AddDocTemplate(std::make_unique<CDocTemplate>(
            CVelmoraApp::kCadTemplate, [] { return std::make_unique<CTestDrawing>(); },
            [] { return std::make_unique<CMDIChildWnd>(); }, [] { return std::make_unique<CTestDrawingView>(); }));
    };
}

// Puts the services back as the program starts without its later parts.
class CServicesReset {
public:
    ~CServicesReset() { ProgramServices() = CProgramServices(); }
};

// The program started in English with the stand-in drawing kind.
class RunningShellTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        RegisterTestDrawingTemplate();
        ChooseLanguage(1);
        ASSERT_TRUE(Start());
        frame = app->GetMainFrame();
    }

    CServicesReset services;
    CMainFrame* frame = nullptr;
};
