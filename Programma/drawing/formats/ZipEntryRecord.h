#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// The archive layout this program writes, all values little-endian:
//  - per entry a local header (30 bytes, the name, a 17-byte "UT" extra
//    field with modification, access and creation times), then its data;
//  - per entry a central header (46 bytes, the name, a 9-byte "UT" extra
//    field with the modification time);
//  - the 22-byte end record.
// Version made by 0x0B17, version needed 20; no data descriptors. The DOS
// time fields hold local time, the "UT" fields true UTC seconds.
struct CZipEntryRecord
{
    static constexpr uint16_t kMethodStored = 0;
    static constexpr uint16_t kMethodDeflated = 8;
    static constexpr uint16_t kFlagSizesFollow = 8;
    static constexpr uint16_t kFlagMaximumCompression = 2;
    static constexpr uint32_t kLocalHeaderBytes = 30 + 17;
    static constexpr uint32_t kCentralHeaderBytes = 46 + 9;
    static constexpr uint32_t kEndRecordBytes = 22;

    std::string name;            // '/' separators
    uint16_t flags = kFlagSizesFollow;
    uint16_t method = kMethodDeflated;
    uint32_t dosTime = 0;        // time in the low half, date in the high half
    uint32_t crc = 0;
    uint32_t compressedSize = 0;
    uint32_t size = 0;
    uint32_t externalAttributes = 0;
    uint32_t localHeaderOffset = 0;
    uint32_t modified = 0;       // Unix seconds
    uint32_t accessed = 0;
    uint32_t created = 0;

    std::vector<uint8_t> LocalHeader() const;
    std::vector<uint8_t> CentralHeader() const;
    uint32_t LocalHeaderSize() const { return kLocalHeaderBytes + static_cast<uint32_t>(name.size()); }
};

std::vector<uint8_t> ZipEndRecord(uint16_t entryCount, uint32_t centralSize, uint32_t centralOffset);

// The DOS time and date of a moment in local time; moments before 1980 give
// 1 January 1980, the first DOS date.
uint32_t ZipDosDateTime(time_t moment);

// Already-compressed kinds are stored without compression (extension
// compared without regard to case).
bool IsStoredZipEntryName(const std::string& name);
