#pragma once
// The drawing's headers come before Qt's, whose "slots" they use as a name.
#include "drawing/document/CadDrawing.h"
#include "drawing/entities/TLXCurves.h"

#include "app/MainFrame.h"
#include "app/MainFrameCommands.h"
#include "app/ProgramServices.h"
#include "app/ShellFixture.h"
#include "cad/ui/CadDocTemplate.h"
#include "cad/ui/DocCad.h"
#include "cad/ui/ViewCadEditPanel.h"
#include "cad/ui/ViewCadWindow.h"
#include "platform/widgets/DocTemplate.h"
#include "platform/widgets/MDIChildWnd.h"
#include "platform/widgets/MenuClicks.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

#include <filesystem>
#include <memory>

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

    // The sample drawing copied to `name` in the test folder and opened.
    CViewCadWindow* OpenSample(const char* name)
    {
        const std::filesystem::path sample = m_root / name;
        std::filesystem::copy_file(
            std::filesystem::path(VELMORA_TEST_DATA_DIR) / "dxf" / "acad_sample_AC1015_ascii.dxf", sample);
        if (!AfxGetApp()->OpenDocumentFile(sample.string().c_str()))
            return nullptr;
        ProcessEvents();
        return ActiveWindow();
    }

    // A new CAD window holding the curves, or null when none opened.
    CViewCadWindow* NewDrawingWith(std::unique_ptr<CTLXCurves> curves)
    {
        app->GetMainFrame()->OnCmdMsg(ID_FILE_NEW_CAD);
        ProcessEvents();
        CViewCadWindow* window = ActiveWindow();
        if (window)
            window->GetDrawing().SetCurves("", std::move(curves));
        return window;
    }

    // The keys typed into the command line, then Return.
    static void Type(CViewCadWindow& window, const char* keys)
    {
        auto* line = qobject_cast<QPlainTextEdit*>(window.GetEditPanel()->GetWidget());
        QTest::keyClicks(line, keys);
        QTest::keyClick(line, Qt::Key_Return);
        ProcessEvents();
    }

    // The item with the command id in the named top menu, as the menu shows it when opened.
    QAction* MenuItem(const char* menu, UINT id) const
    {
        QMenuBar* bar = ShownMenuBar(*app->GetMainFrame());
        for (QAction* top : bar ? bar->actions() : QList<QAction*>()) {
            if (!top->menu() || top->text().remove('&') != menu)
                continue;
            QMetaObject::invokeMethod(top->menu(), "aboutToShow");
            for (QAction* item : top->menu()->actions())
                if (item->property("ctrlId").toUInt() == id)
                    return item;
        }
        return nullptr;
    }
};
