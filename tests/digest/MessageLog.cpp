/*
 * Gathers the program's messages in one string, one record per message, until Take hands them over
 * and starts afresh.
 */
#include "MessageLog.h"

#include <utility>

namespace {

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    // An empty search text matches at every position, so the loop below would never end.
    if (from.empty())
        return text;
    // The search resumes behind the inserted text, so a replacement is not itself searched.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

CMessageLog::CMessageLog(std::string workFolder) : m_workFolder(std::move(workFolder)) {}

Answer CMessageLog::ShowMessage(const CString& text, MessageKind kind, const CString& caption)
{
    m_text += std::to_string(static_cast<int>(kind)) + " [" + Replaced(caption.str(), m_workFolder, "<work>") +
              "] " + Replaced(text.str(), m_workFolder, "<work>") + '\n';
    return kind == MessageKind::Question || kind == MessageKind::QuestionOrCancel ? Answer::Yes : Answer::Ok;
}

bool CMessageLog::Progress(int, const CString&)
{
    return true;
}

std::string CMessageLog::Take()
{
    return std::exchange(m_text, std::string());
}
