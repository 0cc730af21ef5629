/*
 * Catches fatal signals, leaves a log on disk and starts a new instance before the process dies.
 * SetFatalSignalContext stores the paths and the lock descriptor in g_context ahead of time;
 * InstallFatalSignalHandlers connects OnFatalSignal, which reads them. Until the context is set, a
 * fault writes no log and starts nothing.
 */
#include "app/FatalSignals.h"

#include "app/CrashReport.h"
#include "app/ProgramServices.h"
#include "core/Globals.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

const int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP};

constexpr size_t kPathRoom = 4096;

// Filled before any fault, so the handler itself need not allocate to write
// the log.
struct Context {
    char logPath[kPathRoom] = {};
    char program[kPathRoom] = {};
    int lockFd = -1;
};

Context g_context;

// Cuts a path to 4095 bytes, so the terminating zero still fits into the 4096-byte buffer.
void CopyPath(char (&target)[kPathRoom], const CString& source)
{
    const size_t length = std::min(size_t(source.GetLength()), kPathRoom - 1);
    std::memcpy(target, source.c_str(), length);
    target[length] = '\0';
}

// Uses write directly, without stdio buffers; the result is dropped because a dying process has no
// better place to report to.
void WriteText(int fd, const char* text) { [[maybe_unused]] ssize_t n = ::write(fd, text, std::strlen(text)); }

void WriteCrashLog(uint32_t code)
{
    // An older log is overwritten, and the file is readable by its owner alone.
    const int fd = ::open(g_context.logPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    WriteText(fd, "EXCEPTION code: ");
    WriteText(fd, ExceptionCodeName(code));
    WriteText(fd, "\n");
    for (const CString& line : g_ActionLog) {
        WriteText(fd, line.c_str());
        WriteText(fd, "\n");
    }
    ::close(fd);
}

// Best effort from here on: the program's state may be damaged.
void RestartWithCopies()
{
    std::vector<CString> copies;
    if (ProgramServices().writeEmergencyCopies)
        copies = ProgramServices().writeEmergencyCopies();
    // The vector borrows the strings' memory, so copies must stay alive and unchanged until execv.
    // With one copy the list is program, "--crashed", log path, copy path and the closing null
    // that execv requires.
    std::vector<char*> argv = {g_context.program, const_cast<char*>("--crashed"), g_context.logPath};
    for (CString& copy : copies)
        argv.push_back(const_cast<char*>(copy.c_str()));
    argv.push_back(nullptr);
    if (::fork() == 0) {
        ::execv(g_context.program, argv.data());
        ::_exit(127);
    }
}

void OnFatalSignal(int signal, siginfo_t* info, void*)
{
    // Default handling comes back first: another fault during the work below then ends the process
    // instead of entering this handler again, and the closing raise ends it with the original
    // signal.
    for (int fatal : kFatalSignals)
        std::signal(fatal, SIG_DFL);
    WriteCrashLog(SignalExceptionCode(signal, info ? info->si_code : 0));
    // Closed before the fork, so the child does not inherit the lock's descriptor.
    if (g_context.lockFd >= 0)
        ::close(g_context.lockFd);
    if (g_context.program[0])
        RestartWithCopies();
    ::raise(signal);
}

}  // namespace

// The detail is the si_code of the signal. SIGFPE with FPE_INTDIV gives 0xC0000094, logged as
// EXCEPTION_INT_DIVIDE_BY_ZERO; SIGABRT has no counterpart and gives 0.
uint32_t SignalExceptionCode(int signal, int detail)
{
    switch (signal) {
    case SIGSEGV: return 0xC0000005;
    case SIGBUS: return detail == BUS_ADRALN ? 0x80000002 : 0xC0000006;
    case SIGILL: return detail == ILL_PRVOPC ? 0xC0000096 : 0;
    case SIGTRAP: return 0x80000003;
    case SIGFPE:
        switch (detail) {
        case FPE_INTDIV: return 0xC0000094;
        case FPE_INTOVF: return 0xC0000095;
        case FPE_FLTDIV: return 0xC000008E;
        case FPE_FLTOVF: return 0xC0000091;
        case FPE_FLTUND: return 0xC0000093;
        case FPE_FLTRES: return 0xC000008F;
        case FPE_FLTINV: return 0xC0000090;
        case FPE_FLTSUB: return 0xC000008C;
        default: return 0;
        }
    default: return 0;
    }
}

// A negative descriptor means there is no lock to close.
void SetFatalSignalContext(const CString& logPath, const CString& program, int instanceLockFd)
{
    CopyPath(g_context.logPath, logPath);
    CopyPath(g_context.program, program);
    g_context.lockFd = instanceLockFd;
}

void InstallFatalSignalHandlers()
{
    // A separate stack of 65536 bytes, since a stack overflow leaves no room on the normal one. It
    // is static because the system keeps using the memory after this function returns.
    static std::vector<char> alternateStack(1 << 16);
    stack_t stack {};
    stack.ss_sp = alternateStack.data();
    stack.ss_size = alternateStack.size();
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    // SA_SIGINFO delivers the detail code, SA_ONSTACK moves the handler to the stack set above.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int fatal : kFatalSignals)
        ::sigaction(fatal, &action, nullptr);
}
