#include "core/MalformedLines.h"

#include "platform/Reporter.h"

void CMalformedLines::Add(int lineNumber)
{
    ++m_count;
    if (static_cast<int>(m_first.size()) < kListed)
        m_first.push_back(lineNumber);
}

void CMalformedLines::Report(const char* path) const
{
    if (m_count == 0)
        return;
    CString numbers;
    for (const int n : m_first)
        numbers.AppendFormat(numbers.IsEmpty() ? "%i" : ", %i", n);
    if (m_count > kListed)
        numbers += ", ...";
    AfxMessageBox(CString::Formatted("'%s': %i malformed line%s passed over (line%s %s).", path, m_count,
                                     m_count == 1 ? " was" : "s were", m_count == 1 ? "" : "s", numbers.c_str()),
                  MessageKind::Warning);
}
