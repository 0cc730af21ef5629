#pragma once
// The drawing's headers come before Qt's, whose "slots" they use as a name.
#include "drawing/document/CadDrawing.h"
#include "drawing/entities/TLXCurves.h"

#include "app/MainFrame.h"
#include "app/ProgramServices.h"
#include "app/ShellFixture.h"
#include "cad/ui/CadDocTemplate.h"
#include "cad/ui/DocCad.h"
#include "cad/ui/ViewCadWindow.h"
#include "platform/widgets/DocTemplate.h"
#include "platform/widgets/MDIChildWnd.h"

// The program started in English with the CAD drawing kind.
class CadShellTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ProgramServices().registerDocumentTemplates = [](CVelmoraApp& velmora) {
            velmora.AddDocTemplate(MakeCadDocTemplate());
        };
        ChooseLanguage(1);
        ASSERT_TRUE(Start());
        app->GetMainFrame()->GetWidget()->show();
    }
    void TearDown() override
    {
        ProgramServices() = CProgramServices();
        ShellTest::TearDown();
    }

    CViewCadWindow* ActiveWindow() const
    {
        CMDIChildWnd* frame = app->GetMainFrame()->MDIGetActive();
        return frame ? dynamic_cast<CViewCadWindow*>(frame->GetActiveView()) : nullptr;
    }
};
