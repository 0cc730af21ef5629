#pragma once

#include "platform/CString.h"

#include <string>
#include <string_view>

// Windows-1252 text of stored files <-> UTF-8 text of the program.
CString Cp1252ToUtf8(std::string_view cp1252);
// Characters outside Windows-1252 (and invalid UTF-8 bytes) become '?'.
std::string Utf8ToCp1252(std::string_view utf8);
