/*
 * Runs a listener on a Unix domain socket and checks which messages it turns into a path. A
 * message is a four-byte little-endian length followed by that many path bytes. Proper messages
 * come from SendHandOver on a second thread, which leaves the test thread free to poll and accept;
 * damaged, silent and slow ones come over raw connections. After such a disturbance a proper path
 * must still get through.
 */
#include "platform/HandOverChannel.h"
#include "platform/UserFolders.h"

#include "ProcessServicesFixture.h"

#include <cstring>
#include <future>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <sys/un.h>
#include <unistd.h>

namespace {

class HandOverChannelTest : public ProcessServicesTest {
protected:
    void SetUp() override { ASSERT_TRUE(listener.Listen("velmoraQE")); }

    // Waits for a sender, then takes what it brought.
    std::optional<std::string> Receive()
    {
        pollfd waiting {listener.Descriptor(), POLLIN, 0};
        // Waits five seconds at most, so a sender that never connects gives nullopt instead of a
        // test that hangs.
        if (::poll(&waiting, 1, 5000) != 1)
            return std::nullopt;
        return listener.AcceptPath();
    }

    // A sender that writes raw bytes, as a broken or hostile peer would.
    int ConnectRaw()
    {
        const int fd = ConnectTo(socketPath);
        EXPECT_GE(fd, 0);
        return fd;
    }

    // Gives a connected descriptor that the caller must close, or -1. A connection to a Unix
    // stream socket is complete once it is queued, before anyone accepts it, so a test can connect
    // and then call Receive on the same thread.
    static int ConnectTo(const std::string& path)
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, path.c_str());
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            return fd;
        ::close(fd);
        return -1;
    }

    // The listener still takes a proper path after whatever came before.
    void ExpectStillServing()
    {
        auto sent = std::async(std::launch::async, [] { return SendHandOver("velmoraQE", "/tmp/next.kv1"); });
        EXPECT_EQ(Receive(), std::optional<std::string>("/tmp/next.kv1"));
        EXPECT_TRUE(sent.get());
    }

    CHandOverListener listener;
    // The base fixture is built first and has already redirected XDG_RUNTIME_DIR, so this path
    // lies in the test's own folder.
    std::string socketPath = PrivateRuntimeFolder() + "velmoraQE.sock";
};

TEST_F(HandOverChannelTest, PathArrivesAndTheSenderHearsIt)
{
    const std::string path = "/home/user/Documents/wing rib ä.kv1";
    auto sent = std::async(std::launch::async, [&] { return SendHandOver("velmoraQE", path); });
    EXPECT_EQ(Receive(), path);
    EXPECT_TRUE(sent.get());
}

TEST_F(HandOverChannelTest, LongestPathArrivesLongerIsNotSent)
{
    const std::string longest(kMaxHandOverPath, 'a');
    auto sent = std::async(std::launch::async, [&] { return SendHandOver("velmoraQE", longest); });
    EXPECT_EQ(Receive(), longest);
    EXPECT_TRUE(sent.get());
    // One byte over the limit, and then an empty path: both must be refused although the listener
    // is open.
    EXPECT_FALSE(SendHandOver("velmoraQE", std::string(kMaxHandOverPath + 1, 'a')));
    EXPECT_FALSE(SendHandOver("velmoraQE", ""));
}

TEST_F(HandOverChannelTest, NoListenerMeansNotSent)
{
    listener.Close();
    EXPECT_FALSE(SendHandOver("velmoraQE", "/tmp/a.kv1"));
}

struct RawMessage {
    const char* name;
    std::string bytes;
};

// The fixture is not a parameterised one itself, so WithParamInterface is added beside it to
// supply GetParam.
class HandOverRawTest : public HandOverChannelTest, public ::testing::WithParamInterface<RawMessage> {};

TEST_P(HandOverRawTest, DamagedMessageIsDroppedAndTheListenerGoesOn)
{
    const int fd = ConnectRaw();
    const std::string& bytes = GetParam().bytes;
    // MSG_NOSIGNAL turns a hung-up peer into an error instead of a SIGPIPE that would end the test
    // program. The shutdown that follows marks the end of the stream, so a message cut short is
    // seen as such without waiting for more bytes.
    ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    ::shutdown(fd, SHUT_WR);
    EXPECT_EQ(Receive(), std::nullopt);
    ::close(fd);
    ExpectStillServing();
}

std::string Header(uint32_t length)
{
    // Each char keeps the low eight bits of its shift: Header(20) is 14 00 00 00. The list form
    // keeps the zero bytes, which would end a C string.
    return std::string{char(length), char(length >> 8), char(length >> 16), char(length >> 24)};
}

