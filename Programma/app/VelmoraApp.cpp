/*
 * Runs the program from start to exit: single-instance lock, language, folders, main window,
 * tables, commands, help and restart. SetCommandLine comes before InitInstance, which either hands
 * its files to the running instance or goes through the start-up steps, each relying on what
 * earlier ones have set. A log-out request during the start-up is only noted and acted on between
 * steps; later it runs the Exit command. ExitInstance saves the options and undoes the set-up in
 * order, and starts a new instance when a language change asked for it.
 */
#include "app/VelmoraApp.h"

#include "app/AboutDlg.h"
#include "app/CrashReport.h"
#include "app/FatalSignals.h"
#include "app/LanguageDlg.h"
#include "app/LanguageStrings.h"
#include "app/LanguageTable.h"
#include "app/MainFrameCommands.h"
#include "app/ProgramHelp.h"
#include "app/ProgramLibraries.h"
#include "app/ProgramServices.h"
#include "app/ProjectInstaller.h"
#include "app/SimulatorLauncher.h"
#include "app/SplashWnd.h"
#include "app/StartUp.h"
#include "ui/ContextDialog.h"
#include "ui/ProgramResources.h"
#include "ui/ShellGlobals.h"
#include "ui/WindowHelpers.h"
#include "core/ActionLog.h"
#include "core/CsvValueMap.h"
#include "core/DialUnitaMisura.h"
#include "core/FileUtils.h"
#include "core/Globals.h"
#include "core/IniFile.h"
#include "core/ProgramOptions.h"
#include "core/StringMapFile.h"
#include "core/gui/FontSizeFactor.h"
#include "drawing/render/TextMeasure.h"
#include "geomlib/gk_tolerance.h"
#include "platform/File.h"
#include "platform/HandOverChannel.h"
#include "platform/ProcessLauncher.h"
#include "platform/ProfileFile.h"
#include "platform/SettingsStore.h"
#include "platform/Reporter.h"
#include "platform/StringTable.h"
#include "platform/UserFolders.h"
#include "platform/widgets/CommandDispatcher.h"
#include "platform/widgets/DocTemplate.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/HandlerGuard.h"

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <utility>

namespace {

CVelmoraApp* g_velmora = nullptr;

constexpr unsigned kAlreadyRunning = 64406;
constexpr unsigned kBackupFilter = 64039;

const char* const kLanguageSection = "Impostazioni";
const char* const kLanguageKey = "CodLingua";

// The absolute path of a command-line file (relative to the current folder).
CString AbsolutePath(const CString& path)
{
    // Needed because the file may be handed to a running instance with another current folder. In
    // "/home/x", "a/../b.kv1" becomes "/home/x/b.kv1"; on an error the path stays as given.
    std::error_code error;
    const auto absolute = std::filesystem::absolute(path.str(), error);
    return error ? path : CString(absolute.lexically_normal().string());
}

// Tells once which of the user's folders could not be made: the program
// still runs, but keeps nothing there.
void ReportUnwritableFolders()
{
    // InitUserFolders reports only that something failed, so each folder is tried again to find a
    // name; the first failure ends the loop and gives the only message.
    for (const CString* folder : {&g_SettingsFolder, &g_DocumentsFolder, &g_SharedFolder}) {
        if (!EnsureFolder(folder->str())) {
            AfxMessageBox(CString::Formatted("The folder '%s' cannot be made; settings and documents are not kept "
                                             "there.",
                                             folder->c_str()),
                          MessageKind::Warning);
            return;
        }
    }
}

// Tells once, for each settings file, what of it is not read; the program
// goes on with defaults in its place.
void ReportUnreadSettings()
{
    for (const CString& path : {CSettingsStore(CVelmoraApp::kProfileName).GetFilePath(), ProgramIniPath()}) {
        const std::string unread = DescribeUnreadProfile(path);
        if (!unread.empty())
            AfxMessageBox(CString::Formatted("Not all of the settings file '%s' was read: %s. Default settings stand in "
                                             "for what was not read.",
                                             path.c_str(), unread.c_str()),
                          MessageKind::Warning);
    }
}

}  // namespace

