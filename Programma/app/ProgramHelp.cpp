/*
 * Turns a help text into a page and has the desktop open it: a local file when the language suffix
 * is empty, otherwise a web address built from the program's links.
 */
#include "app/ProgramHelp.h"

#include "core/FileUtils.h"
#include "core/Globals.h"
#include "platform/DesktopOpener.h"
#include "platform/FileException.h"

#include <filesystem>

CString LocalHelpPage(const CString& htmlHelpFolder, const CString& helpText)
{
    const int separator = helpText.Find("::");
    const CString file = separator < 0 ? helpText : helpText.Left(separator);
    CString page = separator < 0 ? CString() : helpText.Mid(separator + 2);
    // Leading slashes go because one is added when the path is joined: "guide.chm::/units.htm"
    // becomes "guide/units.htm" under the help folder.
    page.TrimLeft("/");
    const std::string stem = std::filesystem::path(file.str()).stem().string();
    return htmlHelpFolder + stem.c_str() + "/" + (page.IsEmpty() ? CString("index.htm") : page);
}

CString TranslatedHelpAddress(const CString& helpText, const CString& languageSuffix, const CProgramLinks& links)
{
    CString topic = helpText;
    topic.Replace("::", "");
    if (!topic.IsEmpty() && topic[0] != '/')
        topic = "/" + topic;
    // Built only to see whether the address already has a '?', in which case the arguments below
    // are joined on with '&'.
    const CString plain = links.manualAddress + topic;
    CString language = languageSuffix;
    language.TrimLeft("_");
    return links.translatedManualAddress + topic + (plain.Find('?') < 0 ? "?" : "&") + "_x_tr_sl=en&_x_tr_tl=" +
           language + "&_x_tr_hl=en&_x_tr_pto=wapp";
}

void ShowHelpText(const CString& helpText, const CString& languageSuffix)
{
    if (!languageSuffix.IsEmpty()) {
        OpenWithDesktop(TranslatedHelpAddress(helpText, languageSuffix, CProgramLinks::Load()).str());
        return;
    }
    const CString page = LocalHelpPage(g_HtmlHelpFolder, helpText);
    // With an error code the check does not throw; a path that cannot be examined counts as
    // missing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(page.str(), error))
        ReportFileError(page, CFileException(CFileException::fileNotFound, 0, page));
    else
        OpenWithDesktop(page.str());
}
