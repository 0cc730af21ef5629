/*
 * Caches string pairs in memory and mirrors them to a text file. Load merges the file into the
 * map, lookups read the map, and a font face seen for the first time is measured, stored and
 * written out at once. Load must come first for saving to have a path.
 */
#include "core/StringMapFile.h"

#include "core/FileUtils.h"
#include "core/IniFile.h"
#include "core/RecordParser.h"
#include "platform/FileException.h"
#include "platform/SafeFileWriter.h"

CStringMapFile g_FontSizeCorrections;

void CStringMapFile::Load(const char* path)
{
    m_path = path;
    if (m_path.IsEmpty())
        return;
    std::vector<CString> lines;
    try {
        lines = ReadTextFileLines(m_path);
    } catch (const CFileException&) {
        return;
    }
    CRecordParser parser;
    parser.SetReportOnce(true);
    for (const CString& line : lines) {
        CString record = line + "\n";
        CString key;
        CString value;
        // A line lacking either field is skipped; a repeated key takes the value of its last line.
        if (parser.ReadField(record, key) && parser.ReadField(record, value))
            m_map[key] = value;
    }
}

bool CStringMapFile::Save()
{
    if (m_path.IsEmpty())
        return true;
    const CRecordParser parser;
    CString text;
    for (const auto& [key, value] : m_map) {
        CString record;
        parser.AppendQuotedField(record, key);
        parser.AppendQuotedField(record, value);
        parser.TerminateRecord(record);
        // Swaps the record's one-character terminator for CR LF.
        text += record.Left(record.GetLength() - 1) + "\r\n";
    }
    try {
        CSafeFileWriter writer;
        CFileException error;
        // Thrown inside the try so that a failed open is reported by the same handler as a failed
        // write.
        if (!writer.Open(m_path, CFile::modeWrite, &error))
            throw error;
        if (!text.IsEmpty())
            writer.Write(text.c_str(), static_cast<unsigned>(text.GetLength()));
        // Commit comes last: an exception from the write skips it.
        writer.Commit();
    } catch (const CFileException& e) {
        ReportFileError(m_path, e);
        return false;
    }
    return true;
}

double CStringMapFile::GetFontSizeFactor(const char* faceName)
{
    const CString face(faceName);
    const auto it = m_map.find(face);
    if (it != m_map.end())
        return IniTextToDouble(it->second);
    if (!m_measurer)
        return 1.0;
    const double factor = m_measurer(face);
    // The first call returns the unrounded factor, later ones the stored text: 1.23456789 comes
    // back as 1.234568.
    m_map[face] = CString::Formatted("%.6lf", factor);
    // If saving fails, the factor still stays in the map, so the face is not measured again.
    Save();
    return factor;
}

bool CStringMapFile::Lookup(const char* key, CString& value) const
{
    const auto it = m_map.find(CString(key));
    if (it == m_map.end())
        return false;
    value = it->second;
    return true;
}
