#pragma once

#include "app/ProgramLinks.h"
#include "platform/CString.h"

// Help texts name a help file and a topic as "<file>::/<page>" (or the file
// alone). The English help files are folders of HTML pages in the program's
// "HtmlHelp" folder, named after the help file without its extension; the
// other languages read the online manual through the translation proxy.

// The local page of a help text: <HtmlHelp folder>/<file stem>/<page>, or
// the folder's "index.htm" when there is no page.
CString LocalHelpPage(const CString& htmlHelpFolder, const CString& helpText);

// The translated online page of a help text: every "::" removed and a '/'
// put in front, on the proxy's base address, then the proxy's arguments for
// the language (the suffix without its underscores). The arguments start
// with '?' unless the plain online address already holds one.
CString TranslatedHelpAddress(const CString& helpText, const CString& languageSuffix, const CProgramLinks& links);

// Opens the help text: English as a local page (a missing page is reported
// as a missing file), other languages online.
void ShowHelpText(const CString& helpText, const CString& languageSuffix);
