/*
 * Serialises a record's fields into the byte images of ZIP headers, and supplies the DOS time and
 * the stored-or-deflated choice that go with them. Each image is built by streaming values in
 * format order through an archive over a memory file, so the C++ type of each value decides how
 * many bytes it takes.
 */
#include "drawing/formats/ZipEntryRecord.h"

#include "platform/Archive.h"
#include "platform/MemFile.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

constexpr uint32_t kLocalSignature = 0x04034B50;
constexpr uint32_t kCentralSignature = 0x02014B50;
constexpr uint32_t kEndSignature = 0x06054B50;
constexpr uint16_t kVersionMadeBy = 0x0B17;
constexpr uint16_t kVersionNeeded = 20;
constexpr uint16_t kExtendedTimestampTag = 0x5455;
// Bits 0, 1 and 2 announce modification, access and creation time.
constexpr uint8_t kAllThreeTimes = 7;

void WriteName(CArchive& ar, const std::string& name)
{
    ar.Write(name.data(), static_cast<unsigned>(name.size()));
}

} // namespace

std::vector<uint8_t> CZipEntryRecord::LocalHeader() const
{
    CMemFile mem;
    CArchive ar(mem, CArchive::store);
    // 17 is the whole extra field: tag 2, length 2, flag byte 1 and three 4-byte times. The 13
    // written after the name leaves out tag and length. These must agree with kLocalHeaderBytes.
    ar << kLocalSignature << kVersionNeeded << flags << method << dosTime << crc << compressedSize
       << size << static_cast<uint16_t>(name.size()) << uint16_t{17};
    WriteName(ar, name);
    ar << kExtendedTimestampTag << uint16_t{13} << kAllThreeTimes << modified << accessed << created;
    return mem.Detach();
}

std::vector<uint8_t> CZipEntryRecord::CentralHeader() const
{
    CMemFile mem;
    CArchive ar(mem, CArchive::store);
    ar << kCentralSignature << kVersionMadeBy << kVersionNeeded << flags << method << dosTime << crc
       << compressedSize << size << static_cast<uint16_t>(name.size()) << uint16_t{9}
       << uint16_t{0}    // comment length
       << uint16_t{0}    // disk number
       << uint16_t{0}    // internal attributes
       << externalAttributes << localHeaderOffset;
    WriteName(ar, name);
    // The flag byte still names all three times, as it describes the local field; the central one
    // carries the modification time alone, hence 5 bytes.
    ar << kExtendedTimestampTag << uint16_t{5} << kAllThreeTimes << modified;
    return mem.Detach();
}

std::vector<uint8_t> ZipEndRecord(uint16_t entryCount, uint32_t centralSize, uint32_t centralOffset)
{
    CMemFile mem;
    CArchive ar(mem, CArchive::store);
    // The two zeros are disk numbers; the count appears twice, for this disk and for the whole
    // archive. The last zero is the comment length.
    ar << kEndSignature << uint16_t{0} << uint16_t{0} << entryCount << entryCount << centralSize
       << centralOffset << uint16_t{0};
    return mem.Detach();
}

uint32_t ZipDosDateTime(time_t moment)
{
    std::tm local{};
    if (!localtime_r(&moment, &local) || local.tm_year < 80)
        return (1u << 5 | 1u) << 16;
    // 15 March 2024, 14:30:45 gives date 44<<9 | 3<<5 | 15 = 0x586F and time 14<<11 | 30<<5 | 22 =
    // 0x73D6. Seconds are kept in steps of two, so 45 reads back as 44.
    const uint32_t date = static_cast<uint32_t>(((local.tm_year - 80) & 0x7F) << 9 |
                                                (local.tm_mon + 1) << 5 | local.tm_mday);
    const uint32_t time = static_cast<uint32_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
    return date << 16 | time;
}

bool IsStoredZipEntryName(const std::string& name)
{
    static constexpr std::array<const char*, 8> kCompressedKinds = {".z",   ".zip", ".zoo", ".arc",
                                                                    ".lzh", ".arj", ".gz",  ".tgz"};
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(kCompressedKinds.begin(), kCompressedKinds.end(), [&](const char* ext) {
        const std::string_view e(ext);
        // The size test keeps the subtraction from wrapping for names shorter than the extension.
        return lower.size() >= e.size() && lower.compare(lower.size() - e.size(), e.size(), e) == 0;
    });
}
