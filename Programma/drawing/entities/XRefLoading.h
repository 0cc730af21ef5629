#pragma once

#include "core/Point2D.h"

#include <functional>
#include <optional>
#include <string>

class CCurveXRefData;
class CFile;
class CTLXCurves;

// Deepest chain of references loaded inside one another, as for blocks.
constexpr int kMaxXRefDepth = 50;

// Reads a referenced drawing file into an empty collection, resolving the
// references inside it against that file, and gives the drawing's base
// point for references; false when it could not be read.
using XRefDrawingLoader = std::function<bool(CFile& file, CTLXCurves& into, CPoint2D& basePoint)>;
// Replaces the loader (the drawing-file layer installs its own); null
// restores the default, the collection stream.
void SetXRefDrawingLoader(XRefDrawingLoader loader);
const XRefDrawingLoader& GetXRefDrawingLoader();

// The native path a reference names. A relative path (path kind 1, and any
// relative path of the other kinds) starts in the folder of baseFile and
// may not leave that folder's tree; an absolute one is taken as it is.
// Nullopt when there is none.
std::optional<std::string> ResolveXRefPath(const CCurveXRefData& xref, const std::string& baseFile);

// Loops are reported again.
void ResetXRefLoadGuard();

// The files being loaded through references on this thread, outermost
// first: a reference to any of them would loop.
class CXRefLoadChain
{
public:
    // Enters `file`, referred to from `baseFile` (which opens the chain when
    // it is empty). Refused when `file` is already in the chain (the loop is
    // reported, once per file until ResetXRefLoadGuard), or the chain is
    // kMaxXRefDepth deep.
    CXRefLoadChain(const std::string& baseFile, const std::string& file);
    ~CXRefLoadChain();
    CXRefLoadChain(const CXRefLoadChain&) = delete;
    CXRefLoadChain& operator=(const CXRefLoadChain&) = delete;

    bool Accepted() const { return m_entered > 0; }
    // True while some reference is being loaded.
    static bool InsideReference();

private:
    int m_entered = 0;
};
