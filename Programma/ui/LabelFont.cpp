/*
 * Creates the font, then compares the family really found with the face asked for, and logs a
 * difference or a total lack of fonts.
 */
#include "ui/LabelFont.h"

#include "core/ActionLog.h"

#include <set>
#include <string>

namespace {

// Once per face and run.
void LogOnce(const std::string& face, const CString& line)
{
    // Keyed by the exact spelling, so "Arial" and "ARIAL" count as two faces.
    static std::set<std::string> told;
    if (told.insert(face).second)
        LogAction(line);
}

}  // namespace

bool MakeLabelFont(const LOGFONT& description, CFont& font)
{
    font.CreateFontIndirect(description);
    const CString face = description.lfFaceName;
    const CString& drawnWith = font.GetResolvedFamily();
    if (drawnWith.IsEmpty()) {
        LogOnce(face.str(), CString::Formatted("Font '%s': no font is installed", face.c_str()));
        return false;
    }
    // An empty face names no preference, so no substitute is reported for it.
    if (!face.IsEmpty() && drawnWith.CompareNoCase(face) != 0)
        LogOnce(face.str(), CString::Formatted("Font '%s' is not installed, drawn with '%s'", face.c_str(),
                                               drawnWith.c_str()));
    return true;
}
