/*
 * Reads a text file of measurement units into a table and finds units by their size. Load cuts the
 * file into lines, brings each to UTF-8 and gives it to AddLine, which either stores a whole unit
 * or nothing. Names, symbols and values sit in three containers that share one index, so they must
 * grow and be emptied together.
 */
#include "core/UnitsTable.h"

#include "core/FileUtils.h"
#include "core/RecordParser.h"
#include "core/SettingsFolder.h"
#include "core/Tolerances.h"
#include "platform/File.h"
#include "platform/Reporter.h"
#include "platform/TextCodec.h"

#include <cmath>
#include <string>
#include <string_view>

namespace {


// Checks that each lead byte is followed by the continuation bytes it announces. The micro sign
// shows the use: as UTF-8 it is C2 B5 and passes, while in Windows-1252 it is a lone B5, which is
// no lead byte, so the line gets converted.
bool IsValidUtf8(std::string_view s)
{
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = s[i];
        int extra = 0;
        if (c < 0x80)
            extra = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            extra = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            extra = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            extra = 3;
        else
            return false;
        // The sequence would run past the end of the line; this test also keeps the loop below
        // within bounds.
        if (i + extra >= s.size())
            return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += extra + 1;
    }
    return true;
}

// The file may come from the Windows program (Windows-1252) or be ours (UTF-8).
CString LineToProgramText(std::string_view line)
{
    return IsValidUtf8(line) ? CString(line) : Cp1252ToUtf8(line);
}

} // namespace

CUnitsTable::CUnitsTable()
{
    Load(SettingsFolder() + kFileName);
}

CUnitsTable::CUnitsTable(const char* path)
{
    Load(path);
}

int CUnitsTable::Load(const char* path)
{
    // Emptied before the file is opened, so a failed load leaves an empty table and not the old
    // units.
    m_Names.clear();
    m_Symbols.clear();
    m_Values.RemoveAll();

    std::string bytes;
    bool tooLarge = false;
    if (!ReadWholeFile(path, CUnitsTable::kMaxFileBytes, bytes, tooLarge)) {
        if (tooLarge)
            AfxMessageBox(CString::Formatted("The units file '%s' is too large to be a units file.", path),
                          MessageKind::Warning);
        return 0;
    }

    int skipped = 0;
    int lineNumber = 0;
    int firstSkipped = 0;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        // A last line without a line feed still counts; start then passes the end and the loop
        // stops.
        if (end == std::string::npos)
            end = bytes.size();
        std::string_view line(bytes.data() + start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        ++lineNumber;
        if (!AddLine(LineToProgramText(line))) {
            if (skipped++ == 0)
                firstSkipped = lineNumber;
        }
        start = end + 1;
    }

    if (skipped > 0)
        AfxMessageBox(CString::Formatted("%d line(s) of the units file '%s' could not be read and were "
                                         "skipped (the first is line %d).",
                                         skipped, path, firstSkipped),
                      MessageKind::Warning);
    return 1;
}

bool CUnitsTable::AddLine(const CString& line)
{
    CRecordParser parser;
    parser.SetQuiet(true);
    // Puts back the line end that Load cut off.
    CString record = line + "\n";
    CString name, symbol;
    double size = -1.0, flag = -1.0;
    const bool read = parser.ReadField(record, name) && parser.ReadField(record, symbol) &&
                      parser.ReadNumberField(record, size) && parser.ReadNumberField(record, flag);
    // Everything is checked before the first push_back, which keeps the three containers in step.
    // Sizes of zero or below are refused, so the 0 that GetUnitSize gives for a missing item
    // cannot be mistaken for a unit.
    if (!read || name.IsEmpty() || symbol.IsEmpty() || !std::isfinite(size) || size <= 0.0 ||
        !std::isfinite(flag))
        return false;
    m_Names.push_back(name);
    m_Symbols.push_back(symbol);
    m_Values.AddXY(size, flag);
    return true;
}

double CUnitsTable::GetUnitSize(int index) const
{
    const CPoint2D* value = m_Values.GetItem(index);
    return value ? value->x : 0.0;
}

double CUnitsTable::GetFlag(int index) const
{
    const CPoint2D* value = m_Values.GetItem(index);
    return value ? value->y : 0.0;
}

bool CUnitsTable::IsOffered(int index) const
{
    const double size = GetUnitSize(index);
    return GetFlag(index) > 0.5 &&
           (std::fabs(size - 1.0) < kFactorTol || std::fabs(size - 25.4) < kFactorTol);
}

// With several units of the same size the first in file order wins.
int CUnitsTable::FindByFactor(CString& name, CString& symbol, double sizeMm) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (std::fabs(GetUnitSize(i) - sizeMm) < kFactorTol) {
            name = m_Names[i];
            symbol = m_Symbols[i];
            return 1;
        }
    }
    return 0;
}
