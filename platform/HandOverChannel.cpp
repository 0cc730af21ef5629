/*
 * Hands a path from one process to another of the same user over a Unix socket in the private
 * runtime folder. A worker thread accepts senders, reads a 4-byte little-endian length and the
 * path from each, and queues the outcome, announcing it with one byte in a pipe. The owner's
 * thread collects outcomes through AcceptPath, one byte and one entry at a time. The mutex guards
 * that queue; the list of senders belongs to the worker alone. Close stops and joins the thread
 * before its state is freed.
 */
#include "platform/HandOverChannel.h"

#include "platform/UniqueFd.h"
#include "platform/UserFolders.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <thread>
#include <vector>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace {

// Bounds each single send or receive on the sending side, not the whole exchange.
constexpr int kReplyTimeoutSeconds = 5;

std::optional<sockaddr_un> SocketAddress(const std::string& name)
{
    // A slash in the name would lead out of the folder.
    const std::string folder = PrivateRuntimeFolder();
    if (folder.empty() || name.empty() || name.find('/') != std::string::npos)
        return std::nullopt;
    const std::string path = folder + name + ".sock";
    sockaddr_un address {};
    // Equal size is refused too, since the terminating zero copied below needs a place.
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
        // The peer closing, a timeout and an error all end the read as failures.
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
        // MSG_NOSIGNAL turns a vanished peer into an error; otherwise SIGPIPE could end the
        // program.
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
    // The kernel supplies these credentials, not the peer's message.
    ucred peer {};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

uint32_t ReadLength(const unsigned char* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

// Senders served at once; more wait in the socket's queue.
constexpr size_t kMaxSenders = 16;
// From its connection, a sender has this long for its whole message.
constexpr auto kSenderDeadline = std::chrono::seconds(1);

// One sender's message as it arrives.
struct Sender {
    CUniqueFd fd;
    std::chrono::steady_clock::time_point deadline;
    std::string bytes;

    // The bytes still missing: the header first, then the path it announces.
    size_t Missing() const
    {
        if (bytes.size() < 4)
            return 4 - bytes.size();
        // For a 300-byte path, 2 bytes received leave 2 of the header missing, 4 leave 300, and
        // 304 leave 0. Read checks HeaderIsBad as soon as the header is complete, so a huge length
        // is not used here.
        return 4 + ReadLength(reinterpret_cast<const unsigned char*>(bytes.data())) - bytes.size();
    }
    bool HeaderIsBad() const
    {
        if (bytes.size() < 4)
            return false;
        const uint32_t length = ReadLength(reinterpret_cast<const unsigned char*>(bytes.data()));
        return length == 0 || length > kMaxHandOverPath;
    }
};

}  // namespace

struct CHandOverListener::Worker {
    CUniqueFd listening;
    std::string path;
    CUniqueFd stopRead;
    CUniqueFd stopWrite;
    CUniqueFd servedWrite;
    std::mutex mutex;
    // Guarded by mutex. An empty entry stands for a sender that failed or was refused.
    std::deque<std::optional<std::string>> served;
    std::vector<Sender> senders;
    std::thread thread;

    void Serve();
    void AcceptSenders();
    // Reads what arrived; true when the sender is done with.
    bool Read(Sender& sender);
    void Finish(std::optional<std::string> result);
};

void CHandOverListener::Worker::Serve()
{
    for (;;) {
        // Rebuilt each round: the stop pipe is entry 0, the listening socket entry 1 while there
        // is room, and the senders follow from index first. When full, the socket is left out, or
        // a waiting connection would wake poll() again and again.
        std::vector<pollfd> waiting{{stopRead.get(), POLLIN, 0}};
        if (senders.size() < kMaxSenders)
            waiting.push_back({listening.get(), POLLIN, 0});
        const size_t first = waiting.size();
        auto now = std::chrono::steady_clock::now();
        auto next = now + std::chrono::hours(1);
        for (const Sender& sender : senders) {
            waiting.push_back({sender.fd.get(), POLLIN, 0});
            next = std::min(next, sender.deadline);
        }
        // Rounded up: 0.4 ms left becomes 1 ms, where 0 would make the loop spin until the
        // deadline. A passed deadline is raised to 0 below, because a negative timeout waits
        // forever.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - now).count();
        if (::poll(waiting.data(), waiting.size(), senders.empty() ? -1 : int(std::max<long long>(wait, 0))) < 0 &&
            errno != EINTR)
            return;
        if (waiting[0].revents != 0)
            return;
        now = std::chrono::steady_clock::now();
        std::vector<bool> done(senders.size(), false);
        for (size_t i = 0; i < senders.size(); ++i) {
            if (waiting[first + i].revents != 0)
                done[i] = Read(senders[i]);
            // Checked even after bytes arrived, so a sender trickling its message cannot hold a
            // place beyond its deadline.
            if (!done[i] && now >= senders[i].deadline) {
                Finish(std::nullopt);
                done[i] = true;
            }
        }
        // Removed after the loop above, so that i matches both lists there, and from the back, so
        // that an erase does not shift entries still to be visited.
        for (size_t i = senders.size(); i-- > 0;) {
            if (done[i])
                senders.erase(senders.begin() + std::ptrdiff_t(i));
        }
        if (first > 1 && waiting[1].revents != 0)
            AcceptSenders();
    }
}

void CHandOverListener::Worker::AcceptSenders()
{
    // The socket does not block, so accept4() fails once no connection waits, which ends the loop.
    while (senders.size() < kMaxSenders) {
        CUniqueFd peer(::accept4(listening.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!peer.valid())
            return;
        if (!PeerIsThisUser(peer.get())) {
            Finish(std::nullopt);
            continue;
        }
        senders.push_back({std::move(peer), std::chrono::steady_clock::now() + kSenderDeadline, {}});
    }
}

bool CHandOverListener::Worker::Read(Sender& sender)
{
    char buffer[4096];
    while (sender.Missing() > 0) {
        // Asks for no more than is missing, so the first 4 bytes are judged before any of the path
        // is read.
        const ssize_t got = ::recv(sender.fd.get(), buffer, std::min(sender.Missing(), sizeof buffer), 0);
        // What arrived so far stays in sender.bytes until poll() reports more.
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return false;
        if (got <= 0) {
            Finish(std::nullopt);
            return true;
        }
        sender.bytes.append(buffer, size_t(got));
        if (sender.HeaderIsBad()) {
            Finish(std::nullopt);
            return true;
        }
    }
    std::string path = sender.bytes.substr(4);
    // A zero byte would cut the path short wherever it is used as a C string.
    if (path.find('\0') != std::string::npos) {
        Finish(std::nullopt);
        return true;
    }
    // The path reaches the window before the sender hears it was received.
    Finish(std::move(path));
    const char received = 1;
    ::send(sender.fd.get(), &received, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    return true;
}

void CHandOverListener::Worker::Finish(std::optional<std::string> result)
{
    {
        // Queued before the byte is written, so whoever reads the byte finds an entry.
        const std::lock_guard lock(mutex);
        served.push_back(std::move(result));
    }
    const char one = 1;
    [[maybe_unused]] const ssize_t n = ::write(servedWrite.get(), &one, 1);
}

CHandOverListener::CHandOverListener() = default;

CHandOverListener::~CHandOverListener() { Close(); }

bool CHandOverListener::Listen(const std::string& name)
{
    Close();
    const auto address = SocketAddress(name);
    if (!address)
        return false;
    auto worker = std::make_unique<Worker>();
    worker->listening.Reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!worker->listening.valid())
        return false;
    ::unlink(address->sun_path);
    if (::bind(worker->listening.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0)
        return false;
    worker->path = address->sun_path;
    int stop[2];
    int served[2];
    // Connections are refused until listen(), so the 0600 mode is in place before the first sender
    // can get in. From bind() on, each failure must remove the socket file.
    if (::chmod(address->sun_path, 0600) != 0 || ::listen(worker->listening.get(), 8) != 0 ||
        ::pipe2(stop, O_CLOEXEC) != 0) {
        ::unlink(address->sun_path);
        return false;
    }
    worker->stopRead.Reset(stop[0]);
    worker->stopWrite.Reset(stop[1]);
    // Non-blocking, so a full pipe cannot stall the worker and AcceptPath returns at once when
    // nothing is there.
    if (::pipe2(served, O_CLOEXEC | O_NONBLOCK) != 0) {
        ::unlink(address->sun_path);
        return false;
    }
    m_served.Reset(served[0]);
    worker->servedWrite.Reset(served[1]);
    // Started last, when all it uses is set up. The raw pointer stays valid as the unique_ptr
    // moves to m_worker.
    worker->thread = std::thread([w = worker.get()] { w->Serve(); });
    m_worker = std::move(worker);
    return true;
}

void CHandOverListener::Close()
{
    if (!m_worker)
        return;
    const char stop = 1;
    // Makes the stop pipe readable, which wakes poll() and ends Serve. m_served is closed after
    // the join, as writing to a pipe without a reader raises SIGPIPE.
    [[maybe_unused]] const ssize_t n = ::write(m_worker->stopWrite.get(), &stop, 1);
    m_worker->thread.join();
    ::unlink(m_worker->path.c_str());
    m_worker.reset();
    m_served.Reset();
}

std::optional<std::string> CHandOverListener::AcceptPath()
{
    char one = 0;
    // Empty both when nothing is waiting and when the sender behind this byte failed.
    if (!m_worker || ::read(m_served.get(), &one, 1) != 1)
        return std::nullopt;
    const std::lock_guard lock(m_worker->mutex);
    if (m_worker->served.empty())
        return std::nullopt;
    auto result = std::move(m_worker->served.front());
    m_worker->served.pop_front();
    return result;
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

// The probe connects and closes without a message, so the listener queues an empty result for it.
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
    // Stops at the first failure. False does not prove that the path was not taken, because the
    // listener queues it before it replies.
    return WriteAll(fd.get(), header, sizeof header) && WriteAll(fd.get(), path.data(), path.size()) &&
           ReadAll(fd.get(), &received, 1) && received == 1;
}
