#pragma once

#include <string>

// Web addresses and local documents opened with the desktop's opener
// (xdg-open), given as one argument, never through a shell.

// An http or https address without blanks or control characters.
bool IsWebAddress(const std::string& address);

// Opens a web address (IsWebAddress) or an existing local file; anything else
// (another scheme, a missing file, a folder) is refused. False when refused or
// the opener could not be started.
bool OpenWithDesktop(const std::string& target);
