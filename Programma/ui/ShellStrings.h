#pragma once

#include "platform/StringTable.h"

// The English texts of the application shell, by id.
const StringRow* ShellStringRows(size_t& count);
