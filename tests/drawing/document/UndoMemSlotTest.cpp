/*
 * Checks that undo data put into a slot comes back unchanged, whether it stays plain, is
 * compressed on the spot or is handed to a background worker. The tests fill a slot through the
 * file it creates, start compression, and then ask for the file again, which brings back readable
 * contents. Slots are also destroyed while their compression is waiting or running. In these tests
 * the compressor is declared before the slots that use it, so C++ destroys the slots first and
 * their worker is still there when they go. The last test covers the memory file by itself.
 */
#include "drawing/document/UndoCompressor.h"
#include "drawing/document/UndoMemSlot.h"

#include <gtest/gtest.h>

namespace {

// The bytes repeat every 13 positions (0, 7, 1, 8, 2, ...), so long contents shrink well, and
// equal sizes give equal data that a test can build again for comparison.
std::vector<uint8_t> Pattern(size_t size)
{
    std::vector<uint8_t> data(size);
    for (size_t i = 0; i < size; ++i)
        data[i] = static_cast<uint8_t>(i * 7 % 13);
    return data;
}

// The slot keeps the file it returns, so nothing is deleted here. Writing leaves the position at
// the end of the data.
void Fill(CUndoMemSlot& slot, const std::vector<uint8_t>& data)
{
    CMioMemFile* file = slot.CreateFile(data.size());
    file->Write(data.data(), static_cast<unsigned>(data.size()));
}

// Reads from the current position but expects the whole length, so the file must stand at its
// start, as it does when it comes fresh from GetFile.
std::vector<uint8_t> ReadAll(CMioMemFile& file)
{
    std::vector<uint8_t> out(file.GetLength());
    EXPECT_EQ(file.Read(out.data(), static_cast<unsigned>(out.size())), out.size());
    return out;
}

TEST(UndoMemSlot, ContentsAboveOneThousandBytesAreCompressed)
{
    // The sizes 1000 and 1001 stand on either side of the limit: exactly 1000 bytes stay plain.
    struct Case
    {
        size_t size;
        bool compressed;
    } cases[] = {{1, false}, {1000, false}, {1001, true}, {5u << 20, true}};
    for (const Case& c : cases) {
        const std::vector<uint8_t> data = Pattern(c.size);
        CUndoCompressor compressor;
        CUndoMemSlot slot;
        Fill(slot, data);
        slot.StartCompression(compressor);
        // Ask for the file before looking at IsCompressed: StartCompression may return while the
        // work is still waiting or running, and GetFile settles it.
        CMioMemFile* file = slot.GetFile();
        EXPECT_EQ(slot.IsCompressed(), c.compressed) << c.size;
        ASSERT_TRUE(file) << c.size;
        EXPECT_EQ(ReadAll(*file), data) << c.size;
        if (c.compressed) {
            EXPECT_LT(slot.GetZipSize(), c.size / 2) << c.size;
        }
    }
}

TEST(UndoMemSlot, StatesFollowTheSlotsLife)
{
    CUndoMemSlot slot;
    EXPECT_EQ(slot.GetState(), CUndoMemSlot::kEmpty);
    EXPECT_FALSE(slot.HasData());
    Fill(slot, Pattern(2000));
    EXPECT_EQ(slot.GetState(), CUndoMemSlot::kWritten);
    EXPECT_TRUE(slot.HasData());
    // Compress works in the calling thread, so the new state can be checked at once without a
    // compressor.
    slot.Compress();
    EXPECT_EQ(slot.GetState(), CUndoMemSlot::kCompressed);
    EXPECT_TRUE(slot.HasData());
    EXPECT_EQ(slot.GetPlainSize(), 2000u);
    slot.GetFile();
    // Handing out the expanded contents changes the state but not IsCompressed, which stays true.
    EXPECT_EQ(slot.GetState(), CUndoMemSlot::kHandedOut);
    EXPECT_TRUE(slot.IsCompressed());
    slot.Free();
    EXPECT_EQ(slot.GetState(), CUndoMemSlot::kEmpty);
    EXPECT_FALSE(slot.HasData());
    EXPECT_EQ(slot.GetFile(), nullptr);
}

TEST(UndoMemSlot, ExpandedCopyIsHandedOutAgainRewound)
{
    CUndoCompressor compressor;
    CUndoMemSlot slot;
    Fill(slot, Pattern(4000));
    slot.Compress();
    CMioMemFile* first = slot.GetFile();
    ASSERT_TRUE(first);
    // Moving off the start makes the rewind visible: without it the second GetFile would leave the
    // position at 100.
    first->Seek(100, CFile::begin);
    CMioMemFile* second = slot.GetFile();
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->GetPosition(), 0u);
    // An expanded copy still counts as compressed: no new compression starts.
    slot.StartCompression(compressor);
    EXPECT_FALSE(slot.IsBusy());
    EXPECT_EQ(slot.GetFile(), first);
}

