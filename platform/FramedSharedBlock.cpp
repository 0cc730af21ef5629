/*
 * Frames a byte payload with its total size in a named shared-memory block and copies it back out.
 * ReadFramedBlock leaves the checks to ParseFrame, which works on plain memory.
 */
#include "platform/FramedSharedBlock.h"

#include <cstring>

std::unique_ptr<CSharedMemory> WriteFramedBlock(const std::string& name, const std::vector<uint8_t>& payload,
                                                CSharedMemory::Status& status)
{
    // Set first, so an oversized payload is reported as failed.
    status = CSharedMemory::Status::failed;
    if (payload.size() > kMaxFramedPayload)
        return nullptr;
    const uint32_t total = static_cast<uint32_t>(payload.size() + kFrameHeaderSize);
    auto block = CSharedMemory::Create(name, total, status);
    if (!block)
        return nullptr;
    uint8_t* data = block->Data();
    // Lowest byte first on any machine: 3 payload bytes give total 7, stored as 7, 0, 0, 0.
    for (size_t i = 0; i < kFrameHeaderSize; ++i)
        data[i] = static_cast<uint8_t>(total >> (8 * i));
    if (!payload.empty())
        std::memcpy(data + kFrameHeaderSize, payload.data(), payload.size());
    return block;
}

bool ParseFrame(const uint8_t* data, size_t size, std::vector<uint8_t>& payload)
{
    if (!data || size < kFrameHeaderSize)
        return false;
    uint32_t total = 0;
    for (size_t i = 0; i < kFrameHeaderSize; ++i)
        total |= uint32_t(data[i]) << (8 * i);
    // A total of 4 is a valid empty payload; bytes after the frame are ignored.
    if (total < kFrameHeaderSize || total > size)
        return false;
    payload.assign(data + kFrameHeaderSize, data + total);
    return true;
}

bool ReadFramedBlock(const std::string& name, std::vector<uint8_t>& payload)
{
    CSharedMemory::Status status;
    const auto block = CSharedMemory::Open(name, status);
    return block && ParseFrame(block->Data(), block->Size(), payload);
}
