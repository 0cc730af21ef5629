/*
 * Checks how Run3DViewer passes a package to another program: it writes the bytes to a named
 * shared memory block behind a four-byte length, leaves the block with CKeptHandles and starts the
 * program from this executable's folder. The tests open the block again by name to see what a
 * receiver would get. A kept block is let go by the next launch, by a timer or by CloseAll.
 */
#include "app/KeptHandles.h"
#include "app/SimulatorLauncher.h"
#include "platform/FramedSharedBlock.h"
#include "platform/UserFolders.h"

#include "ShellFixture.h"

#include <QElapsedTimer>
#include <sys/mman.h>
#include <unistd.h>

namespace {

class SimulatorLauncherTest : public ShellTest {
protected:
    // The name is the same for all tests of one process, so a block still kept would be in the way
    // of the next test.
    void TearDown() override
    {
        kept.CloseAll();
        ShellTest::TearDown();
    }

    // The process id keeps test runs at the same time from meeting in one block.
    std::string name = "VelmoraLaunchTest" + std::to_string(::getpid());
    CKeptHandles kept;
};

TEST_F(SimulatorLauncherTest, PackageIsFramedAndKeptWhenTheProgramIsMissing)
{
    std::vector<uint8_t> package(100000);
    // 251 is prime, so the pattern does not line up with powers of two and shifted or swapped
    // pieces show in the comparison.
    for (size_t i = 0; i < package.size(); ++i)
        package[i] = uint8_t(i % 251);
    const std::vector<uint8_t> sent = package;
    EXPECT_FALSE(Run3DViewer(package, name.c_str(), "NoSuchSimulator.exe", kept));
    ASSERT_EQ(reporter.messages.size(), 1u);
    // The message names the program without its .exe ending.
    EXPECT_EQ(reporter.messages[0].text, CString("Impossible to run the file '") + ExecutableFolder().c_str() +
                                             "NoSuchSimulator'");
    EXPECT_EQ(reporter.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(kept.Count(), 1);
    EXPECT_TRUE(kept.IsTimerRunning());
    CSharedMemory::Status status;
    const auto block = CSharedMemory::Open(name, status);
    ASSERT_TRUE(block);
    // 100000 bytes of package plus the four bytes of length.
    EXPECT_EQ(block->Size(), 100004u);
    std::vector<uint8_t> read;
    ASSERT_TRUE(ReadFramedBlock(name, read));
    EXPECT_EQ(read, sent);
}

TEST_F(SimulatorLauncherTest, EmptyPackageIsAFourByteBlock)
{
    Run3DViewer({}, name.c_str(), "NoSuchSimulator", kept);
    CSharedMemory::Status status;
    const auto block = CSharedMemory::Open(name, status);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->Size(), 4u);
    // The length counts its own four bytes, 0 + 4 = 4, with the low byte first.
    EXPECT_EQ(block->Data()[0], 4);
}

TEST_F(SimulatorLauncherTest, SecondLaunchLetsTheFirstBlockGo)
{
    Run3DViewer({1}, name.c_str(), "NoSuchSimulator", kept);
    Run3DViewer({2, 3}, name.c_str(), "NoSuchSimulator", kept);
    EXPECT_EQ(kept.Count(), 1);
    std::vector<uint8_t> read;
    ASSERT_TRUE(ReadFramedBlock(name, read));
    EXPECT_EQ(read, (std::vector<uint8_t>{2, 3}));
}

TEST_F(SimulatorLauncherTest, NameHeldByAnotherProgramIsRefused)
{
    CSharedMemory::Status status;
    // Held until the test ends, so the name stays taken during the launch.
    const auto other = WriteFramedBlock(name, {9}, status);
    ASSERT_TRUE(other);
    EXPECT_FALSE(Run3DViewer({1}, name.c_str(), "NoSuchSimulator", kept));
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_NE(reporter.messages[0].text.Find("owned by another application"), -1);
    EXPECT_EQ(kept.Count(), 0);
}

TEST_F(SimulatorLauncherTest, KeptBlocksGoOnTheirOwn)
{
    Run3DViewer({1}, name.c_str(), "NoSuchSimulator", kept);
    EXPECT_EQ(kept.Count(), 1);
    QElapsedTimer clock;
    clock.start();
    // The timer fires only while events are processed, so the loop has to keep them going; eight
    // seconds bound the wait.
    while (kept.Count() > 0 && clock.elapsed() < 8000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    EXPECT_EQ(kept.Count(), 0);
    EXPECT_FALSE(kept.IsTimerRunning());
    std::vector<uint8_t> read;
    EXPECT_FALSE(ReadFramedBlock(name, read));
}

TEST_F(SimulatorLauncherTest, ProgramBesideThisOneIsStarted)
{
    const std::string marker = (m_root / "started").string();
    const std::string program = ExecutableFolder() + "FakeSimulatorForTest";
    WriteBytes(program, "#!/bin/sh\ntouch '" + marker + "'\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    EXPECT_TRUE(Run3DViewer({1, 2}, name.c_str(), "FakeSimulatorForTest.exe", kept));
    QElapsedTimer clock;
    clock.start();
    while (!std::filesystem::exists(marker) && clock.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // The script lies in the executable's folder, outside m_root, and has to be removed by hand.
    std::filesystem::remove(program);
    EXPECT_TRUE(std::filesystem::exists(marker));
    EXPECT_TRUE(reporter.messages.empty());
}

}  // namespace
