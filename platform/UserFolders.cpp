/*
 * Works out per-user and installed folders from environment variables, with the home folder,
 * user-dirs.dirs and the executable's location as further sources. The lookups run down a list of
 * candidates and take the first that qualifies. DocumentsFolder builds on ConfigHomeFolder, which
 * like DataHomeFolder falls back to a path below HomeFolder. Nothing is cached, so a changed
 * environment shows at the next call.
 */
#include "platform/UserFolders.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string WithSlash(std::string folder)
{
    // An empty folder becomes "/", the root, so a caller that may hold an empty path has to test
    // it first.
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

// An environment variable holding an absolute path (XDG ignores relative ones).
std::string AbsoluteEnv(const char* name)
{
    const char* value = std::getenv(name);
    if (value && value[0] == '/')
        return value;
    return {};
}

std::string XdgFolder(const char* variable, const char* fallbackBelowHome)
{
    if (std::string folder = AbsoluteEnv(variable); !folder.empty())
        return WithSlash(folder);
    return WithSlash(HomeFolder() + fallbackBelowHome);
}

// The value of `key` in user-dirs.dirs: a quoted "$HOME/..." or absolute path.
std::string UserDirFromFile(const std::string& file, const std::string& key)
{
    std::ifstream in(file);
    std::string line;
    const std::string prefix = key + "=";
    // Stopping after 1000 lines bounds the work on an oversized file.
    for (int lines = 0; lines < 1000 && std::getline(in, line); ++lines) {
        if (line.rfind(prefix, 0) != 0)
            continue;
        std::string value = line.substr(prefix.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // "$HOME/Texts" is cut to "Texts", because HomeFolder already ends in '/'; a bare "$HOME"
        // leaves nothing to add and gives the home folder itself.
        if (value.rfind("$HOME", 0) == 0)
            return WithSlash(HomeFolder() + value.substr(value.size() > 5 && value[5] == '/' ? 6 : 5));
        if (!value.empty() && value.front() == '/')
            return WithSlash(value);
    }
    return {};
}

fs::path ExecutablePath()
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

// Makes the folder (mode 0700) or accepts an existing one when it is a real
// folder of this user; narrows its mode to 0700.
bool MakePrivateFolder(const std::string& folder)
{
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    // lstat looks at the link itself, so a symbolic link here fails S_ISDIR instead of leading to
    // the folder it names.
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    // 077 covers the group and other bits: 0755 & 077 is 055, so chmod is called, while 0700 gives
    // 0 and needs none.
    return (st.st_mode & 077) == 0 || ::chmod(folder.c_str(), 0700) == 0;
}

}  // namespace

std::string PrivateRuntimeFolder()
{
    if (std::string runtime = AbsoluteEnv("XDG_RUNTIME_DIR"); !runtime.empty()) {
        const std::string folder = WithSlash(runtime) + "velmora";
        if (MakePrivateFolder(folder))
            return folder + '/';
    }
    // Also reached when the folder under XDG_RUNTIME_DIR is refused; the uid keeps the users of
    // the shared /tmp apart.
    const std::string folder = "/tmp/velmora-" + std::to_string(::getuid());
    return MakePrivateFolder(folder) ? folder + '/' : std::string();
}

std::string DocumentsFolder()
{
    if (std::string folder = UserDirFromFile(ConfigHomeFolder() + "user-dirs.dirs", "XDG_DOCUMENTS_DIR");
        !folder.empty())
        return folder;
    return HomeFolder() + "Documents/";
}

std::string HomeFolder()
{
    if (std::string home = AbsoluteEnv("HOME"); !home.empty())
        return WithSlash(home);
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        return WithSlash(pw->pw_dir);
    return "/tmp/";
}

std::string DataHomeFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

std::string ConfigHomeFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

std::string InstalledDataFolder()
{
    // Taken as it stands, without a test that the folder exists.
    if (const char* env = std::getenv("VELMORA_DATA_DIR"); env && *env)
        return WithSlash(env);
    std::error_code ec;
    const fs::path exeFolder = ExecutablePath().parent_path();
    if (exeFolder.filename() == "bin") {
        const fs::path shared = exeFolder.parent_path() / "share" / "velmora";
        if (fs::is_directory(shared, ec))
            return WithSlash(shared.string());
    }
    // A build tree: the data lives in the source tree beside this file's folder.
    const fs::path sourceRes = fs::path(__FILE__).parent_path().parent_path() / "res";
    // __FILE__ is relative when the compiler was given a relative path, and would then be looked
    // up from the current folder.
    if (sourceRes.is_absolute() && fs::is_directory(sourceRes, ec))
        return WithSlash(sourceRes.string());
    return WithSlash(exeFolder.empty() ? fs::current_path(ec).string() : exeFolder.string());
}

std::string ExecutableFolder()
{
    const fs::path exe = ExecutablePath();
    return exe.empty() ? std::string() : WithSlash(exe.parent_path().string());
}

std::string ExecutableName()
{
    const fs::path exe = ExecutablePath();
    if (!exe.empty())
        return exe.stem().string();
    return fs::path(program_invocation_short_name).stem().string();
}

bool EnsureFolder(const std::string& folder)
{
    if (folder.empty())
        return false;
    std::error_code ec;
    // The error is not looked at, because is_directory decides: it also holds when the folder
    // existed before.
    fs::create_directories(folder, ec);
    return fs::is_directory(folder, ec);
}
