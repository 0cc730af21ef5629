#include "cad/CommandTranscript.h"

#include <string>

namespace {

constexpr std::size_t kKeepFrom = 50;

bool EndsWith(const std::string& text, char c) { return !text.empty() && text.back() == c; }

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

CCommandTranscript::CCommandTranscript(CString idlePrompt) : m_idlePrompt(std::move(idlePrompt)), m_text(m_idlePrompt) {}

CString CCommandTranscript::GetCurrentLine() const
{
    std::string line = m_text.str();
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    const std::size_t lastBreak = line.rfind('\n');
    if (lastBreak != std::string::npos && lastBreak > 0)
        line.erase(0, lastBreak + 1);
    return CString(line);
}

CString CCommandTranscript::GetTypedText() const
{
    const CString line = GetCurrentLine();
    if (line.Find('\r') >= 0)
        return "";
    const int colon = line.ReverseFind(':');
    if (colon <= 0)
        return "";
    CString typed = line.Mid(colon + 1);
    typed.Trim();
    if (m_upperCase)
        typed.MakeUpper();
    return typed;
}

void CCommandTranscript::NewLine() { SetText(m_text.str() + "\r\n"); }

void CCommandTranscript::ShowPrompt(const CString& text, bool isPrompt, int maxLength)
{
    if (text.IsEmpty()) {
        if (GetCurrentLine().GetLength() == m_idlePrompt.GetLength())
            return;
        m_stepPrompt.Empty();
    } else {
        m_stepPrompt = text;
    }
    std::string transcript = m_text.str();
    if (!EndsWith(transcript, '\n'))
        transcript += "\r\n";
    transcript += text.IsEmpty() ? m_idlePrompt.str() : text.str();
    const std::size_t colon = transcript.rfind(':');
    if (isPrompt && (colon == std::string::npos || colon + 2 < transcript.size())) {
        transcript += ": ";
        if (!m_stepPrompt.IsEmpty())
            m_stepPrompt = CString(m_stepPrompt.str() + ": ");
    }
    SetText(std::move(transcript));
    Trim(maxLength);
}

void CCommandTranscript::Echo(const CString& text, int maxLength)
{
    if (!text.IsEmpty())
        m_stepPrompt = text;
    std::string transcript = m_text.str();
    if (EndsWith(transcript, '\n'))
        transcript += m_idlePrompt.str();
    transcript += text.str();
    SetText(std::move(transcript));
    Trim(maxLength);
}

void CCommandTranscript::EnsurePromptLine()
{
    if (EndsWith(m_text.str(), '\n'))
        Echo("", 1000);
}

void CCommandTranscript::ReprintPrompt() { ShowPrompt(m_stepPrompt, false, 1000); }

void CCommandTranscript::Type(const CString& typed)
{
    CString added = typed;
    if (m_upperCase)
        added.MakeUpper();
    SetText(m_text.str() + added.str());
}

bool CCommandTranscript::Backspace()
{
    if (EndsWith(m_text.str(), '\n'))
        return false;
    const int line = GetCurrentLine().GetLength();
    if (line <= m_stepPrompt.GetLength() || line <= m_idlePrompt.GetLength())
        return false;
    std::string transcript = m_text.str();
    // A whole character, never half of one in UTF-8.
    while (!transcript.empty() && IsContinuationByte(transcript.back()))
        transcript.pop_back();
    if (!transcript.empty())
        transcript.pop_back();
    SetText(std::move(transcript));
    return true;
}

void CCommandTranscript::SetText(std::string text)
{
    m_text = CString(std::move(text));
    if (m_changed)
        m_changed();
}

// Whole lines go first; with no line break past the first characters, the
// oldest characters go, on a character boundary.
void CCommandTranscript::Trim(int maxLength)
{
    const auto limit = static_cast<std::size_t>(maxLength < 0 ? 0 : maxLength);
    std::string transcript = m_text.str();
    while (transcript.size() > limit) {
        const std::size_t lineBreak = transcript.find("\r\n", kKeepFrom);
        std::size_t cut = lineBreak == std::string::npos ? transcript.size() - limit : lineBreak + 2;
        while (cut < transcript.size() && IsContinuationByte(transcript[cut]))
            ++cut;
        transcript.erase(0, cut);
    }
    SetText(std::move(transcript));
}
