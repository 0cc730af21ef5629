#pragma once

#include "platform/CString.h"

// A string-table text this library shows; its rows are added to the table
// on first use, so that a program that never loaded a drawing still has them.
CString FileText(unsigned id);

constexpr unsigned IDS_SYMBOL_NAME_INVALID = 63160;
