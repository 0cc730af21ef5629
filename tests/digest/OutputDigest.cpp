// Prints one line per output the program writes for a fixed corpus: the
// native saves and DXF exports of every DXF file under the given folders
// and of the drawing of every entity kind, and the curve library's offsets
// and Booleans over the rib shapes and the contours of those DXF files;
// those DXF files and the benchmarks' drawings read into a DXF store and
// written back, and the benchmarks' drawings opened, saved and exported.
// Two builds that print the same lines wrote the same bytes; see
// tools/output-digest.sh.
//
// Run: velmora_output_digest [--keep KEEP] [NAME=]FOLDER... — a file's line
// names it as NAME (or FOLDER as given) followed by its path inside the
// folder; with --keep every hashed output is also written under KEEP, so
// that the outputs behind a changed line can be compared.

#include "CurveCorpusDigest.h"
#include "DigestList.h"
#include "DrawingDigest.h"
#include "MessageLog.h"

#include "support/TestFolder.h"

#include "BenchDxfDrawing.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The size the DXF benchmarks read.
constexpr int kBenchEntities = 100000;

struct Input {
    std::string name;
    std::string path;
};

bool IsDxf(const fs::path& path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".dxf";
}

// Every DXF file under the folders, in name order.
std::vector<Input> DxfFiles(const std::vector<std::string>& folders)
{
    std::vector<Input> files;
    for (const std::string& argument : folders) {
        std::string label = argument;
        std::string folder = label;
        if (const size_t equals = label.find('='); equals != std::string::npos) {
            folder = label.substr(equals + 1);
            label.resize(equals);
        }
        std::error_code error;
        if (!fs::is_directory(folder, error)) {
            std::fprintf(stderr, "%s: not a folder, skipped\n", folder.c_str());
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && IsDxf(entry.path()))
                files.push_back({label + "/" + fs::relative(entry.path(), folder).generic_string(),
                                 entry.path().string()});
    }
    std::sort(files.begin(), files.end(), [](const Input& a, const Input& b) { return a.name < b.name; });
    return files;
}

// Nothing of the user's settings, locale or display reaches the outputs.
void FixEnvironment(const TestFolder& work)
{
    const std::string home = work / "home";
    const std::string runtime = work / "runtime";
    fs::create_directories(home);
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("VELMORA_DATA_DIR", VELMORA_SOURCE_DIR "/res", 1);
    setenv("LC_ALL", "C", 1);
    setenv("TZ", "UTC", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> folders(argv + 1, argv + argc);
    std::string keep;
    if (folders.size() >= 2 && folders.front() == "--keep") {
        keep = fs::absolute(folders[1]).string();
        folders.erase(folders.begin(), folders.begin() + 2);
    }
    const std::vector<Input> files = DxfFiles(folders);
    const TestFolder work;
    FixEnvironment(work);
    CDigestList list(keep);
    CMessageLog log(work / "scratch");

    CDrawingDigest drawings(list, log, work / "scratch");
    for (const Input& file : files)
        drawings.AddDxfFile("drawing:" + file.name, file.path);
    drawings.AddEveryKindDrawings();
    for (const Input& file : files)
        drawings.AddDxfStore("store:" + file.name, file.path);
    const std::pair<const char*, DxfForm> benchForms[] = {{"bench/tables", DxfForm::WithTables},
                                                          {"bench/r12", DxfForm::R12}};
    for (const auto& [label, form] : benchForms) {
        const BenchDxfDrawing bench(kBenchEntities, form);
        drawings.AddDxfFile(std::string("drawing:") + label, bench.Path());
        drawings.AddDxfStore(std::string("store:") + label, bench.Path());
    }

    CCurveCorpusDigest curves(list);
    curves.AddRibShapes();
    for (const Input& file : files)
        curves.AddDxfContours("curves:" + file.name, file.path);

    list.Print(stdout);
    std::fprintf(stderr, "%zu DXF files, %zu lines, %d refused\n", files.size(), list.Count(), list.Refused());
    return 0;
}
