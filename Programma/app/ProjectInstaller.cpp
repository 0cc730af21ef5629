/*
 * Unpacks delivered project archives into the projects folder, one new folder per archive.
 * InstallProjects picks the archives whose folder is still missing and calls Unpack, which streams
 * each entry through a CEntryWriter. A failure anywhere in an archive makes Unpack false, and
 * InstallProjects then deletes the folder it had just made, so a folder that exists counts as
 * complete.
 */
#include "app/ProjectInstaller.h"

#include "core/FileUtils.h"
#include "drawing/formats/ZipArchiveReader.h"
#include "platform/SafeFileWriter.h"
#include "platform/StoredPath.h"
#include "platform/UserFolders.h"

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Size limit per entry handed to ExtractEntries: 2 to the power 30 bytes, which is 1 GiB.
constexpr uint64_t kMaxEntryBytes = uint64_t(1) << 30;

// Writes one entry into the project folder; the file replaces nothing until
// the entry is complete.
class CEntryWriter {
public:
    bool Open(const std::string& path)
    {
        CFileException error;
        m_file = std::make_unique<CSafeFileWriter>();
        return m_file->Open(path.c_str(), CFile::modeWrite, &error);
    }
    // Must follow a successful Open. A file exception becomes false, so none passes through the
    // archive reader.
    bool Write(const uint8_t* data, size_t count)
    {
        try {
            m_file->Write(data, unsigned(count));
            return true;
        } catch (const CFileException&) {
            return false;
        }
    }
    bool Commit()
    {
        try {
            m_file->Commit();
            return true;
        } catch (const CFileException&) {
            return false;
        }
    }

private:
    std::unique_ptr<CSafeFileWriter> m_file;
};

bool Unpack(const std::string& archive, const std::string& folder)
{
    auto reader = CZipArchiveReader::OpenFile(archive.c_str());
    if (!reader)
        return false;
    std::unique_ptr<CEntryWriter> current;
    bool ok = true;
    const bool read = reader->ExtractEntries(
        [&](const std::string& name, uint64_t) -> CZipArchiveReader::Sink {
            // A new entry begins only after the one before has ended, so this is where the
            // previous file is committed.
            if (current && !current->Commit())
                ok = false;
            current.reset();
            // Folder entries, names that resolve to no target and names that resolve to the
            // project folder itself get an empty sink and are passed over without failing the
            // archive.
            const auto target = ResolveStoredPath(name, folder, true);
            if (name.empty() || name.back() == '/' || name.back() == '\\' || !target || *target == folder)
                return {};
            std::error_code error;
            fs::create_directories(fs::path(*target).parent_path(), error);
            current = std::make_unique<CEntryWriter>();
            if (!current->Open(*target)) {
                ok = false;
                current.reset();
                return {};
            }
            // Captures the pointer by reference, so the sink writes to the entry open at that
            // moment; it is valid only during ExtractEntries.
            return [&current](const uint8_t* data, size_t count) { return current->Write(data, count); };
        },
        kMaxEntryBytes);
    // No further entry follows the last one, so it is committed here.
    if (current && !current->Commit())
        ok = false;
    return read && ok;
}

}  // namespace

const char* GetProjectFileExtension() { return ".vlp"; }

CString GetProjectFolderPath(const CString& projectsFolder, const CString& projectName)
{
    CString name = projectName;
    MakeValidFileName(name);
    return projectsFolder + name + "/";
}

int InstallProjects(const CString& sourceFolder, const CString& projectsFolder)
{
    std::error_code error;
    int installed = 0;
    // With the error code, a missing source folder gives an empty loop and a result of 0 instead
    // of an exception.
    for (const auto& entry : fs::directory_iterator(sourceFolder.str(), error)) {
        const fs::path& archive = entry.path();
        if (!entry.is_regular_file(error) || CString(archive.extension().string()).CompareNoCase(GetProjectFileExtension()) != 0)
            continue;
        const CString folder = GetProjectFolderPath(projectsFolder, archive.stem().string().c_str());
        // The existence test has to come first, since EnsureFolder creates the folder.
        if (fs::exists(folder.str(), error) || !EnsureFolder(folder.str()))
            continue;
        // For "Wing.vlp" the folder is ".../Wing/"; Unpack gets ".../Wing", without the slash, for
        // its comparison with resolved targets.
        if (Unpack(archive.string(), folder.Left(folder.GetLength() - 1).str()))
            ++installed;
        else
            fs::remove_all(folder.str(), error);
    }
    return installed;
}
