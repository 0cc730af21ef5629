/*
 * Turns failures into message boxes, a text log and a mail. A caught exception passes a throttle,
 * is added to g_ActionLog and leads through the saving of drawings to SendErrorReport, which puts
 * system information in front of that same log, writes it to disk and mails it. A fault of the
 * previous run takes a shorter path: its log file already exists and is only offered for mailing.
 * The steps share g_ActionLog, so the order in which lines enter it is the order of the report.
 */
#include "app/CrashReport.h"

#include "app/MapiMail.h"
#include "app/ProgramLinks.h"
#include "app/ReportThrottle.h"
#include "app/VelmoraApp.h"
#include "core/ActionLog.h"
#include "core/Globals.h"
#include "platform/Reporter.h"
#include "platform/SafeFileWriter.h"
#include "platform/StringTable.h"
#include "platform/widgets/DocTemplate.h"
#include "platform/widgets/Document.h"
#include "platform/widgets/SystemMetrics.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sys/utsname.h>
#include <thread>

namespace {

// String-table ids: message boxes take them directly, the mail texts go through LoadResString.
constexpr unsigned kExecutionProblem = 63916;
constexpr unsigned kReportSubject = 63917;
constexpr unsigned kReportBody = 63918;
constexpr unsigned kAskReport = 63919;
constexpr unsigned kThanks = 63920;
constexpr unsigned kAskRestart = 63921;
constexpr unsigned kAskSave = 63922;

// One throttle for the whole program, made at the first caught exception, so reports from
// different handlers count against the same limit.
CReportThrottle& CaughtThrottle()
{
    static CReportThrottle throttle;
    return throttle;
}

struct CodeName {
    uint32_t code;
    const char* name;
};

// Windows exception codes. SignalExceptionCode turns signals into values of this table; a value it
// returns without a row here, such as 0, is logged as UNKNOWN_EXCEPTION.
const CodeName kCodeNames[] = {
    {0x80000002, "EXCEPTION_DATATYPE_MISALIGNMENT"}, {0x80000003, "EXCEPTION_BREAKPOINT"},
    {0x80000004, "EXCEPTION_SINGLE_STEP"},           {0xC0000005, "EXCEPTION_ACCESS_VIOLATION"},
    {0xC0000006, "EXCEPTION_IN_PAGE_ERROR"},         {0xC0000025, "EXCEPTION_NONCONTINUABLE_EXCEPTION"},
    {0xC0000026, "EXCEPTION_INVALID_DISPOSITION"},   {0xC000008C, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED"},
    {0xC000008D, "EXCEPTION_FLT_DENORMAL_OPERAND"},  {0xC000008E, "EXCEPTION_FLT_DIVIDE_BY_ZERO"},
    {0xC000008F, "EXCEPTION_FLT_INEXACT_RESULT"},    {0xC0000090, "EXCEPTION_FLT_INVALID_OPERATION"},
    {0xC0000091, "EXCEPTION_FLT_OVERFLOW"},          {0xC0000092, "EXCEPTION_FLT_STACK_CHECK"},
    {0xC0000093, "EXCEPTION_FLT_UNDERFLOW"},         {0xC0000094, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
    {0xC0000095, "EXCEPTION_INT_OVERFLOW"},          {0xC0000096, "EXCEPTION_PRIV_INSTRUCTION"},
    {0xC00000FD, "EXCEPTION_STACK_OVERFLOW"},
};

// Memory figures of /proc/meminfo, in kB; 0 when unknown.
void ReadMemory(long long& totalKb, long long& availableKb)
{
    totalKb = availableKb = 0;
    std::ifstream info("/proc/meminfo");
    std::string key;
    long long value = 0;
    std::string unit;
    // Reads "name value unit" triples and stops at the first entry that does not fit this form. A
    // figure not met by then stays 0.
    while (info >> key >> value >> unit) {
        if (key == "MemTotal:")
            totalKb = value;
        else if (key == "MemAvailable:")
            availableKb = value;
    }
}

void PushFront(const CString& line) { g_ActionLog.push_front(line); }

// Writes the action log, oldest first, each line ended by a line break.
bool WriteLog(const CString& path)
{
    try {
        CSafeFileWriter file(path);
        for (const CString& line : g_ActionLog) {
            file.Write(line.c_str(), unsigned(line.GetLength()));
            file.Write("\n", 1);
        }
        // Reached only when every line was written; an exception on the way skips the commit and
        // gives false.
        file.Commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void MailLog(const CString& logPath)
{
    CMapiMail mail;
    // A mail object already in error after construction ends the attempt without a message. The
    // thanks below appear only when Send succeeds.
    if (mail.TakeError() != CMapiMail::none)
        return;
    mail.AddRecipients(CProgramLinks::Load().supportMail);
    mail.SetSubject(LoadResString(kReportSubject));
    mail.AddAttachment(logPath);
    mail.m_body = LoadResString(kReportBody);
    if (mail.Send())
        AfxMessageBox(kThanks, MessageKind::Info);
}

}  // namespace

void ReportCaughtException(const char* place, const char* what)
{
    // A throttled exception leaves no trace: neither a log line nor a message.
    if (!CaughtThrottle().Pass(std::time(nullptr)))
        return;
    LogAction(place);
    // A null text becomes an empty line, so the handler's name is still followed by a line of its
    // own.
    g_ActionLog.push_back(what ? what : "");
    AfxMessageBox(kExecutionProblem, MessageKind::Info);
    SaveModifiedDrawings();
    SendErrorReport();
}

// The result is empty when nothing is modified or the user declines, even if drawings with a path
// are open. After a yes it also holds the unmodified drawings that have a path.
std::vector<CString> SaveModifiedDrawings()
{
    std::vector<CString> paths;
    const CVelmoraApp* app = TheApp();
    CDocTemplate* cad = app ? app->FindTemplate(CVelmoraApp::kCadTemplate) : nullptr;
    if (!cad)
        return paths;
    const std::vector<CDocument*> documents = cad->GetDocuments();
    const bool anyModified =
        std::any_of(documents.begin(), documents.end(), [](const CDocument* d) { return d->IsModified(); });
    if (!anyModified || AfxMessageBox(kAskSave, MessageKind::Question) != Answer::Yes)
        return paths;
    for (CDocument* document : documents) {
        if (document->IsModified())
            document->DoSave(nullptr);
        // Read after the save, so a drawing that was given its first name just now is included.
        // One still without a name is left out.
        if (!document->GetPathName().IsEmpty())
            paths.push_back(document->GetPathName());
    }
    return paths;
}

void SendErrorReport()
{
    if (AfxMessageBox(kAskReport, MessageKind::Question) != Answer::Yes)
        return;
    // Must come before WriteLog, which writes whatever g_ActionLog holds at that moment.
    FormatSystemInfo();
    // Plain concatenation: g_TempFolder has to end with its separator.
    const CString logPath = g_TempFolder + "log.txt";
    if (WriteLog(logPath))
        MailLog(logPath);
}

// No system information is added here, because the log belongs to the earlier run and is mailed as
// it is.
void OfferCrashLog(const CString& logPath)
{
    if (AfxMessageBox(kAskReport, MessageKind::Question) == Answer::Yes)
        MailLog(logPath);
}

// Each line is pushed to the front, so the report shows them in reverse order of this code: the
// program name pushed last comes first, and the errno text pushed first stands directly before the
// logged actions.
void FormatSystemInfo()
{
    PushFront(CString::Formatted("Error: %s\r\n", std::strerror(errno)));
    DisplayMode mode;
    // Without a display mode these four lines are missing; the screen size below is taken
    // separately.
    if (GetDisplayMode(mode)) {
        PushFront(CString::Formatted("Color depth: %d Bits per pixel.", mode.bitsPerPixel));
        PushFront(CString::Formatted("Pixel Width: %d", mode.width));
        PushFront(CString::Formatted("Pixel Height: %d", mode.height));
        PushFront(CString::Formatted("Refresh frequency: %d Hz", mode.refreshRate));
    }
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    PushFront(CString::Formatted("Screen resolution: %dx%d\r\nWidth: %d pixels\r\nHeight: %d pixels", width, height,
                                 width, height));
    long long totalKb = 0;
    long long availableKb = 0;
    ReadMemory(totalKb, availableKb);
    PushFront(CString::Formatted("Memory Available: %lldKB", availableKb));
    // Multiplied before dividing to keep the integer percentage: 16000000 kB in all with 4000000
    // available gives 1200000000 / 16000000 = 75, printed as "%75". An unknown total gives 0
    // instead of a division by zero.
    PushFront(CString::Formatted("Percent of used RAM: %%%lld", totalKb > 0 ? (totalKb - availableKb) * 100 / totalKb : 0));
    PushFront(CString::Formatted("Installed RAM: %lldMB", totalKb / 1024));
    PushFront(CString::Formatted("Number of CPU(s): %u", std::thread::hardware_concurrency()));
    utsname system {};
    if (::uname(&system) == 0) {
        int major = 0;
        int minor = 0;
        int build = 0;
        // Takes the leading numbers of the kernel release: "5.15.0-91-generic" gives 5, 15 and 0.
        // Numbers that cannot be read stay 0.
        std::sscanf(system.release, "%d.%d.%d", &major, &minor, &build);
        PushFront(CString::Formatted("OSVERSIONINFO: szCSDVersion=%s %s", system.sysname, system.version));
        PushFront(CString::Formatted(
            "OSVERSIONINFO: dwMajorVersion=%i - dwMinorVersion=%i - dwBuildNumber=%i -  dwPlatformId=%i", major,
            minor, build, 2));
    }
    PushFront(CString("Velmora QE v3") + " - " + "3.07");
}

void ReportPreviousCrash(const CString& logPath, std::vector<CString>& drawings)
{
    AfxMessageBox(kExecutionProblem, MessageKind::Info);
    OfferCrashLog(logPath);
    // The restart question is asked only when there are drawings to open. Any answer but yes
    // empties the caller's list, which is how the refusal is passed back.
    if (!drawings.empty() && AfxMessageBox(kAskRestart, MessageKind::Question) != Answer::Yes)
        drawings.clear();
}

// Returns pointers to constant text and allocates nothing, which lets the fatal signal handler
// call it.
const char* ExceptionCodeName(uint32_t code)
{
    for (const CodeName& entry : kCodeNames) {
        if (entry.code == code)
            return entry.name;
    }
    return "UNKNOWN_EXCEPTION";
}