// CutShort claims 20 bytes and brings 6. The strings with zero bytes are given a length, or they
// would end at the first zero. In ZeroByteInPath the length of 9 agrees with the bytes sent, so it
// is the zero inside the path that gets it dropped.
INSTANTIATE_TEST_SUITE_P(Messages, HandOverRawTest,
                         ::testing::Values(RawMessage{"OneMegabyteClaimed", Header(1u << 20) + std::string(100, 'a')},
                                           RawMessage{"HugeLength", Header(0xFFFFFFFFu)},
                                           RawMessage{"ZeroLength", Header(0)},
                                           RawMessage{"CutShort", Header(20) + "/tmp/a"},
                                           RawMessage{"CutHeader", std::string("\x05\x00", 2)},
                                           RawMessage{"ZeroByteInPath", Header(9) + std::string("/tmp/\0.kv1", 9)}),
                         [](const auto& info) { return info.param.name; });

TEST_F(HandOverChannelTest, SilentSenderIsGivenUp)
{
    const int fd = ConnectRaw();
    // The connection stays open and brings neither data nor an end of stream, so only the
    // listener's own time limit can end this call.
    EXPECT_EQ(Receive(), std::nullopt);
    ::close(fd);
    ExpectStillServing();
}

// Sends a whole message a byte at a time, each byte well within a second of
// the one before, until it is sent or the listener hangs up.
std::thread Trickle(int fd, std::string message, std::chrono::milliseconds pause)
{
    // The caller must join the thread before closing fd, or the thread could write to a descriptor
    // number that has since been reused.
    return std::thread([fd, message = std::move(message), pause] {
        for (char c : message) {
            if (::send(fd, &c, 1, MSG_NOSIGNAL) != 1)
                break;
            std::this_thread::sleep_for(pause);
        }
    });
}

TEST_F(HandOverChannelTest, TricklingSenderIsCutAtItsOneDeadline)
{
    const int fd = ConnectRaw();
    // Header and path make 4 + 20 = 24 bytes, about 2.4 seconds at 100 ms each. The message is
    // valid as a whole, so a time limit that began anew with each byte would let it through.
    std::thread trickle = Trickle(fd, Header(20) + "/tmp/trickled/at.kv1", std::chrono::milliseconds(100));
    EXPECT_EQ(Receive(), std::nullopt);
    ::shutdown(fd, SHUT_RDWR);
    // The shutdown before this makes the next send fail, so the thread ends without sending the
    // rest.
    trickle.join();
    ::close(fd);
    ExpectStillServing();
}

TEST_F(HandOverChannelTest, SlowAndIdleSendersHoldNoRealHandOverUp)
{
    std::vector<int> idle;
    for (int i = 0; i < 8; ++i)
        idle.push_back(ConnectRaw());
    const int slow = ConnectRaw();
    std::thread trickle = Trickle(slow, Header(20) + "/tmp/trickled/at.kv1", std::chrono::milliseconds(300));
    auto sent = std::async(std::launch::async, [] { return SendHandOver("velmoraQE", "/tmp/real.kv1"); });
    bool arrived = false;
    // Idle and slow connections can each use up a round with nullopt. Eight idle, one slow and one
    // real sender make ten, so 20 rounds leave room to spare.
    for (int i = 0; i < 20 && !arrived; ++i)
        arrived = Receive() == std::optional<std::string>("/tmp/real.kv1");
    EXPECT_TRUE(arrived);
    EXPECT_TRUE(sent.get());
    ::shutdown(slow, SHUT_RDWR);
    trickle.join();
    for (int fd : idle)
        ::close(fd);
    ::close(slow);
}

TEST_F(HandOverChannelTest, AnotherUserCannotHandOver)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs to start a process as another user";
    const pid_t child = ::fork();
    if (child == 0) {
        // The exit code is 1 if the child got through. ConnectTo is called directly because the
        // EXPECT in ConnectRaw would fail unseen in the child, and _exit skips the destructors and
        // exit handlers copied from the parent.
        const bool reached = ::setuid(65534) == 0 && ConnectTo(socketPath) >= 0;
        ::_exit(reached ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ExpectStillServing();
}

TEST_F(HandOverChannelTest, SocketIsOwnerOnly)
{
    struct stat st {};
    ASSERT_EQ(::stat(socketPath.c_str(), &st), 0);
    // The mask 077 picks out the group and other bits, which must all be clear.
    EXPECT_EQ(st.st_mode & 077, 0u);
}

TEST_F(HandOverChannelTest, ClosingRemovesTheSocketFile)
{
    listener.Close();
    EXPECT_NE(::access(socketPath.c_str(), F_OK), 0);
}

}  // namespace