CVelmoraApp* TheApp() { return g_velmora; }

CVelmoraApp::CVelmoraApp() : CWinApp(CVelmoraApp::kVersionText)
{
    // Set first, so TheApp already works while the rest of the constructor runs.
    g_velmora = this;
    // Connects the guard around handlers with the action log and the exception report.
    SetHandlerHooks([](const char* place) { LogAction(place); },
                    [](const char* place, const char* what) { ReportCaughtException(place, what); });
    BindCommands();
}

CVelmoraApp::~CVelmoraApp()
{
    // The hooks are process-wide and are taken out before this object goes.
    SetHandlerHooks(nullptr, nullptr);
    // Cleared only if it still points here, so a newer application object stays registered.
    if (g_velmora == this)
        g_velmora = nullptr;
}

void CVelmoraApp::SetCommandLine(std::vector<CString> arguments)
{
    m_commandLineFiles.clear();
    // Counts from 0, so the list must not contain the program's own name.
    for (size_t i = 0; i < arguments.size(); ++i) {
        // "--crashed log.txt a.kv1" sets the crash log to "log.txt" and leaves one file to open.
        // As the last argument, without a value, it is ignored like other words starting with '-'.
        if (arguments[i] == "--crashed" && i + 1 < arguments.size())
            m_crashLog = arguments[++i];
        else if (!arguments[i].IsEmpty() && arguments[i][0] != '-')
            m_commandLineFiles.push_back(AbsolutePath(arguments[i]));
    }
}

bool CVelmoraApp::InitInstance()
{
    InitProgramResources();
    SetProgramIdentity("velmora", ":/icons/velmora");
    // Comes before the settings are read or a window is shown, so a second instance ends without
    // touching either.
    if (!TakeInstanceLock())
        return false;
    // From here on a log-out request is caught, including during the messages and the language
    // choice that follow.
    ListenForTermination();
    SetProfileName(kProfileName);
    ReportUnreadSettings();
    // The splash draws this title, so it must be set before ShowSplash.
    g_ProgramTitle = kVersionText;
    ChooseLanguage();
    if (m_terminationPending)
        return false;
    CSplashWnd::EnableSplash(true);
    CSplashWnd::ShowSplash(nullptr);
    ApplyLanguage();
    LoadStdProfileSettings(kRecentFiles);
    if (ProgramServices().registerDocumentTemplates)
        ProgramServices().registerDocumentTemplates(*this);
    // Used below for the settings entry, the fatal-signal context and the restart.
    m_moduleFileName = CString(ExecutableFolder()) + ExecutableName().c_str();
    PrepareUserFolders();
    // Only possible after PrepareUserFolders, which sets g_TempFolder.
    SetFatalSignalContext(g_TempFolder + "log.txt", m_moduleFileName, m_instanceLock.Descriptor());
    // The folders, units and options are ready before the frame is created.
    if (!CreateMainFrame()) {
        CSplashWnd::HideSplash();
        return false;
    }
    LoadLibrariesAndTables();
    ReadStartupSwitches();
    m_mainFrame->ShowWindow(SW_SHOWMAXIMIZED);
    m_mainFrame->UpdateWindow();
    // Changes two things: FilterInput may now remove the splash, and a termination request runs
    // the Exit command at once.
    m_startupComplete = true;
    // Taken while the start-up ran, the request now ends the program from
    // its event loop, as one that comes later does.
    if (std::exchange(m_terminationPending, false)) {
        // OnTerminationRequest has already taken the request, so it is raised again for the event
        // loop; the crash report and the files are skipped.
        m_termination.Renew();
        return true;
    }
    // The splash stays over the main window for its time or until the first
    // press, unless the start-up has more to ask or tell.
    CSplashWnd::BringToTop();
    m_mainFrame->ListenForHandOver(kProfileName);
    // The splash is topmost and would cover what the following steps show.
    if (!m_crashLog.IsEmpty() || !m_commandLineFiles.empty() || ProgramServices().runProjectsArchive)
        CSplashWnd::HideSplash();
    if (!m_crashLog.IsEmpty())
        ReportPreviousCrash(m_crashLog, m_commandLineFiles);
    OpenCommandLineFiles();
    if (ProgramServices().runProjectsArchive)
        ProgramServices().runProjectsArchive();
    return true;
}

