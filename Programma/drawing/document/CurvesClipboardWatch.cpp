#include "drawing/document/CurvesClipboardWatch.h"

#include "drawing/document/CurvesClipboardFile.h"

#include <chrono>
#include <filesystem>

// Only a plain file has a stamp: a link or a folder in its place is no clipboard.
std::optional<CCurvesClipboardWatch::Stamp> CCurvesClipboardWatch::StampOf(const CString& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(path.str(), ec)))
        return std::nullopt;
    const fs::file_time_type written = fs::last_write_time(path.str(), ec);
    if (ec)
        return std::nullopt;
    const uintmax_t size = fs::file_size(path.str(), ec);
    if (ec)
        return std::nullopt;
    return Stamp{path, static_cast<int64_t>(written.time_since_epoch().count()), size};
}

bool CCurvesClipboardWatch::HasClipboard()
{
    const CString path = CCurvesClipboardFile::GetClipboardMapFileName();
    std::optional<Stamp> stamp = StampOf(path);
    if (!stamp) {
        m_last.reset();
        return m_valid = false;
    }
    // A file written within the clock's coarse step could change again under
    // the same stamp: only an older one keeps its last answer.
    const auto settled = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(2);
    if (stamp != m_last || stamp->written >= settled.time_since_epoch().count()) {
        m_valid = CCurvesClipboardFile::CheckClipboardMapFile(path);
        m_last = std::move(stamp);
    }
    return m_valid;
}
