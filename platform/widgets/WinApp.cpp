/*
 * Runs the program: it starts Qt, drives the event loop with idle work, and carries out the file
 * commands through the document templates. RunApplication creates the QApplication, then calls
 * InitInstance, Run and ExitInstance in that order. Key and mouse presses pass PreTranslateInput
 * before they reach a widget, and idle work runs when the loop is about to wait. The templates,
 * the recent file list and the main window are shared by the commands, which do nothing or report
 * failure where the one they need is missing.
 */
#include "platform/widgets/WinApp.h"

#include "platform/File.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/DocTemplate.h"
#include "platform/widgets/Document.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/KeyState.h"
#include "platform/widgets/MDIFrameWnd.h"
#include "platform/widgets/QtText.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QIcon>
#include <QWidget>

#include <cstdlib>

namespace {

// Counted for the tests: a beep cannot be heard there.
unsigned g_warningBeeps = 0;

// The application object made last, not owned; AfxGetApp hands it out.
CWinApp* g_app = nullptr;

// Key and mouse-button presses pass the application first.
struct CInputFilter : QObject {
    explicit CInputFilter(CWinApp& app) : m_app(app) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
            // Qt sends such input to the native window object first and then to the widget, and
            // this filter sees both. Testing for a widget avoids asking twice; true stops the
            // event.
            return watched->isWidgetType() && m_app.PreTranslateInput();
        default:
            return false;
        }
    }

    CWinApp& m_app;
};

}  // namespace

CWinApp::CWinApp(const char* appName) : m_appName(appName ? appName : "")
{
    g_app = this;
    BindCommand(ID_FILE_NEW, "CWinApp::OnFileNew", [this] { OnFileNew(); });
    BindCommand(ID_FILE_OPEN, "CWinApp::OnFileOpen", [this] { OnFileOpen(); });
    BindUpdate(ID_FILE_OPEN, [this](CCmdUI& ui) { ui.Enable(!m_templates.empty()); });
    // Closing the main window lets its own close handling run first; without a window the loop is
    // ended directly.
    BindCommand(ID_APP_EXIT, "CWinApp::OnAppExit", [this] {
        if (m_pMainWnd && m_pMainWnd->GetWidget())
            m_pMainWnd->GetWidget()->close();
        else
            Quit();
    });
    // Covers 16 consecutive ids. The offset from the first is the index, so the first id plus 3
    // opens the fourth entry; an index beyond the list is ignored.
    BindCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + 15, "CWinApp::OnOpenRecentFile", [this](UINT id) {
        const int index = int(id - ID_FILE_MRU_FILE1);
        if (!m_recent || index >= m_recent->GetSize())
            return;
        // Copied out, since opening a document may change the list.
        const CString path = (*m_recent)[index];
        CFileStatus status;
        // Only a file that is gone leaves the list; one that did not open stays.
        if (!OpenDocumentFile(path) && !(CFile::GetStatus(path, status) && status.m_isRegular))
            m_recent->Remove(index);
    });
}

CWinApp::~CWinApp()
{
    // Leaves the pointer alone when a newer application object has replaced this one.
    if (g_app == this)
        g_app = nullptr;
}

bool CWinApp::InitInstance() { return true; }

int CWinApp::ExitInstance()
{
    // There is a list to save once LoadStdProfileSettings has made it.
    if (m_recent) {
        CSettingsStore store(m_profileName);
        m_recent->WriteList(store);
    }
    return 0;
}

int CWinApp::Run()
{
    m_inputFilter = std::make_unique<CInputFilter>(*this);
    QCoreApplication::instance()->installEventFilter(m_inputFilter.get());
    // The dispatcher signals this when no events are left and it is about to sleep. The filter is
    // the context object, so the connection ends with it.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     m_inputFilter.get(), [this] { RunIdle(); });
    // A quit requested before exec has no effect in Qt, so the flag is checked here to keep the
    // loop from starting.
    return m_quitting ? 0 : QApplication::exec();
}

bool CWinApp::OnIdle(long count)
{
    // Commands are updated on the first round of an idle period. Returning false ends the rounds;
    // an override that returns true is called again with 1, 2 and so on.
    if (count == 0 && m_pMainWnd)
        m_pMainWnd->OnIdleUpdateCmdUI();
    return false;
}

bool CWinApp::PreTranslateInput() { return false; }

void CWinApp::WinHelp(UINT, UINT) {}

void CWinApp::ShowHelpPage(const CString&) {}

void CWinApp::RunIdle()
{
    // Idle work may itself process events and arrive here again; the inner call returns at once.
    if (m_inIdle)
        return;
    m_inIdle = true;
    for (long count = 0; OnIdle(count); ++count) {
    }
    m_inIdle = false;
}

int CWinApp::GetProfileInt(const char* section, const char* key, int def) const
{
    return CSettingsStore(m_profileName).GetProfileInt(section, key, def);
}

CString CWinApp::GetProfileString(const char* section, const char* key, const char* def) const
{
    return CSettingsStore(m_profileName).GetProfileString(section, key, def);
}

bool CWinApp::WriteProfileInt(const char* section, const char* key, int value)
{
    return CSettingsStore(m_profileName).WriteProfileInt(section, key, value);
}

