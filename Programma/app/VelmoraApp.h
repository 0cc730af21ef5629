#pragma once

#include "app/KeptHandles.h"
#include "app/MainFrame.h"
#include "core/BoundingBox.h"
#include "platform/InstanceLock.h"
#include "platform/TerminationSignals.h"
#include "platform/widgets/DescriptorWatcher.h"
#include "platform/widgets/WinApp.h"

#include <any>
#include <memory>
#include <optional>
#include <vector>

class CDialUnitaMisura;

// The Velmora program: brings everything up in a fixed order (one instance
// per user, the language, the main window, the user's folders and start
// files, the options, the data folders and libraries, the command tables),
// shows the main window and takes it all down again at the end. It also
// carries the commands that need no window of their own (About, new
// documents, crash recovery, language, manual) and the hand-over of packages
// to the simulator.
class CVelmoraApp : public CWinApp {
public:
    static constexpr const char* kProfileName = "velmoraQE";
    static constexpr const char* kVersionText = "Velmora QE 3.07";

    CVelmoraApp();
    ~CVelmoraApp() override;

    bool InitInstance() override;
    int ExitInstance() override;
    bool PreTranslateInput() override;
    void WinHelp(UINT data, UINT command) override;
    void ShowHelpPage(const CString& page) override;
    // A file no document kind takes is not opened; the first such file of
    // the run says why.
    CDocument* OpenDocumentFile(const char* path) override;

    // Files named on the command line: opened at start-up (a second start
    // hands them to the first instance). "--crashed <log>" says the previous
    // run ended in a fault and wrote the log; other options are passed over.
    void SetCommandLine(std::vector<CString> arguments);

    int GetLanguageCode() const { return m_languageCode; }
    const CString& GetLanguageSuffix() const { return m_languageSuffix; }
    bool IsStartupComplete() const { return m_startupComplete; }
    CMainFrame* GetMainFrame() const { return m_mainFrame.get(); }

    // The help of a dialog template (or of the whole program when the
    // resource has no topic).
    void ShowResourceHelp(UINT resourceId);
    void ShowHelpTopic(const CString& text);
    // Closes the program (the user may keep it open when asked to save) and
    // stores the language; once the end has saved everything, the program
    // starts anew.
    void RestartWithLanguage(int code);

    // What the next new CAD document and its drawing take over; cleared by
    // the new-document command.
    struct NewDocumentRequest {
        CString title;
        std::any parts;
        CString text;
        std::optional<CBoundingBox> extents;
    };
    const NewDocumentRequest& GetNewDocumentRequest() const { return m_newDocument; }
    void OpenNewCadDocument(const char* title, std::any parts, const char* text, const CBoundingBox* extents);

    bool Run3DViewer(std::vector<uint8_t> package, const char* mappingName, const char* programName);
    CKeptHandles& KeptHandles() { return m_kept; }

    // The ids of the document templates; found by their resource.
    static constexpr UINT kCadTemplate = 278;
    static constexpr UINT kCamTemplate = 469;
    CDocTemplate* FindTemplate(UINT resourceId) const;

protected:
    // Starts the program anew, once this instance has let go of everything.
    virtual bool StartInstance(const CString& program);

private:
    bool TakeInstanceLock();
    void ListenForTermination();
    void OnTerminationRequest();
    void ChooseLanguage();
    void ApplyLanguage();
    bool CreateMainFrame();
    void PrepareUserFolders();
    void LoadLibrariesAndTables();
    void BindShortcutKeys();
    void ReadStartupSwitches();
    void OpenCommandLineFiles();
    void BindCommands();
    void OnAppAbout();
    void OnFileNewCad();
    void OnFileNewCam();
    void OnCrashRecovery();
    void OnManual();

    int m_languageCode = -1;
    CString m_languageSuffix;
    CString m_manualFile;
    CString m_helpPath;
    NewDocumentRequest m_newDocument;
    bool m_startupComplete = false;
    bool m_foldersWritable = true;
    bool m_restartRequested = false;
    bool m_toldNoDocumentKind = false;
    bool m_ending = false;
    // A termination asked for before the start-up is done ends it there.
    bool m_terminationPending = false;
    CTerminationSignals m_termination;
    CDescriptorWatcher m_terminationWatcher;
    CInstanceLock m_instanceLock;
    CString m_moduleFileName;
    CKeptHandles m_kept;
    std::vector<CString> m_commandLineFiles;
    CString m_crashLog;
    std::unique_ptr<CDialUnitaMisura> m_units;
    std::unique_ptr<CMainFrame> m_mainFrame;
};

CVelmoraApp* TheApp();