bool CVelmoraApp::TakeInstanceLock()
{
    // Only a lock held by another instance stops the start; if locking fails for some other reason
    // the program runs on.
    if (m_instanceLock.Acquire(kProfileName) != CInstanceLock::Result::heldByOther)
        return true;
    bool handedOver = false;
    // SendHandOver stands left of the ||, so every file is sent even after one has succeeded. The
    // message appears when none was taken over, which includes a start without files.
    for (const CString& file : m_commandLineFiles)
        handedOver = SendHandOver(kProfileName, file.str()) || handedOver;
    if (!handedOver)
        AfxMessageBox(kAlreadyRunning, MessageKind::Info);
    return false;
}

void CVelmoraApp::ListenForTermination()
{
    // Without the handler installed there is no descriptor to watch, and the program simply runs
    // without this service.
    if (m_termination.Install())
        m_terminationWatcher.Watch(m_termination.Descriptor(), [this] { OnTerminationRequest(); });
}

// A desktop's log-out ends the program as its Exit command does. During the
// start-up a message or the language choice may be waiting: it is cancelled
// and the start-up ends at its next step.
void CVelmoraApp::OnTerminationRequest()
{
    // Take comes first, so the request is used up even when ignored. m_ending stops a second
    // request from starting the Exit command again while the first one is still asking something.
    if (!m_termination.Take() || m_ending)
        return;
    if (!m_startupComplete) {
        m_terminationPending = true;
        // Closes the waiting dialog so that InitInstance gets on to its next check of
        // m_terminationPending.
        EndModalWindows();
        return;
    }
    m_ending = true;
    OnCmdMsg(ID_APP_EXIT);
    // If the exit was called off, a later request can try again.
    m_ending = false;
}

void CVelmoraApp::ChooseLanguage()
{
    // The default of -1 means no language has been chosen yet, and only then is the dialog shown.
    m_languageCode = GetProfileInt(kLanguageSection, kLanguageKey, -1);
    if (m_languageCode >= 0)
        return;
    CLanguageDlg dialog;
    dialog.DoModal();
    // Not chosen: asked again at the next start.
    if (m_terminationPending)
        return;
    m_languageCode = dialog.m_code;
    WriteProfileInt(kLanguageSection, kLanguageKey, m_languageCode);
}

void CVelmoraApp::ApplyLanguage()
{
    // Emptied first, so a code without a table row leaves no values of an earlier language.
    g_ContextHelpChmPath.Empty();
    g_ContextHelpTopicsFile.Empty();
    g_DateFormat.Empty();
    m_languageSuffix.Empty();
    m_manualFile.Empty();
    const LanguageRow* row = FindLanguage(m_languageCode);
    if (!row)
        return;
    // Only a file name so far; LoadLibrariesAndTables puts the installation folder in front.
    g_ContextHelpChmPath = row->contextHelp;
    g_ContextHelpTopicsFile = row->topicList;
    g_DateFormat = row->dateFormat;
    m_languageSuffix = row->suffix;
    m_manualFile = row->manual ? row->manual : "";
    // Runs before InitUserFolders has set the folder globals, so the path comes from
    // InstalledDataFolder.
    if (row->languageFile)
        LoadLanguageStrings(CString(InstalledDataFolder()) + row->languageFile);
}