bool CWinApp::WriteProfileString(const char* section, const char* key, const char* value)
{
    return CSettingsStore(m_profileName).WriteProfileString(section, key, value);
}

void CWinApp::LoadStdProfileSettings(int recentFiles)
{
    m_recent = std::make_unique<CRecentFileList>(ID_FILE_MRU_FILE1, recentFiles);
    m_recent->ReadList(CSettingsStore(m_profileName));
}

void CWinApp::BeginWaitCursor()
{
    ++m_waitCursors;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CWinApp::EndWaitCursor()
{
    // An end without a begin is ignored, because restoring would take down a cursor that someone
    // else, such as CWaitCursor, put on Qt's stack.
    if (m_waitCursors <= 0)
        return;
    --m_waitCursors;
    QApplication::restoreOverrideCursor();
}

void CWinApp::AddDocTemplate(std::unique_ptr<CDocTemplate> docTemplate)
{
    m_templates.push_back(std::move(docTemplate));
}

CDocument* CWinApp::OpenDocumentFile(const char* path)
{
    if (!m_pMainWnd)
        return nullptr;
    for (const auto& docTemplate : m_templates) {
        // The first matching template decides; if it fails to open the file, later ones are not
        // tried.
        if (docTemplate->MatchesFile(path))
            return docTemplate->OpenDocumentFile(path, *m_pMainWnd);
    }
    return nullptr;
}

void CWinApp::AddToRecentFileList(const char* path)
{
    if (m_recent)
        m_recent->Add(path);
}

bool CWinApp::SaveAllModified()
{
    for (const auto& docTemplate : m_templates) {
        // The first refusal stops the round, and the remaining templates are not asked.
        if (!docTemplate->SaveAllModified())
            return false;
    }
    return true;
}

void CWinApp::CloseAllDocuments()
{
    for (const auto& docTemplate : m_templates)
        docTemplate->CloseAllDocuments();
}

bool CWinApp::PumpPendingEvents()
{
    QApplication::processEvents();
    // Processing events without waiting need not bring the signal that starts idle work in Run, so
    // it is started here. A false result tells the caller that the program is quitting.
    RunIdle();
    return !m_quitting;
}

void CWinApp::Quit()
{
    m_quitting = true;
    QCoreApplication::quit();
}

void CWinApp::EndModalWindows()
{
    // A window that refuses to close would keep the loop going for ever.
    constexpr int kMostWindows = 64;
    // A round ends the active modal window, which uncovers the one beneath: three nested dialogs
    // take three rounds, and the fourth finds none and returns.
    for (int i = 0; i < kMostWindows; ++i) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
}

void CWinApp::OnFileNew()
{
    // The template added first serves New; the null path stands for a document without a file.
    if (!m_templates.empty() && m_pMainWnd)
        m_templates.front()->OpenDocumentFile(nullptr, *m_pMainWnd);
}

void CWinApp::OnFileOpen()
{
    CString filter;
    for (const auto& docTemplate : m_templates)
        filter += docTemplate->GetOpenFilter();
    // The templates' filters are joined and closed with one more bar; with no filter text, null is
    // passed.
    CFileDialog dialog(true, nullptr, nullptr, filter.IsEmpty() ? nullptr : (filter + "|").c_str(), m_pMainWnd);
    if (dialog.DoModal() == IDOK)
        OpenDocumentFile(dialog.GetPathName());
}

CWinApp* AfxGetApp() { return g_app; }

CMDIFrameWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

void SetProgramIdentity(const char* desktopFileName, const char* iconPrefix)
{
    QGuiApplication::setDesktopFileName(QString::fromUtf8(desktopFileName));
    QIcon icon;
    // A prefix of "app" gives names from app-16.png to app-256.png, so Qt can pick a fitting size.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral("%1-%2.png").arg(QString::fromUtf8(iconPrefix)).arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
}

void EnsureWidgetApplication()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        FollowKeysHeld();
        return;
    }
    // Without a display Qt could not start its usual platform. The final 0 keeps a platform the
    // user has already chosen.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Static because QApplication keeps references to the argument count and array for its whole
    // life.
    static int argc = 1;
    static char name[] = "velmora";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own program-wide objects may already be gone at
    // exit, and the application must not outlive them.
    static QApplication* const application = new QApplication(argc, argv);
    (void)application;
    FollowKeysHeld();
}

int RunApplication(CWinApp& app, int& argc, char** argv)
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(ToQString(app.GetAppName()));
    // Closing the last window does not end the loop; Quit does.
    QApplication::setQuitOnLastWindowClosed(false);
    FollowKeysHeld();
    // ExitInstance also runs after a failed start, and its result is the exit code either way.
    if (!app.InitInstance())
        return app.ExitInstance();
    app.Run();
    return app.ExitInstance();
}

bool PumpPendingMessages()
{
    if (CWinApp* app = AfxGetApp())
        return app->PumpPendingEvents();
    QApplication::processEvents();
    // With no application object there is no quitting state to report, so the caller may go on.
    return true;
}

void PlayWarningBeep()
{
    ++g_warningBeeps;
    QApplication::beep();
}

unsigned WarningBeepCount() { return g_warningBeeps; }
