#pragma once

#include "platform/widgets/CmdTarget.h"
#include "platform/widgets/RecentFileList.h"

#include <memory>
#include <vector>

class CDocTemplate;
class CDocument;
class CMDIFrameWnd;
class CWnd;
class QObject;

// Standard command ids of the window layer.
enum : UINT {
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_CLOSE = 57602,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_MRU_FILE1 = 57616,
    ID_APP_EXIT = 57665,
};
// Help commands.
enum : UINT { HELP_CONTEXT = 1, HELP_FINDER = 11 };

// The program: its start and end, the event loop with idle time, the
// document templates, the profile (settings in place of the registry), the
// recent files and the wait cursor. One exists at a time.
class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(const char* appName);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // False ends the program before the event loop.
    virtual bool InitInstance();
    virtual int ExitInstance();
    // The event loop, until the program quits.
    virtual int Run();
    // Called while the event loop has nothing to do, with a growing count;
    // true asks to be called again.
    virtual bool OnIdle(long count);
    // Key and mouse-button presses before any window sees them; true takes
    // the press away.
    virtual bool PreTranslateInput();
    // Help for a topic; the program decides how help is shown.
    virtual void WinHelp(UINT data, UINT command);
    // A page of the program's help file ("::/" and the page's name).
    virtual void ShowHelpPage(const CString& page);

    const CString& GetAppName() const { return m_appName; }
    CMDIFrameWnd* m_pMainWnd = nullptr;

    // Profile: the settings store named by the profile name.
    void SetProfileName(const char* name) { m_profileName = name; }
    const CString& GetProfileName() const { return m_profileName; }
    int GetProfileInt(const char* section, const char* key, int def) const;
    CString GetProfileString(const char* section, const char* key, const char* def = "") const;
    bool WriteProfileInt(const char* section, const char* key, int value);
    bool WriteProfileString(const char* section, const char* key, const char* value);
    // The recent-file list of the given length, read from the profile.
    void LoadStdProfileSettings(int recentFiles);

    void BeginWaitCursor();
    void EndWaitCursor();

    void AddDocTemplate(std::unique_ptr<CDocTemplate> docTemplate);
    const std::vector<std::unique_ptr<CDocTemplate>>& GetDocTemplates() const { return m_templates; }
    // Opens the file with the template of its kind; null when none fits or
    // it cannot be opened.
    virtual CDocument* OpenDocumentFile(const char* path);
    void AddToRecentFileList(const char* path);
    CRecentFileList* GetRecentFileList() { return m_recent.get(); }
    bool SaveAllModified();
    void CloseAllDocuments();

    // Lets waiting events through; false (the quit kept for the loop) once
    // the program is quitting.
    bool PumpPendingEvents();
    // Calls OnIdle with a growing count until it has nothing more to do.
    void RunIdle();
    // Ends the event loop.
    void Quit();
    // Cancels the modal windows open, innermost first, so that their loops end.
    static void EndModalWindows();
    bool IsQuitting() const { return m_quitting; }

protected:
    void OnFileNew();
    void OnFileOpen();

private:
    CString m_appName;
    CString m_profileName;
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    std::unique_ptr<CRecentFileList> m_recent;
    std::unique_ptr<QObject> m_inputFilter;
    int m_waitCursors = 0;
    bool m_quitting = false;
    bool m_inIdle = false;
};

CWinApp* AfxGetApp();
CMDIFrameWnd* AfxGetMainWnd();

// Makes the Qt application (widgets, offscreen without a display), runs
// InitInstance, the event loop and ExitInstance; the program's exit code.
int RunApplication(CWinApp& app, int& argc, char** argv);
// The desktop entry the program's windows belong to (the name of its
// ".desktop" file without the extension) and the icon of all its windows,
// from the pictures <iconPrefix>-<size>.png of the resources (16 to 256).
void SetProgramIdentity(const char* desktopFileName, const char* iconPrefix);
// The Qt application for code that makes windows without RunApplication
// (tests, benchmarks).
void EnsureWidgetApplication();
// Handles the events waiting now, through the application when there is one;
// false when the program is quitting.
bool PumpPendingMessages();
// Played when an edited value is refused or clamped.
void PlayWarningBeep();
// How many warning beeps the program has played, for the tests.
unsigned WarningBeepCount();
