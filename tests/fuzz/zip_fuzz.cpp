// The ZIP reader, from memory (compressed drawings) and from a file
// (project archives): both give the same entries; an entry is handed over
// whole and as announced or the extraction fails, never past its bound; the
// first entry alone is the first of the walk. The entries read, written
// again by the program's writer, read back to the same entries (the bytes of
// an archive hold the time it was written, so they are not compared).

#include "ReaderPromises.h"

#include "drawing/formats/ZipArchiveReader.h"
#include "drawing/formats/ZipArchiveWriter.h"

#include <algorithm>
#include <memory>

using namespace fuzz;

namespace {

constexpr uint64_t kMostEntryBytes = uint64_t{1} << 20;

struct Entry {
    std::string name;
    uint64_t announced = 0;
    Bytes bytes;
    bool operator==(const Entry&) const = default;
};

struct Walk {
    bool opened = false;
    bool complete = false;
    std::vector<Entry> entries;
    bool operator==(const Walk&) const = default;
};

Walk WalkEntries(CZipArchiveReader* reader)
{
    Walk walk;
    if (!reader)
        return walk;
    walk.opened = true;
    walk.complete = reader->ExtractEntries(
        [&walk](const std::string& name, uint64_t size) -> CZipArchiveReader::Sink {
            walk.entries.push_back({name, size, {}});
            return [&walk](const uint8_t* data, size_t count) {
                Bytes& bytes = walk.entries.back().bytes;
                bytes.insert(bytes.end(), data, data + count);
                return true;
            };
        },
        kMostEntryBytes);
    for (const Entry& entry : walk.entries)
        Require(entry.bytes.size() <= kMostEntryBytes, "an entry was handed over past the bound");
    if (walk.complete)
        for (const Entry& entry : walk.entries)
            Require(entry.bytes.size() == entry.announced, "a complete entry is not of its announced size");
    return walk;
}

// The entries the writer takes (it refuses empty names and empty data), as
// it names them.
std::vector<Entry> Writable(const std::vector<Entry>& entries)
{
    std::vector<Entry> writable;
    for (const Entry& entry : entries) {
        if (entry.name.empty() || entry.bytes.empty() || entry.name.find('\0') != std::string::npos)
            continue;
        Entry written = entry;
        std::replace(written.name.begin(), written.name.end(), '\\', '/');
        writable.push_back(written);
    }
    return writable;
}

Bytes Written(const std::vector<Entry>& entries)
{
    size_t capacity = 65536;
    for (const Entry& entry : entries)
        capacity += entry.bytes.size() + entry.bytes.size() / 8 + 2 * entry.name.size() + 256;
    uint32_t error = kZipOk;
    const auto writer = CZipArchiveWriter::CreateInMemory(capacity, error);
    Require(writer && error == kZipOk, "no memory archive can be made");
    for (const Entry& entry : entries)
        Require(writer->AddBuffer(entry.name.c_str(), entry.bytes.data(), entry.bytes.size()) == kZipOk,
                "the writer refuses an entry the reader gave");
    const uint8_t* data = nullptr;
    size_t size = 0;
    Require(writer->GetMemory(data, size) == kZipOk, "the written archive cannot be had");
    return Bytes(data, data + size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = PutFile("input.zip", data, size);
    const Walk fromMemory = WalkEntries(CZipArchiveReader::OpenMemory(data, size).get());
    const Walk fromFile = WalkEntries(CZipArchiveReader::OpenFile(path.c_str()).get());
    Require(fromMemory == fromFile, "the archive reads differently from memory and from its file");
    if (!fromMemory.complete || fromMemory.entries.empty())
        return 0;

    Bytes first;
    Require(CZipArchiveReader::OpenMemory(data, size)->ExtractFirstEntry(first, kMostEntryBytes) &&
                first == fromMemory.entries.front().bytes,
            "the first entry alone differs from the first of the walk");

    const std::vector<Entry> writable = Writable(fromMemory.entries);
    if (writable.empty())
        return 0;
    const Bytes archive = Written(writable);
    const Walk reread = WalkEntries(CZipArchiveReader::OpenMemory(archive.data(), archive.size()).get());
    Require(reread.complete && reread.entries == writable, "the written entries do not read back");
    return 0;
}
