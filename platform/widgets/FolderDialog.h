#pragma once

#include "platform/CString.h"

class CWnd;

// Lets the user pick a folder, starting in the given one; false when
// cancelled. The folder comes back with a trailing '/'.
bool BrowseForFolder(CWnd* parent, const char* title, CString& folder);
