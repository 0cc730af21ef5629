#pragma once

#include "platform/CString.h"

#include <memory>

class CArchive;
class CTLXCurve;
class CTLXCurves;

// A named drawing kept relative to its base point (the origin), shown by
// point entities of the symbol style and repeated by line types and hatch
// patterns. Its entities form a collection with its own tables.
class CSymbol {
public:
    CSymbol();
    CSymbol(const CSymbol& other);
    // The name and copies of the other's entities.
    CSymbol& operator=(const CSymbol& other);
    virtual ~CSymbol();

    // The ".kvs" file: the version text and the curve-list stream; the name
    // becomes the file's base name once read. A file error or damage is
    // reported; false, the symbol unchanged.
    bool ReadFile(const char* path);
    // Written through a temporary beside the file; a file error is reported.
    bool WriteFile(const char* path) const;

    // Version text, the curve-list stream, and with name the name. False
    // after the newer-version message or when the curves were refused
    // (reported there); CArchiveException on damage. The symbol changes only
    // on success.
    bool Read(CArchive& ar, bool withName);
    // False when an entity could not be written.
    bool Write(CArchive& ar, bool withName) const;

    CTLXCurves& GetCurves() const { return *m_curves; }
    // The same entities in the same order: each record's stored form equal
    // apart from the entity id.
    bool HasSameCurves(const CSymbol& other) const;

    CString m_name;

private:
    std::unique_ptr<CTLXCurves> m_curves;
};

// Lines, arcs, circles, polylines, splines, ellipses, elliptical arcs,
// smart shapes and regions.
bool IsSymbolKind(int kind);
// Prepares an entity for a symbol (solid line, a region unfilled and
// unhatched) and appends a copy on the symbol's current layer; only the
// kinds of IsSymbolKind are taken.
void NormalizeCurveForSymbol(CSymbol& symbol, CTLXCurve& entity);
CString GetSymbolName(const CSymbol& symbol);
// ".kvs"
const char* GetSymbolFileExtension();