TEST(UndoMemSlot, EmptySlotIsNotHandedToTheWorker)
{
    CUndoCompressor compressor;
    CUndoMemSlot slot;
    slot.StartCompression(compressor);
    EXPECT_FALSE(slot.IsBusy());
    EXPECT_EQ(slot.GetFile(), nullptr);
}

TEST(UndoMemSlot, PlainSlotCanBeCompressedAfterBeingHandedOut)
{
    CUndoCompressor compressor;
    CUndoMemSlot slot;
    const std::vector<uint8_t> data = Pattern(3000);
    Fill(slot, data);
    // The plain file is handed out first; that must not keep the slot from being compressed
    // afterwards.
    ASSERT_TRUE(slot.GetFile());
    slot.StartCompression(compressor);
    CMioMemFile* file = slot.GetFile();
    EXPECT_TRUE(slot.IsCompressed());
    EXPECT_EQ(ReadAll(*file), data);
}

TEST(UndoMemSlot, SlotsHandedToOneWorkerAreCompressedBeforeTheyAreRead)
{
    CUndoCompressor compressor;
    std::vector<std::unique_ptr<CUndoMemSlot>> slots;
    for (size_t i = 0; i < 8; ++i) {
        slots.push_back(std::make_unique<CUndoMemSlot>());
        // Sizes differ by one byte from slot to slot, so contents that ended up in the wrong slot
        // would fail the comparison.
        Fill(*slots.back(), Pattern(100000 + i));
        slots.back()->StartCompression(compressor);
    }
    // Newest first: a slot still queued is compressed by its reader.
    for (size_t i = slots.size(); i-- > 0;) {
        CMioMemFile* file = slots[i]->GetFile();
        ASSERT_TRUE(file) << i;
        EXPECT_TRUE(slots[i]->IsCompressed()) << i;
        EXPECT_FALSE(slots[i]->IsBusy()) << i;
        EXPECT_EQ(ReadAll(*file), Pattern(100000 + i)) << i;
    }
}

TEST(UndoMemSlot, SlotDestroyedWhileCompressingWaitsForItsWorker)
{
    CUndoCompressor compressor;
    for (int i = 0; i < 50; ++i) {
        auto slot = std::make_unique<CUndoMemSlot>();
        Fill(*slot, Pattern(20000 + static_cast<size_t>(i)));
        slot->StartCompression(compressor);
        // There is no expectation here: the test passes when all 50 rounds end without a crash or
        // a hang.
        slot.reset();
    }
}

TEST(UndoMemSlot, SlotsDestroyedWhileQueuedLeaveTheQueue)
{
    CUndoCompressor compressor;
    std::vector<std::unique_ptr<CUndoMemSlot>> slots;
    for (size_t i = 0; i < 20; ++i) {
        slots.push_back(std::make_unique<CUndoMemSlot>());
        Fill(*slots.back(), Pattern(200000 + i));
        slots.back()->StartCompression(compressor);
    }
    // Newest first, while the oldest may be under way.
    while (!slots.empty())
        slots.pop_back();
    // A slot queued after the others are gone must still deliver its contents.
    CUndoMemSlot later;
    Fill(later, Pattern(5000));
    later.StartCompression(compressor);
    ASSERT_TRUE(later.GetFile());
    EXPECT_EQ(ReadAll(*later.GetFile()), Pattern(5000));
}

TEST(MioMemFile, ReadsPastTheEndGiveNothingAndEmptyWritesChangeNothing)
{
    CMioMemFile file;
    const uint8_t bytes[3] = {1, 2, 3};
    file.Write(bytes, 3);
    // An empty write at position 3 must leave the length at 3.
    file.Write(bytes, 0);
    EXPECT_EQ(file.GetLength(), 3u);
    uint8_t out[8] = {};
    file.SeekToBegin();
    EXPECT_EQ(file.Read(out, 8), 3u);
    EXPECT_EQ(file.Read(out, 8), 0u);
    // Seeking beyond the end is allowed; position 10 in a file of 3 bytes simply yields no data.
    file.Seek(10, CFile::begin);
    EXPECT_EQ(file.Read(out, 1), 0u);
    EXPECT_EQ(file.Read(out, 0), 0u);
}

} // namespace
