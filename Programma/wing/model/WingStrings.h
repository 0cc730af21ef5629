#pragma once

#include "platform/CString.h"

// The wing model's own texts, in English until a translation replaces them.
constexpr unsigned IDS_PANEL_APPLYING_RIB_HOLES = 64461;
constexpr unsigned IDS_PANEL_COMPUTING_RIB_SHAPES = 64462;
constexpr unsigned IDS_PANEL_APPLYING_BUILDING_TABS = 64463;
constexpr unsigned IDS_ANGLED_RIB_INVALID_Y_POINTS = 64464;
constexpr unsigned IDS_ANGLED_RIB_INVALID_ANGLE = 64465;
constexpr unsigned IDS_PANEL_CREATING_ANGLED_RIBS = 64466;
constexpr unsigned IDS_PANEL_APPLYING_ANGLED_RIB_HOLES = 64467;
constexpr unsigned IDS_WINGTIP_LAST_RIB_TILTED = 64468;
constexpr unsigned IDS_SOLID_WING_THICKNESS_NEEDED = 64469;
constexpr unsigned IDS_MOVABLE_PART_CUT_FAILED = 64470;

// The text of the id, the wing model's rows registered on first use.
CString LoadWingString(unsigned id);
