#pragma once

#include "platform/CString.h"

// The wing model's own texts, in English until a translation replaces them.
constexpr unsigned IDS_PANEL_APPLYING_RIB_HOLES = 64461;
constexpr unsigned IDS_PANEL_COMPUTING_RIB_SHAPES = 64462;
constexpr unsigned IDS_PANEL_APPLYING_BUILDING_TABS = 64463;

// The text of the id, the wing model's rows registered on first use.
CString LoadWingString(unsigned id);
