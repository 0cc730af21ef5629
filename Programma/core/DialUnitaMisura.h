#pragma once

#include "platform/CString.h"

// The program-wide display unit of lengths (millimetres or inches) with its
// conversions and number formats. Lengths inside the program are millimetres;
// every dialog, page and status text that shows a length asks this object.
// The unit is kept in the program INI, section "UnitaMisura", key "Codice".
class CDialUnitaMisura
{
public:
    enum { unitUnknown = -1, unitMillimetres = 0, unitInches = 1 };

    // Reads the unit from the program INI.
    CDialUnitaMisura();

    void LoadSetting();
    void SaveSetting() const;

    int GetUnitCode() const { return m_Codice; }
    void SetUnitCode(int code) { m_Codice = code; }
    int IsInches() const { return m_Codice == unitInches ? 1 : 0; }

    double ToInternal(double displayValue) const;
    double ToDisplay(double millimetres) const;
    double ToDisplayArea(double squareMillimetres) const;

    CString GetLengthUnitName() const;
    CString GetLengthUnitSymbol() const;
    CString GetAreaUnitSymbol() const;

    // The converted number alone: three decimals in inches, two in millimetres.
    CString FormatNumber(double millimetres) const;
    // The converted number with the unit symbol, e.g. "25.40 mm" or "1.000 in".
    CString FormatLength(double millimetres, int mmDecimals, int inchDecimals) const;
    CString FormatArea(double squareMillimetres, int mmDecimals, int inchDecimals) const;

private:
    CString FormatWithSymbol(double value, int mmDecimals, int inchDecimals, const CString& symbol) const;

    int m_Codice = unitUnknown;
};
