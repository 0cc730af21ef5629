#include "platform/SafeFileWriter.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The process umask, read without changing it (umask() itself is not thread-safe).
mode_t CurrentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    }
    return 022;
}

// A symbolic link is kept: the file it points to is the one replaced.
std::string ResolveTarget(const char* targetPath)
{
    std::error_code ec;
    if (std::filesystem::is_symlink(targetPath, ec)) {
        const auto real = std::filesystem::weakly_canonical(targetPath, ec);
        if (!ec)
            return real.string();
    }
    return targetPath;
}

constexpr char kTempInfix[] = ".tmp-";
constexpr size_t kTempSuffixLength = 6;  // the XXXXXX that mkostemp fills

// A temporary this writer made for the target: "<target>.tmp-" and six
// letters or digits.
bool IsTempOf(const std::string& name, const std::string& targetName)
{
    const std::string prefix = targetName + kTempInfix;
    if (name.size() != prefix.size() + kTempSuffixLength || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// Temporaries left by saves of the target that were killed midway.
void RemoveStaleTemps(const std::string& target)
{
    const std::filesystem::path path(target);
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    const std::string targetName = path.filename().string();
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (IsTempOf(it->path().filename().string(), targetName) && it->is_regular_file(typeError) &&
            !it->is_symlink(typeError))
            std::filesystem::remove(it->path(), typeError);
    }
}

void SyncFolderOf(const std::string& path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

CSafeFileWriter::CSafeFileWriter(const char* targetPath)
{
    CFileException err;
    if (!Open(targetPath, modeWrite, &err))
        throw err;
}

CSafeFileWriter::~CSafeFileWriter() { DiscardTemp(); }

bool CSafeFileWriter::Open(const char* targetPath, unsigned, CFileException* err)
{
    DiscardTemp();
    if (!targetPath || !*targetPath) {
        if (err)
            *err = CFileException(CFileException::badPath, 0, targetPath);
        return false;
    }
    const std::string target = ResolveTarget(targetPath);
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            if (err)
                *err = CFileException(CFileException::accessDenied, EISDIR, targetPath);
            return false;
        }
        m_targetMode = static_cast<int>(st.st_mode & 07777);
    } else {
        m_targetMode = static_cast<int>(0666 & ~CurrentUmask());
    }

    std::string temp = target + kTempInfix + std::string(kTempSuffixLength, 'X');
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        const int osError = errno;
        if (err)
            *err = CFileException(OpenErrorToCause(temp.c_str(), osError), osError, targetPath);
        return false;
    }
    ::fchmod(fd, static_cast<mode_t>(m_targetMode));
    AttachDescriptor(fd, CString(temp));
    m_target = target;
    return true;
}

void CSafeFileWriter::Commit()
{
    if (m_target.IsEmpty() || !IsOpen())
        throw CFileException(CFileException::invalidFile);
    try {
        CFile::Flush();
        CFile::Close();
        if (::rename(GetFilePath().c_str(), m_target.c_str()) != 0)
            CFileException::ThrowOsError(errno, m_target.c_str());
    } catch (...) {
        DiscardTemp();
        throw;
    }
    SyncFolderOf(m_target.str());
    RemoveStaleTemps(m_target.str());
    m_target.Empty();
    SetFilePath(CString());
}

void CSafeFileWriter::Abort() { DiscardTemp(); }

void CSafeFileWriter::DiscardTemp() noexcept
{
    CFile::Abort();
    if (!m_target.IsEmpty() && !GetFilePath().IsEmpty())
        ::unlink(GetFilePath().c_str());
    m_target.Empty();
    SetFilePath(CString());
}
