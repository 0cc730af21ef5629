/*
 * Checks that a named lock has one holder at a time and that the folder for runtime files belongs
 * to the user alone. The base fixture points XDG_RUNTIME_DIR at a folder of the test's own, where
 * PrivateRuntimeFolder makes its velmora subfolder.
 */
#include "platform/InstanceLock.h"
#include "platform/UserFolders.h"

#include "ProcessServicesFixture.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using InstanceLockTest = ProcessServicesTest;

TEST_F(InstanceLockTest, SecondInstanceFindsTheLockHeldUntilReleased)
{
    CInstanceLock first;
    CInstanceLock second;
    ASSERT_EQ(first.Acquire("velmoraQE"), CInstanceLock::Result::acquired);
    // Both objects live in one process, so the lock must tell holders apart even there.
    EXPECT_EQ(second.Acquire("velmoraQE"), CInstanceLock::Result::heldByOther);
    EXPECT_FALSE(second.IsHeld());
    first.Release();
    EXPECT_EQ(second.Acquire("velmoraQE"), CInstanceLock::Result::acquired);
}

TEST_F(InstanceLockTest, OtherNamesDoNotShareTheLock)
{
    CInstanceLock velmora;
    CInstanceLock other;
    ASSERT_EQ(velmora.Acquire("velmoraQE"), CInstanceLock::Result::acquired);
    EXPECT_EQ(other.Acquire("trevant"), CInstanceLock::Result::acquired);
}

TEST_F(InstanceLockTest, NamesThatAreNoPlainFileNameAreRefused)
{
    CInstanceLock lock;
    EXPECT_EQ(lock.Acquire(""), CInstanceLock::Result::unavailable);
    EXPECT_EQ(lock.Acquire("../velmoraQE"), CInstanceLock::Result::unavailable);
}

TEST_F(InstanceLockTest, RuntimeFolderIsOwnerOnly)
{
    const std::string folder = PrivateRuntimeFolder();
    EXPECT_EQ(folder, runtime.path() + "/velmora/");
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(InstanceLockTest, WideRuntimeFolderIsNarrowed)
{
    // chmod sets the wide mode afterwards because the umask would narrow what create_directory
    // makes.
    fs::create_directory(runtime / "velmora");
    ::chmod((runtime / "velmora").c_str(), 0777);
    ASSERT_EQ(PrivateRuntimeFolder(), runtime.path() + "/velmora/");
    struct stat st {};
    ::stat((runtime / "velmora").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(InstanceLockTest, LinkedRuntimeFolderIsNeverUsed)
{
    TestFolder elsewhere;
    // A link could lead anywhere, so it is passed over for a folder under /tmp named after the
    // user id, such as /tmp/velmora-1000/ for user 1000.
    fs::create_directory_symlink(elsewhere.path(), runtime / "velmora");
    const std::string folder = PrivateRuntimeFolder();
    EXPECT_NE(folder, runtime.path() + "/velmora/");
    EXPECT_EQ(folder, "/tmp/velmora-" + std::to_string(::getuid()) + "/");
}

}  // namespace
