#pragma once

#include "platform/CString.h"

// Display name of an entity kind from the string table; empty for kind 24
// and any kind outside 1..28.
CString GetCurveKindName(int kind);
