#pragma once

#include "platform/CString.h"

#include <vector>

// Folder helpers of the resource libraries (one file per record, named after it).

// The file name without folder and extension.
CString ResourceBaseName(const char* path);

// Names of the plain files (not folders) of the folder matching the pattern
// ("*.lnp"; letter case ignored), sorted by name. Empty for a missing folder.
std::vector<CString> ListResourceFiles(const char* folder, const char* pattern);

bool ResourceFolderExists(const char* folder);

// A record name that can become a file of its own folder: not empty, not "."
// or "..", and without '/', '\' or control characters.
bool IsPlainResourceName(const CString& name);
