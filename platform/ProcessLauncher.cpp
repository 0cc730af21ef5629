/*
 * Starts child processes with posix_spawnp and collects their exit codes. SpawnChild does the
 * starting for each public function, with CSpawnSetup fixing the descriptors and signal state the
 * child begins with. The callers differ in what follows: wait at once, wait on a background
 * thread, read a pipe and then wait, or leave the waiting to their own caller. A started child has
 * to be waited for once, or it stays as a zombie.
 */
#include "platform/ProcessLauncher.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <fcntl.h>
#include <unistd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

// posix_spawn file actions and attributes freed on every path.
class CSpawnSetup {
public:
    // With an output descriptor, the child writes its standard output there.
    explicit CSpawnSetup(int output)
    {
        posix_spawn_file_actions_init(&actions);
        if (output >= 0)
            posix_spawn_file_actions_adddup2(&actions, output, 1);
        // File actions run in the order added, so the output is copied to descriptor 1 before this
        // closes the original.
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        posix_spawnattr_init(&attributes);
        // Ignored signals and the signal mask survive exec. Without this reset a child of a
        // program that ignores SIGPIPE would not end when its reader goes away.
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        sigaddset(&defaults, SIGCHLD);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }
    ~CSpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    CSpawnSetup(const CSpawnSetup&) = delete;
    CSpawnSetup& operator=(const CSpawnSetup&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

std::optional<pid_t> SpawnChild(const std::string& program, const std::vector<std::string>& args, int output = -1)
{
    if (program.empty())
        return std::nullopt;
    // The array holds pointers into program and args, which outlive the call, and ends with the
    // null that exec needs.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    CSpawnSetup setup(output);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, program.c_str(), &setup.actions, &setup.attributes, argv.data(), environ) != 0)
        return std::nullopt;
    return pid;
}

}  // namespace

std::optional<int> WaitForProcess(int pid)
{
    int status = 0;
    // A signal handled here can interrupt the wait while the child still runs, so EINTR means
    // trying again.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return std::nullopt;
    }
    if (!WIFEXITED(status))
        return std::nullopt;
    return WEXITSTATUS(status);
}

std::optional<int> StartProcess(const std::string& program, const std::vector<std::string>& args)
{
    return SpawnChild(program, args);
}

std::string FindProgramOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    if (name.empty() || name.find('/') != std::string::npos || !path)
        return {};
    std::string_view folders(path);
    while (!folders.empty()) {
        const size_t colon = folders.find(':');
        const std::string folder(folders.substr(0, colon));
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
        // An empty entry before a colon stands for the current folder.
        const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

bool SpawnDetached(const std::string& program, const std::vector<std::string>& args)
{
    const auto pid = SpawnChild(program, args);
    if (!pid)
        return false;
    // The thread owns a copy of the process id and waits just to reap the child; its exit code is
    // dropped.
    std::thread([child = *pid] { WaitForProcess(child); }).detach();
    return true;
}

std::optional<int> SpawnAndWait(const std::string& program, const std::vector<std::string>& args)
{
    const auto pid = SpawnChild(program, args);
    if (!pid)
        return std::nullopt;
    return WaitForProcess(*pid);
}

std::optional<std::string> SpawnAndRead(const std::string& program, const std::vector<std::string>& args,
                                        size_t maxBytes)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return std::nullopt;
    // The parent's copy of the write end is closed right after this, since read reports the end
    // only once no writer is left.
    const auto pid = SpawnChild(program, args, ends[1]);
    ::close(ends[1]);
    if (!pid) {
        ::close(ends[0]);
        return std::nullopt;
    }
    std::string output;
    char piece[65536];
    bool tooLong = false;
    for (;;) {
        const ssize_t got = ::read(ends[0], piece, sizeof piece);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        // The limit is tested before appending, so output does not grow past maxBytes. The child
        // has not been waited for yet, so its process id cannot have passed to another process
        // when it is killed.
        if (output.size() + size_t(got) > maxBytes) {
            tooLong = true;
            ::kill(*pid, SIGKILL);
            break;
        }
        output.append(piece, size_t(got));
    }
    ::close(ends[0]);
    const auto code = WaitForProcess(*pid);
    // An empty code also compares unequal to 0, so a child ended by a signal gives nothing.
    if (tooLong || code != 0)
        return std::nullopt;
    return output;
}