bool CVelmoraApp::CreateMainFrame()
{
    auto frame = std::make_unique<CMainFrame>();
    // Points to the frame while it loads. On failure it is cleared, because the local owner
    // destroys the frame on return.
    m_pMainWnd = frame.get();
    if (!frame->LoadFrame(CMainFrame::kResource)) {
        m_pMainWnd = nullptr;
        return false;
    }
    m_mainFrame = std::move(frame);
    return true;
}

void CVelmoraApp::PrepareUserFolders()
{
    // A failure does not stop the start; the flag later keeps the font factors and command tables
    // away from the settings folder.
    m_foldersWritable = InitUserFolders();
    if (!m_foldersWritable)
        ReportUnwritableFolders();
    m_units = std::make_unique<CDialUnitaMisura>();
    // A bare pointer to an object owned by m_units; ExitInstance clears it before freeing the
    // object.
    g_UnitsOfMeasure = m_units.get();
    if (ProgramServices().createPolylineTolerance)
        ProgramServices().createPolylineTolerance();
    WriteProfileString("Installazione", "Path", g_InstallFolder);
    // The same section and key that CSiblingCadLink reads from other editions' settings to find an
    // installed program.
    WriteProfileString("Installazione", "ExeFileName", m_moduleFileName);
    // Follows InitUserFolders, which puts the program INI in place when it is missing.
    LoadProgramOptions();
    InitDataFolders();
    // Needs g_ProjectsFolder, set by InitDataFolders just before. The count is not used.
    InstallProjects(g_InstallFolder + "InstProgetti/", g_ProjectsFolder);
}

void CVelmoraApp::LoadLibrariesAndTables()
{
    CProgramServices& services = ProgramServices();
    ProgramLibraries().LoadFolders();
    // An empty name stays empty, so it does not turn into the bare installation folder.
    g_ContextHelpChmPath = g_ContextHelpChmPath.IsEmpty() ? CString() : g_InstallFolder + g_ContextHelpChmPath;
    InstallFontSizeMeasurer();
    InstallStyledTextMeasurer();
    // Without the settings folder (already told) the measured factors are not kept.
    g_FontSizeCorrections.Load(m_foldersWritable ? g_SettingsFolder + "FontsSizeK.txt" : CString());
    g_FontSizeCorrections.GetFontSizeFactor("Arial");
    // Gives the C library's number functions the '.' as decimal point in the whole process,
    // whatever the user's system settings.
    std::setlocale(LC_ALL, "C");
    g_DecimalSeparator = GetDecimalSeparator();
    // Keeps the two separators different: '.' for decimals gives ',' for lists, anything else
    // gives '.'.
    g_ListSeparator = g_DecimalSeparator == '.' ? ',' : '.';
    if (services.loadSnapMarkers)
        services.loadSnapMarkers(g_InstallFolder + "OSMarkers.dxf");
    LoadResourceTexts();
    // Only the English manual is local; the others are online, and no local
    // path may go into an online address.
    m_helpPath = m_manualFile.IsEmpty() ? CString() : g_InstallFolder + m_manualFile;
    // The curve library's start-up values, in force wherever no drawing's scope is open.
    gk_set_tolerance_factor(10000);
    gk_set_unit_scale(0.000001);
    // Must precede the shortcut keys and the command tables, both of which look names up among the
    // user commands.
    if (services.loadUserCommands)
        services.loadUserCommands(g_UserCommandsFolder);
    g_ShortcutKeys.SetPath(g_SettingsFolder + "CadKeys.acc");
    // An empty service must not be wrapped as a lookup, since calling it would throw; an empty
    // lookup is passed instead.
    g_ShortcutKeys.Load(services.findUserCommand ? CCsvValueMap::CommandLookup(services.findUserCommand)
                                                 : CCsvValueMap::CommandLookup());
    BindShortcutKeys();
    // Without the settings folder (already told) the command list is the program's own.
    if (services.loadCommandTables)
        services.loadCommandTables(m_foldersWritable ? g_SettingsFolder : g_InstallFolder);
}

