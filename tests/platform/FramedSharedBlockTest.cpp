/*
 * Checks how a payload travels through a named shared memory block that opens with a four-byte
 * little-endian total, the four bytes included. The tests write with WriteFramedBlock, read back
 * by name with ReadFramedBlock, and hold on to the returned owner meanwhile, because the name goes
 * when the owner does. Leftovers of a dead program are planted directly through shm_open, and
 * ParseFrame is fed plain byte arrays without any shared memory.
 */
#include "platform/FramedSharedBlock.h"

#include <gtest/gtest.h>


#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each test uses a name of its own so parallel runs never meet.
class FramedSharedBlockTest : public ::testing::Test {
protected:
    std::string name = std::string("VelmoraTest") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                       std::to_string(::getpid());
    // Needed for a planted leftover, which no owner removes. Where the name is already gone the
    // unlink fails, and that result is ignored.
    void TearDown() override { ::shm_unlink(SharedMemoryObjectName(name).c_str()); }
};

uint32_t HeaderOf(const CSharedMemory& block)
{
    const uint8_t* d = block.Data();
    // Lowest byte first, whatever the machine's own order: 100004 is 0x186A4 and lies in the block
    // as A4 86 01 00.
    return uint32_t(d[0]) | uint32_t(d[1]) << 8 | uint32_t(d[2]) << 16 | uint32_t(d[3]) << 24;
}

TEST_F(FramedSharedBlockTest, PayloadOf100000BytesGivesTotal100004)
{
    std::vector<uint8_t> payload(100000);
    // The pattern repeats only every 256 bytes, so a payload shifted by a few bytes would not
    // compare equal.
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<uint8_t>(i * 7);
    CSharedMemory::Status status;
    const auto block = WriteFramedBlock(name, payload, status);
    ASSERT_TRUE(block);
    EXPECT_EQ(status, CSharedMemory::Status::ok);
    EXPECT_EQ(block->Size(), 100004u);
    EXPECT_EQ(HeaderOf(*block), 100004u);
    std::vector<uint8_t> read;
    ASSERT_TRUE(ReadFramedBlock(name, read));
    EXPECT_EQ(read, payload);
}

TEST_F(FramedSharedBlockTest, EmptyPayloadIsAFourByteBlockHoldingFour)
{
    CSharedMemory::Status status;
    const auto block = WriteFramedBlock(name, {}, status);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->Size(), 4u);
    EXPECT_EQ(HeaderOf(*block), 4u);
    // Starts filled, to show that reading replaces the old contents and does not append to them.
    std::vector<uint8_t> read{1, 2};
    ASSERT_TRUE(ReadFramedBlock(name, read));
    EXPECT_TRUE(read.empty());
}

TEST_F(FramedSharedBlockTest, NameHeldByARunningOwnerIsInUse)
{
    CSharedMemory::Status status;
    auto first = WriteFramedBlock(name, {1, 2, 3}, status);
    ASSERT_TRUE(first);
    EXPECT_FALSE(WriteFramedBlock(name, {4}, status));
    EXPECT_EQ(status, CSharedMemory::Status::inUse);
    // Only the end of the first owner frees the name; the same write that was just refused then
    // succeeds.
    first.reset();
    EXPECT_TRUE(WriteFramedBlock(name, {4}, status));
    EXPECT_EQ(status, CSharedMemory::Status::ok);
}

TEST_F(FramedSharedBlockTest, ReaderDoesNotRemoveTheBlock)
{
    CSharedMemory::Status status;
    const auto block = WriteFramedBlock(name, {9, 8}, status);
    std::vector<uint8_t> read;
    ASSERT_TRUE(ReadFramedBlock(name, read));
    // The second read would fail if the first had taken the name away.
    ASSERT_TRUE(ReadFramedBlock(name, read));
    EXPECT_EQ(read, (std::vector<uint8_t>{9, 8}));
}

TEST_F(FramedSharedBlockTest, OwnerGoingRemovesTheName)
{
    CSharedMemory::Status status;
    WriteFramedBlock(name, {1}, status).reset();
    std::vector<uint8_t> read;
    EXPECT_FALSE(ReadFramedBlock(name, read));
}

// A leftover of a program that ended without removing it.
void MakeLeftover(const std::string& name, mode_t mode, const std::vector<uint8_t>& bytes)
{
    // The umask can strip bits from this mode, so fchmod sets it once more; the 0644 case depends
    // on it.
    const int fd = ::shm_open(SharedMemoryObjectName(name).c_str(), O_RDWR | O_CREAT, mode);
    ASSERT_GE(fd, 0);
    ::fchmod(fd, mode);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

TEST_F(FramedSharedBlockTest, AbandonedLeftoverIsReplaced)
{
    // The old block has 8 bytes, the new one 4 + 1 = 5, so a reused old size would show.
    MakeLeftover(name, 0600, {8, 0, 0, 0, 1, 2, 3, 4});
    CSharedMemory::Status status;
    const auto block = WriteFramedBlock(name, {5}, status);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->Size(), 5u);
}

TEST_F(FramedSharedBlockTest, BlockOthersCouldOpenIsNotRead)
{
    // The frame itself is valid, total 5 with one payload byte, which leaves the mode as the
    // reason for the refusal.
    MakeLeftover(name, 0644, {5, 0, 0, 0, 1});
    CSharedMemory::Status status;
    EXPECT_FALSE(CSharedMemory::Open(name, status));
    EXPECT_EQ(status, CSharedMemory::Status::notOwned);
    std::vector<uint8_t> read;
    EXPECT_FALSE(ReadFramedBlock(name, read));
}

struct FrameCase {
    const char* name;
    std::vector<uint8_t> bytes;
    bool accepted;
    size_t payloadSize;
};

class ParseFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(ParseFrameTest, TotalIsCheckedAgainstTheBlock)
{
    const FrameCase& c = GetParam();
    std::vector<uint8_t> payload;
    EXPECT_EQ(ParseFrame(c.bytes.data(), c.bytes.size(), payload), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(payload.size(), c.payloadSize);
    }
}

// A total is accepted from 4 up to the block's size. Six bytes with total 5 give 5 - 4 = 1 payload
// byte and the last byte is ignored, while total 7 is refused. For refused cases payloadSize is
// not compared.
INSTANTIATE_TEST_SUITE_P(Frames, ParseFrameTest,
                         ::testing::Values(FrameCase{"Exact", {6, 0, 0, 0, 1, 2}, true, 2},
                                           FrameCase{"ShorterThanBlock", {5, 0, 0, 0, 1, 2}, true, 1},
                                           FrameCase{"HeaderOnly", {4, 0, 0, 0}, true, 0},
                                           FrameCase{"TotalBeyondBlock", {7, 0, 0, 0, 1, 2}, false, 0},
                                           FrameCase{"HugeTotal", {0xFF, 0xFF, 0xFF, 0xFF, 1}, false, 0},
                                           FrameCase{"TotalBelowHeader", {3, 0, 0, 0, 1}, false, 0},
                                           FrameCase{"NoRoomForHeader", {4, 0, 0}, false, 0}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
