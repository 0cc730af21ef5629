/*
 * Finds an unused name for an image file in a folder by trying the name itself and then numbered
 * variants. Both entry points first reject a missing folder or an unfit name, then walk the same
 * candidates; MakeFreeFileName only looks, while CreateFreeFile lets exclusive creation settle who
 * gets the name.
 */
#include "view3d/FreeFileName.h"

#include "core/FileUtils.h"
#include "platform/File.h"
#include "platform/FileException.h"

#include <cerrno>

#include <string>

namespace {

bool FolderExists(const CString& folder)
{
    CFileStatus status;
    return !folder.IsEmpty() && CFile::GetStatus(folder, status) && status.m_isDirectory;
}

bool PathExists(const CString& path)
{
    CFileStatus status;
    return CFile::GetStatus(path, status);
}

CString WithSeparator(const CString& folder)
{
    const std::string text = folder.str();
    return text.empty() || text.back() == '/' ? folder : CString((text + "/").c_str());
}

// The name for counter 0 (the name itself), 1, 2, ...
CString Candidate(const CString& folder, const std::string& base, const std::string& extension, int counter)
{
    if (counter == 0)
        return CString((folder.str() + base + extension).c_str());
    return CString((folder.str() + base + std::to_string(counter) + extension).c_str());
}

void SplitName(const CString& name, std::string& base, std::string& extension)
{
    const std::string text = name.str();
    // The caller must have checked that there is a dot: without one, substr(dot) throws. "a.b.bmp"
    // splits into "a.b" and ".bmp".
    const size_t dot = text.rfind('.');
    base = text.substr(0, dot);
    extension = text.substr(dot);
}

}  // namespace

bool IsSafeImageName(const CString& name)
{
    const std::string text = name.str();
    if (text.empty() || text == "." || text == ".." || text.find("..") != std::string::npos)
        return false;
    for (const char c : text) {
        // As a signed char, bytes from 0x80 up would be negative and be refused as control
        // characters.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '/' || c == '\\' || c == ':')
            return false;
    }
    const size_t dot = text.rfind('.');
    // A dot in first place would leave an empty base, so ".bmp" is refused.
    return dot != std::string::npos && dot > 0 && GetRasterType(text.c_str()) != 0;
}

CString MakeFreeFileName(const CString& folder, const CString& name)
{
    if (!FolderExists(folder) || !IsSafeImageName(name))
        return {};
    const CString dir = WithSeparator(folder);
    std::string base, extension;
    SplitName(name, base, extension);
    for (int counter = 0; counter <= kMaxFreeNameCounter; ++counter) {
        const CString path = Candidate(dir, base, extension, counter);
        // Nothing is created here, so the name is known to be free only at the moment of the
        // check.
        if (!PathExists(path))
            return path;
    }
    return {};
}

CString CreateFreeFile(const CString& folder, const CString& name, CFile& file)
{
    if (!FolderExists(folder) || !IsSafeImageName(name))
        return {};
    const CString dir = WithSeparator(folder);
    std::string base, extension;
    SplitName(name, base, extension);
    // The limit is included, so up to 100001 names are tried.
    for (int counter = 0; counter <= kMaxFreeNameCounter; ++counter) {
        const CString path = Candidate(dir, base, extension, counter);
        if (PathExists(path))
            continue;
        CFileException error;
        if (file.Open(path, CFile::modeCreate | CFile::modeCreateNew | CFile::modeWrite, &error))
            return path;
        if (error.m_lOsError != EEXIST)
            return {};  // not a name clash: the folder refuses new files
    }
    return {};
}