// The shortcut file's keys run their command words in the main window; the
// keys that name no key are told once.
void CVelmoraApp::BindShortcutKeys()
{
    // Needs the main frame, so it can run only after CreateMainFrame.
    const std::vector<CString> unknown = m_mainFrame->Commands().BindShortcuts(*m_mainFrame, g_ShortcutKeys.Map());
    if (unknown.empty())
        return;
    AfxMessageBox(CString::Formatted("The shortcut file '%s' names keys that do not exist (%d, the first '%s'); they "
                                     "do nothing.",
                                     g_ShortcutKeys.GetPath().c_str(), int(unknown.size()), unknown.front().c_str()),
                  MessageKind::Warning);
}

void CVelmoraApp::ReadStartupSwitches()
{
    CIniFile ini;
    // The present value serves as the default, so a missing entry changes nothing.
    g_Disable3D = ini.GetInt("Settings", "DISABILITA_3D", g_Disable3D);
    g_LimitDialogSize = ini.GetInt("Settings", "LIMIT_DIALOG_SIZE", g_LimitDialogSize);
}

CDocument* CVelmoraApp::OpenDocumentFile(const char* path)
{
    // The usual way comes first; everything below deals only with a file that was not opened.
    if (CDocument* document = CWinApp::OpenDocumentFile(path))
        return document;
    const auto& templates = GetDocTemplates();
    // When a template does match the file but could not open it, neither the CAD fallback nor the
    // message below applies.
    const bool taken = std::any_of(templates.begin(), templates.end(),
                                   [path](const auto& docTemplate) { return docTemplate->MatchesFile(path); });
    CFileStatus status;
    const bool regular = CFile::GetStatus(path, status) && status.m_isRegular;
    // A file no kind claims goes to the CAD drawings, which say why they cannot open it.
    if (CDocTemplate* cad = FindTemplate(kCadTemplate); !taken && regular && cad && m_pMainWnd)
        return cad->OpenDocumentFile(path, *m_pMainWnd);
    if (!taken && !m_toldNoDocumentKind && regular) {
        // Set before the message, so opening many such files tells the user only once per run.
        m_toldNoDocumentKind = true;
        AfxMessageBox(CString::Formatted("'%s' was not opened: no window of this version of Velmora opens "
                                         "files of its kind.",
                                         path),
                      MessageKind::Info);
    }
    return nullptr;
}

void CVelmoraApp::OpenCommandLineFiles()
{
    for (const CString& file : m_commandLineFiles)
        m_mainFrame->OpenDrawingFile(file);
}

int CVelmoraApp::ExitInstance()
{
    // When the start-up ended before a main window existed, the options may never have been
    // loaded, and saving would replace the user's values with defaults.
    if (m_mainFrame) {
        g_DrawingOptions.Save();
        g_WingOptions.Save();
        CIniFile ini;
        ini.WriteInt("Settings", "DISABILITA_3D", g_Disable3D);
        ini.WriteInt("Settings", "LIMIT_DIALOG_SIZE", g_LimitDialogSize);
        g_FontSizeCorrections.Save();
    }
    if (ProgramServices().deletePolylineTolerance)
        ProgramServices().deletePolylineTolerance();
    g_UnitsOfMeasure = nullptr;
    m_units.reset();
    m_kept.CloseAll();
    m_terminationWatcher.Stop();
    CSplashWnd::HideSplash();
    const int result = CWinApp::ExitInstance();
    // Comes before the restart, since the new instance would otherwise find the lock held and end
    // in TakeInstanceLock.
    m_instanceLock.Release();
    // Only now: the new instance reads what this one has saved.
    if (std::exchange(m_restartRequested, false))
        StartInstance(m_moduleFileName);
    return result;
}

