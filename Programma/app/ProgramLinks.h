#pragma once

#include "platform/CString.h"

// The addresses the program opens or writes to, kept as settings in the
// program INI, section "Links". Each has a default; a value that is no
// http or https address (or, for the mail, no plain address list) is not
// used and the default stands.
struct CProgramLinks {
    CString siteName;
    CString siteAddress;
    CString forumAddress;
    CString supportMail;          // addresses separated by ';'
    CString manualAddress;        // the online manual; its path ends in "help_velmora"
    CString translatedManualAddress;

    static CProgramLinks Load();
};
