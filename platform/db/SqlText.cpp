/*
 * Joins the literal pieces of a statement and counts its parameter markers.
 */
#include "platform/db/SqlText.h"

CSqlText& CSqlText::operator+=(const CSqlText& more)
{
    m_more.push_back(more.m_first);
    m_more.insert(m_more.end(), more.m_more.begin(), more.m_more.end());
    return *this;
}

std::string CSqlText::Text() const
{
    std::string text(m_first);
    for (const std::string_view piece : m_more)
        text += piece;
    return text;
}

int CSqlText::MarkerCount() const
{
    int markers = 0;
    char closing = 0;   // the end of the quoted text or name we are in
    for (const char c : Text()) {
        if (closing) {
            // A doubled quote closes the text and reopens it at once, so 'it''s ?' stays quoted
            // throughout. In a = '?' AND [b?] = ? only the last marker counts.
            if (c == closing)
                closing = 0;
        } else if (c == '\'' || c == '"') {
            closing = c;
        } else if (c == '[') {
            closing = ']';
        } else if (c == '?') {
            ++markers;
        }
    }
    return markers;
}
