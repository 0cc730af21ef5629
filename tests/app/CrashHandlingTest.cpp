/*
 * Checks the path from a fatal signal to the user's error report. Signals are mapped to exception
 * codes and names, the handler writes the log and starts the restart program, and the report is
 * then offered, mailed or declined. The real signal is raised in a child process, and shell
 * scripts written into the test's folder stand in for the restart program and the mail tool,
 * recording the arguments they get. The dialogs are answered in advance through the reporter, in
 * the order in which they appear.
 */
#include "app/CrashReport.h"
#include "app/FatalSignals.h"
#include "app/MapiMail.h"
#include "app/ReportThrottle.h"
#include "core/Globals.h"

#include "ShellFixture.h"

#include <csignal>
#include <fstream>

namespace {

// The minute runs from the last report let through, not from the last attempt: 1059 is 59 seconds
// after 1000 and is refused, 1060 is 60 seconds after it and passes although the refused attempt
// was a second ago. 1061 is then measured from 1060.
TEST(ReportThrottle, OncePerMinute)
{
    CReportThrottle throttle;
    EXPECT_TRUE(throttle.Pass(1000));
    EXPECT_FALSE(throttle.Pass(1059));
    EXPECT_TRUE(throttle.Pass(1060));
    EXPECT_FALSE(throttle.Pass(1061));
}

struct CodeCase {
    int signal;
    // The si_code that comes with the signal; it tells apart faults that share a signal, such as
    // the two SIGBUS rows.
    int detail;
    const char* name;
};

class SignalCodeTest : public ::testing::TestWithParam<CodeCase> {};

// Runs both steps in a row, signal and detail to code and code to name, so a wrong row can come
// from either function.
TEST_P(SignalCodeTest, NamedAsTheReportNamesFaults)
{
    EXPECT_STREQ(ExceptionCodeName(SignalExceptionCode(GetParam().signal, GetParam().detail)), GetParam().name);
}

// SIGILL has a name of its own for ILL_PRVOPC, while ILL_ILLOPC falls back to UNKNOWN_EXCEPTION,
// as does SIGABRT.
INSTANTIATE_TEST_SUITE_P(Signals, SignalCodeTest,
                         ::testing::Values(CodeCase{SIGSEGV, SEGV_MAPERR, "EXCEPTION_ACCESS_VIOLATION"},
                                           CodeCase{SIGFPE, FPE_INTDIV, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
                                           CodeCase{SIGFPE, FPE_FLTINV, "EXCEPTION_FLT_INVALID_OPERATION"},
                                           CodeCase{SIGBUS, BUS_ADRALN, "EXCEPTION_DATATYPE_MISALIGNMENT"},
                                           CodeCase{SIGBUS, BUS_ADRERR, "EXCEPTION_IN_PAGE_ERROR"},
                                           CodeCase{SIGILL, ILL_PRVOPC, "EXCEPTION_PRIV_INSTRUCTION"},
                                           CodeCase{SIGILL, ILL_ILLOPC, "UNKNOWN_EXCEPTION"},
                                           CodeCase{SIGTRAP, 0, "EXCEPTION_BREAKPOINT"},
                                           CodeCase{SIGABRT, 0, "UNKNOWN_EXCEPTION"}));

// Passes the codes in directly, for names that the signal rows above do not reach, and one
// unlisted code for the fallback.
TEST(ExceptionCodes, EveryKnownCodeHasItsName)
{
    EXPECT_STREQ(ExceptionCodeName(0xC00000FD), "EXCEPTION_STACK_OVERFLOW");
    EXPECT_STREQ(ExceptionCodeName(0xC0000025), "EXCEPTION_NONCONTINUABLE_EXCEPTION");
    EXPECT_STREQ(ExceptionCodeName(0x12345678), "UNKNOWN_EXCEPTION");
}

using FatalSignalTest = TempHomeTest;

TEST_F(FatalSignalTest, FaultWritesTheCrashLogAndEndsTheProcess)
{
    const std::string log = (m_root / "log.txt").string();
    const std::string marker = (m_root / "restarted").string();
    const std::string program = (m_root / "restart").string();
    WriteBytes(program, "#!/bin/sh\necho \"$@\" > '" + marker + "'\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    // Runs in the child process that EXPECT_EXIT makes, so the action log and the signal handlers
    // of the test program itself stay as they were.
    const auto crash = [&] {
        g_ActionLog = {"CMainFrame::OnUnits", "CViewCad::OnTimer"};
        SetFatalSignalContext(log.c_str(), program.c_str(), -1);
        InstallFatalSignalHandlers();
        std::raise(SIGSEGV);
    };
    // The process must still die of SIGSEGV after the handler has done its work; an ordinary exit
    // code would fail here.
    EXPECT_EXIT(crash(), ::testing::KilledBySignal(SIGSEGV), "");
    EXPECT_EQ(ReadBytes(log), "EXCEPTION code: EXCEPTION_ACCESS_VIOLATION\nCMainFrame::OnUnits\nCViewCad::OnTimer\n");
    // The restart program runs on its own and may finish after the crashed process, so its file is
    // awaited for up to 200 times 10 ms, or 2 seconds.
    for (int i = 0; i < 200 && !std::filesystem::exists(marker); ++i)
        usleep(10000);
    // The shell creates the file before echo fills it, so a file that exists may still be empty
    // for a moment.
    usleep(20000);
    EXPECT_EQ(ReadBytes(marker), "--crashed " + log + "\n");
}

class ErrorReportTest : public ShellTest {};

TEST_F(ErrorReportTest, AgreedReportWritesTheLogAndMailsIt)
{
    const std::string bin = (m_root / "bin").string();
    std::filesystem::create_directories(bin);
    const std::string args = (m_root / "mail-args").string();
    // Prints one argument to a line, so that an option and its value can be searched for as two
    // lines that follow each other.
    WriteBytes(bin + "/xdg-email", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + args + "'\n");
    std::filesystem::permissions(bin + "/xdg-email", std::filesystem::perms::owner_all);
    // The folder with the script comes first in PATH, so it is found ahead of an installed
    // xdg-email.
    ScopedEnv path("PATH", bin + ":/usr/bin:/bin");
    // The folder name ends in a slash; the log is expected at log.txt directly below it.
    g_TempFolder = (m_root.string() + "/").c_str();
    g_ActionLog = {"CMainFrame::OnUnits"};
    reporter.answers = {Answer::Yes};
    SendErrorReport();
    const std::string log = ReadBytes(m_root / "log.txt");
    // rfind with position 0 can match nowhere but at the start, so this asks whether the log
    // begins with the version line.
    EXPECT_EQ(log.rfind("Velmora QE v3 - 3.07\n", 0), 0u) << log;
    EXPECT_NE(log.find("Number of CPU(s): "), std::string::npos);
    EXPECT_NE(log.find("\nCMainFrame::OnUnits\n"), std::string::npos);
    const std::string mail = ReadBytes(args);
    EXPECT_NE(mail.find("--subject\nVelmora: error report log\n"), std::string::npos) << mail;
    EXPECT_NE(mail.find("--attach\n" + (m_root / "log.txt").string() + "\n"), std::string::npos);
    EXPECT_NE(mail.find("support@velmora.example"), std::string::npos);
    ASSERT_EQ(reporter.messages.size(), 2u);
    EXPECT_EQ(reporter.messages[1].text, "Thank you for your cooperation!");
}

TEST_F(ErrorReportTest, DeclinedReportWritesNothing)
{
    g_TempFolder = (m_root.string() + "/").c_str();
    reporter.answers = {Answer::No};
    SendErrorReport();
    EXPECT_FALSE(std::filesystem::exists(m_root / "log.txt"));
}

// PATH holds just the test's folder, which has no mail tool. TakeError hands the error over once
// and then reports none, but Send still fails afterwards.
TEST_F(ErrorReportTest, WithoutTheMailToolTheUserIsTold)
{
    ScopedEnv path("PATH", m_root.string());
    CMapiMail mail;
    EXPECT_EQ(mail.TakeError(), CMapiMail::noMailSupport);
    EXPECT_EQ(mail.TakeError(), CMapiMail::none);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, "Unable to load mail system support.");
    EXPECT_FALSE(mail.Send());
}

// The third answer turns the restart down, and the list of drawings, which is passed in to be
// changed, comes back empty so that nothing is re-opened.
TEST_F(ErrorReportTest, PreviousCrashOffersItsLogAndTheRestart)
{
    std::vector<CString> drawings = {"/tmp/a.kv1"};
    reporter.answers = {Answer::Ok, Answer::No, Answer::No};
    ReportPreviousCrash((m_root / "log.txt").string().c_str(), drawings);
    ASSERT_EQ(reporter.messages.size(), 3u);
    EXPECT_EQ(reporter.messages[2].text, "Restart Velmora and re-open current drawings?");
    EXPECT_TRUE(drawings.empty());
}

}  // namespace
