#include "drawing/entities/Symbol.h"

#include "drawing/entities/StoredText.h"
#include "drawing/entities/StyleFileVersion.h"

namespace {
SymbolCurvesFactory g_symbolCurvesFactory = nullptr;

std::unique_ptr<ISymbolCurves> NewCurves()
{
    return g_symbolCurvesFactory ? g_symbolCurvesFactory() : nullptr;
}
} // namespace

void SetSymbolCurvesFactory(SymbolCurvesFactory factory)
{
    g_symbolCurvesFactory = factory;
}

CSymbol::CSymbol() : m_name("Still unnamed"), m_curves(NewCurves()) {}

CSymbol::CSymbol(const CSymbol& other)
    : m_name(other.m_name), m_curves(other.m_curves ? other.m_curves->Clone() : NewCurves())
{
}

CSymbol& CSymbol::operator=(const CSymbol& other)
{
    if (this != &other) {
        m_name = other.m_name;
        m_curves = other.m_curves ? other.m_curves->Clone() : NewCurves();
    }
    return *this;
}

CSymbol::~CSymbol() = default;

bool CSymbol::Read(CArchive& ar, bool withName)
{
    if (!ReadStyleVersion(ar))
        return false;
    std::unique_ptr<ISymbolCurves> curves = NewCurves();
    if (!curves || !curves->Read(ar))
        return false;
    CString name = m_name;
    if (withName)
        name = ReadStoredText(ar);
    m_curves = std::move(curves);
    m_name = name;
    return true;
}

bool CSymbol::Write(CArchive& ar, bool withName) const
{
    if (!m_curves)
        return false;
    WriteStyleVersion(ar);
    m_curves->Write(ar);
    if (withName)
        WriteStoredText(ar, m_name);
    return true;
}
