// Writing a solid of 1,000,000 facets as binary STL, by turns with writing
// the same bytes with write(2): once plainly, once replacing the file as the
// safe writer does (a temporary file, fsync, rename, fsync of the folder).

#include "MeshBoxes.h"
#include "PeerTurns.h"

#include "view3d/StlExporter.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A temporary folder, removed at the end.
class StlFolder {
public:
    StlFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
        // mkdtemp writes the real name over the X's, so it needs a writable buffer, and the name
        // is copied only afterwards.
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_folder = pattern;
    }
    ~StlFolder()
    {
        // The error_code overload reports failure without throwing, as a destructor must not
        // throw.
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    std::string Path(const char* name) const { return m_folder + "/" + name; }

private:
    std::string m_folder;
};

std::string ReadAll(const std::string& path)
{
    // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWithSyscalls(const std::string& path, const std::string& bytes, bool durable)
{
    // The temporary file lies beside the target, because rename replaces a file in one step only
    // within one file system.
    const std::string target = durable ? path + ".tmp" : path;
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    size_t done = 0;
    // write may take fewer bytes than offered: if it takes 60 of 100, done is 60 and the next call
    // offers the other 40.
    while (fd >= 0 && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    // The data is flushed before the rename, so that the final name does not reach the disk ahead
    // of the contents.
    if (durable)
        ::fsync(fd);
    ::close(fd);
    if (!durable)
        return;
    ::rename(target.c_str(), path.c_str());
    // The new name is an entry in the folder, so the folder needs an fsync of its own.
    const int folder = ::open(std::filesystem::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    ::fsync(folder);
    ::close(folder);
}

void BM_StlWriteMillionFacets(benchmark::State& state)
{
    StlFolder folder;
    CStlExporter exporter;
    CSolidMesh* solid = exporter.m_solids.AddNew();
    bench::AddGridCube(solid->m_facets, bench::GridFor(static_cast<int>(state.range(0))));
    const std::string ours = folder.Path("ours.stl");
    // This untimed write also provides the bytes that both peers write.
    if (!exporter.WriteFile(ours.c_str(), StlLayout::Standard)) {
        state.SkipWithError("the STL file could not be written");
        return;
    }
    const std::string bytes = ReadAll(ours);
    const std::string peer = folder.Path("peer.stl");
    bench::RunByTurns(
        state, [&] { benchmark::DoNotOptimize(exporter.WriteFile(ours.c_str(), StlLayout::Standard)); },
        {{"write2_replace", [&] { WriteWithSyscalls(peer, bytes, true); }},
         {"write2", [&] { WriteWithSyscalls(peer, bytes, false); }}});
    state.counters["facets"] = static_cast<double>(solid->m_facets.GetSize());
    // Counts one file per iteration; the peers' bytes are left out.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_StlWriteMillionFacets)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
