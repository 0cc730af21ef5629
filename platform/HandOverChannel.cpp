#include "platform/HandOverChannel.h"

#include "platform/UniqueFd.h"
#include "platform/UserFolders.h"

#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr int kReplyTimeoutSeconds = 5;
constexpr int kReadTimeoutSeconds = 1;

std::optional<sockaddr_un> SocketAddress(const std::string& name)
{
    const std::string folder = PrivateRuntimeFolder();
    if (folder.empty() || name.empty() || name.find('/') != std::string::npos)
        return std::nullopt;
    const std::string path = folder + name + ".sock";
    sockaddr_un address {};
    if (path.size() >= sizeof(address.sun_path))
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

void SetTimeouts(int fd, int seconds)
{
    const timeval timeout {seconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
}

bool ReadAll(int fd, void* buffer, size_t size)
{
    auto* bytes = static_cast<char*>(buffer);
    while (size > 0) {
        const ssize_t got = ::recv(fd, bytes, size, 0);
        if (got <= 0)
            return false;
        bytes += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

bool WriteAll(int fd, const void* buffer, size_t size)
{
    const auto* bytes = static_cast<const char*>(buffer);
    while (size > 0) {
        const ssize_t put = ::send(fd, bytes, size, MSG_NOSIGNAL);
        if (put <= 0)
            return false;
        bytes += put;
        size -= static_cast<size_t>(put);
    }
    return true;
}

bool PeerIsThisUser(int fd)
{
    ucred peer {};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

uint32_t ReadLength(const unsigned char* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

std::optional<std::string> ReadPath(int fd)
{
    unsigned char header[4];
    if (!ReadAll(fd, header, sizeof header))
        return std::nullopt;
    const uint32_t length = ReadLength(header);
    if (length == 0 || length > kMaxHandOverPath)
        return std::nullopt;
    std::string path(length, '\0');
    if (!ReadAll(fd, path.data(), length) || path.find('\0') != std::string::npos)
        return std::nullopt;
    return path;
}

}  // namespace

bool CHandOverListener::Listen(const std::string& name)
{
    Close();
    const auto address = SocketAddress(name);
    if (!address)
        return false;
    CUniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd.valid())
        return false;
    ::unlink(address->sun_path);
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
        ::chmod(address->sun_path, 0600) != 0 || ::listen(fd.get(), 8) != 0)
        return false;
    m_fd = std::move(fd);
    m_path = address->sun_path;
    return true;
}

void CHandOverListener::Close()
{
    if (!m_fd.valid())
        return;
    m_fd.Reset();
    ::unlink(m_path.c_str());
    m_path.clear();
}

std::optional<std::string> CHandOverListener::AcceptPath()
{
    if (!m_fd.valid())
        return std::nullopt;
    const CUniqueFd peer(::accept4(m_fd.get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (peer.get() < 0 || !PeerIsThisUser(peer.get()))
        return std::nullopt;
    SetTimeouts(peer.get(), kReadTimeoutSeconds);
    auto path = ReadPath(peer.get());
    if (path) {
        const char received = 1;
        WriteAll(peer.get(), &received, 1);
    }
    return path;
}

namespace {

CUniqueFd Connect(const std::string& name)
{
    const auto address = SocketAddress(name);
    if (!address)
        return CUniqueFd();
    CUniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd.valid() && ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0)
        fd.Reset();
    return fd;
}

}  // namespace

bool IsHandOverListening(const std::string& name) { return Connect(name).valid(); }

bool SendHandOver(const std::string& name, const std::string& path)
{
    if (path.empty() || path.size() > kMaxHandOverPath)
        return false;
    const CUniqueFd fd = Connect(name);
    if (!fd.valid())
        return false;
    SetTimeouts(fd.get(), kReplyTimeoutSeconds);
    const uint32_t length = static_cast<uint32_t>(path.size());
    const unsigned char header[4] = {uint8_t(length), uint8_t(length >> 8), uint8_t(length >> 16),
                                     uint8_t(length >> 24)};
    char received = 0;
    return WriteAll(fd.get(), header, sizeof header) && WriteAll(fd.get(), path.data(), path.size()) &&
           ReadAll(fd.get(), &received, 1) && received == 1;
}
