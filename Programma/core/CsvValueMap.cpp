#include "core/CsvValueMap.h"

#include "core/FileUtils.h"
#include "core/RecordParser.h"
#include "platform/File.h"
#include "platform/FileException.h"

CCsvValueMap g_ShortcutKeys;

namespace {

bool NamesUserCommand(const CString& value)
{
    return value.GetLength() > 1 && value.Left(2).CompareNoCase("M_") == 0;
}

} // namespace

int CCsvValueMap::Load(const CommandLookup& commandExists)
{
    m_map.clear();
    CFileStatus st;
    if (!CFile::GetStatus(m_path, st))
        return 0;
    std::vector<CString> lines;
    try {
        lines = ReadTextFileLines(m_path);
    } catch (const CFileException& e) {
        ReportFileError(m_path, e);
        return 0;
    }
    CRecordParser parser;
    parser.SetReportOnce(true);
    for (const CString& line : lines) {
        CString record = line + "\n";
        CString key;
        CString value;
        if (!parser.ReadField(record, key) || !parser.ReadField(record, value))
            continue;
        if (NamesUserCommand(value) && !(commandExists && commandExists(value)))
            continue;
        m_map[key] = value;
    }
    return 1;
}

bool CCsvValueMap::Lookup(const char* key, CString& value) const
{
    const auto it = m_map.find(CString(key));
    if (it == m_map.end())
        return false;
    value = it->second;
    return true;
}