// True takes the press away from the windows; FilterInput returns it only for the press that
// removes the splash.
bool CVelmoraApp::PreTranslateInput() { return CSplashWnd::FilterInput(m_startupComplete); }

void CVelmoraApp::BindCommands()
{
    BindCommand(ID_APP_ABOUT, "CVelmoraApp::OnAppAbout", [this] { OnAppAbout(); });
    BindCommand(ID_FILE_NEW_CAD, "CVelmoraApp::OnFileNewCad", [this] { OnFileNewCad(); });
    // The menu entry is enabled only while a template of that kind is registered; the CAM entry
    // works alike.
    BindUpdate(ID_FILE_NEW_CAD, [this](CCmdUI& ui) { ui.Enable(FindTemplate(kCadTemplate) != nullptr); });
    BindCommand(ID_FILE_NEW_CAM, "CVelmoraApp::OnFileNewCam", [this] { OnFileNewCam(); });
    BindUpdate(ID_FILE_NEW_CAM, [this](CCmdUI& ui) { ui.Enable(FindTemplate(kCamTemplate) != nullptr); });
    BindCommand(ID_CRASH_RECOVERY, "CVelmoraApp::OnCrashRecovery", [this] { OnCrashRecovery(); });
    BindCommand(ID_MANUAL, "CVelmoraApp::OnManual", [this] { OnManual(); });
    for (int code = 0; code < kLanguageCount; ++code) {
        // Each code from 0 to kLanguageCount - 1 must have a table row, because the result is used
        // without a null check.
        const UINT id = FindLanguage(code)->commandId;
        // The code is captured by value, so each command keeps its own; the loop variable is gone
        // when the command runs.
        BindCommand(id, "CVelmoraApp::OnLanguage", [this, code] { RestartWithLanguage(code); });
        BindUpdate(id, [this, code](CCmdUI& ui) {
            // The current language is checked and disabled, so it cannot be chosen again.
            ui.Enable(code != m_languageCode);
            ui.SetCheck(code == m_languageCode ? 1 : 0);
        });
    }
}

CDocTemplate* CVelmoraApp::FindTemplate(UINT resourceId) const
{
    for (const auto& docTemplate : GetDocTemplates()) {
        if (docTemplate->GetResourceId() == resourceId)
            return docTemplate.get();
    }
    return nullptr;
}

void CVelmoraApp::OnAppAbout()
{
    CAboutDlg dialog(m_pMainWnd);
    dialog.DoModal();
}

void CVelmoraApp::OpenNewCadDocument(const char* title, std::any parts, const char* text, const CBoundingBox* extents)
{
    // The contents are left in m_newDocument before the template is called with a null path, which
    // asks for a new document.
    m_newDocument.title = title ? title : "";
    m_newDocument.parts = std::move(parts);
    m_newDocument.text = text ? text : "";
    if (extents)
        m_newDocument.extents = *extents;
    if (CDocTemplate* cad = FindTemplate(kCadTemplate); cad && m_pMainWnd)
        cad->OpenDocumentFile(nullptr, *m_pMainWnd);
}

void CVelmoraApp::OnFileNewCad()
{
    // Drops parts a former OpenNewCadDocument may have left, so they do not count for a plain new
    // drawing.
    m_newDocument.parts.reset();
    if (CDocTemplate* cad = FindTemplate(kCadTemplate); cad && m_pMainWnd)
        cad->OpenDocumentFile(nullptr, *m_pMainWnd);
}

void CVelmoraApp::OnFileNewCam()
{
    if (CDocTemplate* cam = FindTemplate(kCamTemplate); cam && m_pMainWnd)
        cam->OpenDocumentFile(nullptr, *m_pMainWnd);
}

