#pragma once
// A new drawing in a real CAD window of a main frame, for the benchmarks of
// what the window does on its own.
#include "cad/ui/CadDocTemplate.h"
#include "cad/ui/DocCad.h"
#include "cad/ui/ViewCadWindow.h"
#include "platform/widgets/DocTemplate.h"
#include "platform/widgets/MDIChildWnd.h"
#include "platform/widgets/MDIFrameWnd.h"
#include "platform/widgets/WinApp.h"

#include <memory>

class BenchCadWindow {
public:
    explicit BenchCadWindow(const char* appName) : m_app(appName)
    {
        if (!m_mainFrame.LoadFrame(kCadDocTemplateId)) {
            m_error = "no main frame";
            return;
        }
        m_app.m_pMainWnd = &m_mainFrame;
        document = dynamic_cast<CDocCad*>(m_cad->OpenDocumentFile(nullptr, m_mainFrame));
        CMDIChildWnd* frame = m_mainFrame.MDIGetActive();
        view = frame ? dynamic_cast<CViewCadWindow*>(frame->GetActiveView()) : nullptr;
        if (!document || !view)
            m_error = "no CAD window";
    }
    ~BenchCadWindow() { Close(); }
    BenchCadWindow(const BenchCadWindow&) = delete;
    BenchCadWindow& operator=(const BenchCadWindow&) = delete;

    // Why the window is missing, or nullptr when it is open.
    const char* Error() const { return m_error; }

    void Close()
    {
        if (!m_error && m_app.m_pMainWnd)
            m_cad->CloseAllDocuments();
        m_app.m_pMainWnd = nullptr;
    }

private:
    CWinApp m_app;
    CMDIFrameWnd m_mainFrame;
    std::unique_ptr<CDocTemplate> m_cad = MakeCadDocTemplate();
    const char* m_error = nullptr;

public:
    CDocCad* document = nullptr;
    CViewCadWindow* view = nullptr;
};
