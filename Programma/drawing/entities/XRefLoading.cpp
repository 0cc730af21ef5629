#include "drawing/entities/XRefLoading.h"

#include "drawing/entities/CurveXRefData.h"
#include "drawing/entities/TLXCurves.h"

#include "platform/Reporter.h"
#include "platform/StoredPath.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace {

thread_local std::vector<std::string> t_chain;
thread_local int t_depth = 0;  // references in the chain (the opening file is none)
thread_local std::set<std::string> t_reportedLoops;

// A bare collection stream has no setup record: its base point is the origin.
bool LoadThroughCollection(CFile& file, CTLXCurves& into, CPoint2D& basePoint)
{
    basePoint = CPoint2D(0.0, 0.0);
    return into.Load(file, StreamPurpose::DiskImage, false, true, false, true);
}

XRefDrawingLoader& Loader()
{
    static XRefDrawingLoader loader = LoadThroughCollection;
    return loader;
}

std::string FolderOf(const std::string& file)
{
    return fs::path(file).parent_path().string();
}

// One spelling per file, so that a loop is found whatever way it is named.
std::string Identity(const std::string& path)
{
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? fs::path(path).lexically_normal().string() : canonical.string();
}

// Once per file until the guard is reset.
void ReportLoop(const std::string& identity, const std::string& file)
{
    if (t_reportedLoops.insert(identity).second)
        AfxMessageBox(CString::Formatted("Warning, circular reference in file\n %s", file.c_str()), MessageKind::Info);
}

} // namespace

void ResetXRefLoadGuard()
{
    t_reportedLoops.clear();
}

void SetXRefDrawingLoader(XRefDrawingLoader loader)
{
    Loader() = loader ? std::move(loader) : XRefDrawingLoader(LoadThroughCollection);
}

const XRefDrawingLoader& GetXRefDrawingLoader()
{
    return Loader();
}

std::optional<std::string> ResolveXRefPath(const CCurveXRefData& xref, const std::string& baseFile)
{
    const int16_t kind = xref.m_pathKind;
    if (kind != CCurveXRefData::kAsStored && kind != CCurveXRefData::kRelativeToBase &&
        kind != CCurveXRefData::kAsStoredToo)
        return std::nullopt;
    const std::string native = StoredPathToNative(xref.m_path.str());
    if (native.empty())
        return std::nullopt;
    if (native.front() == '/')
        return ResolveStoredPath(native, "/", false);
    // Relative: against the base file's folder, and never out of it.
    if (baseFile.empty())
        return std::nullopt;
    return ResolveStoredPath(native, FolderOf(baseFile), true);
}

CXRefLoadChain::CXRefLoadChain(const std::string& baseFile, const std::string& file)
{
    const std::string target = Identity(file);
    const bool opening = t_chain.empty();
    if ((opening && !baseFile.empty() && Identity(baseFile) == target) ||
        std::find(t_chain.begin(), t_chain.end(), target) != t_chain.end()) {
        ReportLoop(target, file);
        return;
    }
    if (t_depth >= kMaxXRefDepth)
        return;
    if (opening && !baseFile.empty()) {
        t_chain.push_back(Identity(baseFile));
        ++m_entered;
    }
    t_chain.push_back(target);
    ++m_entered;
    ++t_depth;
}

CXRefLoadChain::~CXRefLoadChain()
{
    if (m_entered == 0)
        return;
    t_chain.resize(t_chain.size() - static_cast<size_t>(m_entered));
    --t_depth;
}

bool CXRefLoadChain::InsideReference()
{
    return t_depth > 0;
}
