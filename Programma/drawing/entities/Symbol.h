#pragma once

#include "platform/CString.h"

#include <memory>

class CArchive;

// The entities of a symbol as they travel in a stream: a curve-list stream.
// The entity collection provides the real implementation and registers a
// factory for it; the resource records below only carry it.
class ISymbolCurves {
public:
    virtual ~ISymbolCurves() = default;
    // False when the stream cannot be read; damaged data throws CArchiveException.
    virtual bool Read(CArchive& ar) = 0;
    virtual void Write(CArchive& ar) const = 0;
    virtual std::unique_ptr<ISymbolCurves> Clone() const = 0;
};

using SymbolCurvesFactory = std::unique_ptr<ISymbolCurves> (*)();
// Installed once at start-up by the collection's library; null removes it.
void SetSymbolCurvesFactory(SymbolCurvesFactory factory);

// A named drawing kept relative to its base point, repeated by line types
// and hatch patterns.
class CSymbol {
public:
    CSymbol();
    CSymbol(const CSymbol& other);
    CSymbol& operator=(const CSymbol& other);
    virtual ~CSymbol();

    // Version text, the curves, and with name the name. False for a newer
    // version (message shown) or when no curve reader is installed; the
    // symbol is then unchanged. Damaged data throws CArchiveException.
    bool Read(CArchive& ar, bool withName);
    // False when the symbol holds curves that nothing can write.
    bool Write(CArchive& ar, bool withName) const;

    CString m_name;
    std::unique_ptr<ISymbolCurves> m_curves;
};
