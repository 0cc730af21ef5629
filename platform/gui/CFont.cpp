/*
 * Stores a font description with a bounded face name and resolves that name to an installed family
 * once, when the font is created.
 */
#include "platform/gui/CFont.h"

#include "platform/gui/FontMatch.h"

#include <cstring>

void SetFaceName(LOGFONT& font, const char* face)
{
    // Clearing the whole field first supplies the terminator for the copy below.
    std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
    if (!face)
        return;
    size_t length = std::strlen(face);
    const size_t room = sizeof font.lfFaceName - 1;
    if (length > room) {
        length = room;
        // Back up over continuation bytes so that no character is cut in two.
        while (length > 0 && (static_cast<unsigned char>(face[length]) & 0xC0) == 0x80)
            --length;
    }
    std::memcpy(font.lfFaceName, face, length);
}

bool CFont::CreateFontIndirect(const LOGFONT& description)
{
    m_description = description;
    // A caller may have filled all 32 bytes; MatchFontFace needs a terminated name.
    m_description.lfFaceName[sizeof m_description.lfFaceName - 1] = '\0';
    m_family = MatchFontFace(m_description.lfFaceName, m_description.lfWeight,
                             m_description.lfItalic != 0).family.c_str();
    return true;
}