void CVelmoraApp::OnCrashRecovery()
{
    CFileDialog dialog(false, ".bck1", "*.bck1", LoadResString(kBackupFilter), m_pMainWnd);
    dialog.SetInitialFolder(g_DocumentsFolder);
    // The chosen file is only copied from, so a question about overwriting would mislead.
    dialog.SetConfirmOverwrite(false);
    if (dialog.DoModal() != IDOK)
        return;
    const CString extension = dialog.GetFileExt();
    // "bck1" leads to the CAD template and "bck2" to the CAM one, in either case of letters; other
    // endings end the command silently.
    const bool cad = extension.CompareNoCase("bck1") == 0;
    if (!cad && extension.CompareNoCase("bck2") != 0)
        return;
    // "Wing.bck1" is copied to "Wing.bck1.kv1", or to another free name if that exists. The backup
    // itself stays unchanged and can be used again.
    const CString target = MakeUniqueFileName(dialog.GetPathName() + (cad ? ".kv1" : ".kv2"));
    std::error_code error;
    // Option none never overwrites an existing target; an empty name or a failed copy ends the
    // command without opening anything.
    if (target.IsEmpty() ||
        !std::filesystem::copy_file(dialog.GetPathName().str(), target.str(), std::filesystem::copy_options::none, error))
        return;
    if (CDocTemplate* docTemplate = FindTemplate(cad ? kCadTemplate : kCamTemplate); docTemplate && m_pMainWnd)
        docTemplate->OpenDocumentFile(target, *m_pMainWnd);
}

void CVelmoraApp::WinHelp(UINT data, UINT command)
{
    // Resource ids arrive raised by kResourceHelpBase: base + 5 shows the help of resource 5.
    // Other requests show the general help.
    if (command == HELP_CONTEXT && data >= kResourceHelpBase)
        ShowResourceHelp(data - kResourceHelpBase);
    else
        ShowHelpTopic(m_helpPath);
}

void CVelmoraApp::ShowHelpPage(const CString& page)
{
    // An empty suffix means the local manual, whose path must stand before the page; with a suffix
    // the page goes alone.
    const CString base = m_languageSuffix.IsEmpty() ? m_helpPath : CString();
    ShowHelpTopic(base + page);
}

void CVelmoraApp::ShowResourceHelp(UINT resourceId)
{
    const CString base = m_languageSuffix.IsEmpty() ? m_helpPath : CString();
    ShowHelpTopic(base + HelpTopicOf(resourceId));
}

void CVelmoraApp::ShowHelpTopic(const CString& text) { ShowHelpText(text, m_languageSuffix); }

void CVelmoraApp::OnManual()
{
    ShowHelpTopic(m_languageSuffix.IsEmpty() ? m_helpPath : CString("::/AUG.70.010.01.htm"));
}

void CVelmoraApp::RestartWithLanguage(int code)
{
    // An unknown code, or a save that did not go through, leaves language, settings and documents
    // as they are.
    if (!FindLanguage(code) || !SaveAllModified())
        return;
    WriteProfileInt(kLanguageSection, kLanguageKey, code);
    m_languageCode = code;
    // Only noted here; ExitInstance starts the new instance after the settings are saved and the
    // lock is released.
    m_restartRequested = true;
    // The documents are closed while the main frame still exists.
    CloseAllDocuments();
    if (m_mainFrame)
        m_mainFrame->DestroyWindow();
    Quit();
}

bool CVelmoraApp::StartInstance(const CString& program) { return SpawnDetached(program.str(), {}); }

bool CVelmoraApp::Run3DViewer(std::vector<uint8_t> package, const char* mappingName, const char* programName)
{
    bool started = false;
    // The leading :: selects the free function, which the member's name hides here. If the handler
    // does not reach its end, started stays false. The shared block goes to m_kept, which
    // ExitInstance closes.
    RunHandler("CVelmoraApp::Run3DViewer",
               [&] { started = ::Run3DViewer(std::move(package), mappingName, programName, m_kept); }, false);
    return started;
}
