#pragma once

#include "platform/SharedMemory.h"

#include <cstdint>
#include <memory>
#include <vector>

// A payload handed to another program in a shared-memory block of exactly
// n + 4 bytes: a uint32 (little-endian) holding n + 4, the header counting
// itself, then the n bytes.

constexpr size_t kFrameHeaderSize = 4;
// The largest payload whose total still fits the 32-bit header.
constexpr size_t kMaxFramedPayload = 0xFFFFFFFFu - kFrameHeaderSize;

// Creates the block and writes the frame; the block lives as long as the
// returned object. Null with the status when it cannot be made (a payload
// too large for the header is `failed`).
std::unique_ptr<CSharedMemory> WriteFramedBlock(const std::string& name, const std::vector<uint8_t>& payload,
                                                CSharedMemory::Status& status);

// The payload of a frame in memory; false when the total is below the header
// or more than the bytes there are.
bool ParseFrame(const uint8_t* data, size_t size, std::vector<uint8_t>& payload);

// Opens the named block and reads its payload; false when it cannot be
// opened or the frame does not fit the block.
bool ReadFramedBlock(const std::string& name, std::vector<uint8_t>& payload);
