#include "core/DialUnitaMisura.h"

#include "core/IniFile.h"

#include <algorithm>

namespace {

const char* const kSection = "UnitaMisura";
const char* const kKey = "Codice";

constexpr double kMillimetresPerInch = 25.4;
constexpr double kInchesPerMillimetre = 0.03937007874015748;
constexpr double kSquareInchesPerSquareMillimetre = 0.0015500031000062;
// More decimals than a double carries would only print noise.
constexpr int kMaxDecimals = 17;

} // namespace

CDialUnitaMisura::CDialUnitaMisura()
{
    LoadSetting();
}

void CDialUnitaMisura::LoadSetting()
{
    CIniFile ini(nullptr, 0);
    m_Codice = ini.GetInt(kSection, kKey, unitMillimetres);
}

void CDialUnitaMisura::SaveSetting() const
{
    CIniFile ini(nullptr, 0);
    ini.WriteInt(kSection, kKey, m_Codice);
}

double CDialUnitaMisura::ToInternal(double displayValue) const
{
    return IsInches() ? displayValue * kMillimetresPerInch : displayValue;
}

double CDialUnitaMisura::ToDisplay(double millimetres) const
{
    return IsInches() ? millimetres * kInchesPerMillimetre : millimetres;
}

double CDialUnitaMisura::ToDisplayArea(double squareMillimetres) const
{
    return IsInches() ? squareMillimetres * kSquareInchesPerSquareMillimetre : squareMillimetres;
}

CString CDialUnitaMisura::GetLengthUnitName() const
{
    return IsInches() ? "inches" : "mm";
}

CString CDialUnitaMisura::GetLengthUnitSymbol() const
{
    return IsInches() ? "in" : "mm";
}

CString CDialUnitaMisura::GetAreaUnitSymbol() const
{
    return IsInches() ? "sq in" : "mmq";
}

CString CDialUnitaMisura::FormatNumber(double millimetres) const
{
    return CString::Formatted(IsInches() ? "%.3lf" : "%.2lf", ToDisplay(millimetres));
}

CString CDialUnitaMisura::FormatWithSymbol(double value, int mmDecimals, int inchDecimals,
                                           const CString& symbol) const
{
    const int decimals = std::clamp(IsInches() ? inchDecimals : mmDecimals, 0, kMaxDecimals);
    return CString::Formatted("%.*lf %s", decimals, value, symbol.c_str());
}

CString CDialUnitaMisura::FormatLength(double millimetres, int mmDecimals, int inchDecimals) const
{
    return FormatWithSymbol(ToDisplay(millimetres), mmDecimals, inchDecimals, GetLengthUnitSymbol());
}

CString CDialUnitaMisura::FormatArea(double squareMillimetres, int mmDecimals, int inchDecimals) const
{
    return FormatWithSymbol(ToDisplayArea(squareMillimetres), mmDecimals, inchDecimals, GetAreaUnitSymbol());
}
