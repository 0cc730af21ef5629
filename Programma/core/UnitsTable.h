#pragma once

#include "core/PointArray.h"
#include "platform/CString.h"

#include <vector>

// The named measurement units of the text file "Velmora.uni" in the settings
// folder, in file order. Each line holds the quoted name, the quoted symbol,
// the size of one unit in millimetres and a selectable flag (> 0.5).
class CUnitsTable
{
public:
    static constexpr const char* kFileName = "Velmora.uni";
    // A units file is a few lines; anything bigger is not one.
    static constexpr unsigned kMaxFileBytes = 1u << 20;

    // Loads settings folder + "Velmora.uni".
    CUnitsTable();
    // Loads the given file.
    explicit CUnitsTable(const char* path);

    // Empties the table and reads the file. A file that cannot be opened shows
    // the file-error message; blank and malformed lines are skipped and
    // reported together in one message. 1 when the file was read.
    int Load(const char* path);

    int GetCount() const { return static_cast<int>(m_Names.size()); }
    const CString& GetName(int index) const { return m_Names.at(index); }
    const CString& GetSymbol(int index) const { return m_Symbols.at(index); }
    // Size of one unit in millimetres.
    double GetUnitSize(int index) const;
    double GetFlag(int index) const;
    // Offered in the unit combo boxes: selectable, and a size of 1 or 25.4.
    bool IsOffered(int index) const;

    // Name and symbol of the first unit of that size (within kFactorTol); 1 when
    // found, else 0 with the outputs unchanged.
    int FindByFactor(CString& name, CString& symbol, double sizeMm) const;

private:
    bool AddLine(const CString& line);

    std::vector<CString> m_Names;
    std::vector<CString> m_Symbols;
    CPointArray m_Values;   // x = size in millimetres, y = selectable flag
};
