/*
 * Gives the CAD view's command code its prompts and messages: a caller passes one of the ids below
 * to CadViewText and gets the text back as a CString by value. The ids are compile-time constants
 * with internal linkage, so including the header in many source files defines no symbol twice.
 * They carry numbers only; the wording is found through the function.
 */
#pragma once

#include "platform/CString.h"

// A string-table text of the CAD view's command language; its English rows
// join the table on first use.
CString CadViewText(unsigned id);

namespace cadview {

// The constants stand in ascending order and no number is used twice. Keep both when adding one,
// since two names with one number would fetch the same text. The numbers have gaps, such as 62930
// followed by 62932, so an id can't be found by counting on from its neighbour.
constexpr unsigned IDS_WAIT_SELECTION = 62930;
constexpr unsigned IDS_ACTION_CANCELLED = 62932;
constexpr unsigned IDS_IDLE_PROMPT = 62933;
constexpr unsigned IDS_UNDONE = 62936;
constexpr unsigned IDS_SELECTED = 62937;
constexpr unsigned IDS_ID_POINT = 63029;
constexpr unsigned IDS_IMPOSSIBLE = 63055;
constexpr unsigned IDS_COPIED = 63081;
constexpr unsigned IDS_INSERTION_POINT = 63082;
constexpr unsigned IDS_REMOVE = 63085;
constexpr unsigned IDS_COPY_BASE = 63086;
constexpr unsigned IDS_COPY_BASE_MULTIPLE = 63087;
constexpr unsigned IDS_COPY_SECOND = 63088;
constexpr unsigned IDS_COPY_WORD = 63090;
constexpr unsigned IDS_MIRROR_WORD = 63091;
constexpr unsigned IDS_MIRROR_FIRST = 63092;
constexpr unsigned IDS_MIRROR_SECOND = 63093;
constexpr unsigned IDS_MIRROR_KEEP = 63094;
constexpr unsigned IDS_POLYGON_VERTEX = 63218;
constexpr unsigned IDS_LOCKED = 63302;
constexpr unsigned IDS_SNAP_MAIN = 63306;
constexpr unsigned IDS_SNAP_ORIGIN = 63307;
constexpr unsigned IDS_SNAP_X = 63308;
constexpr unsigned IDS_SNAP_Y = 63309;
constexpr unsigned IDS_SNAP_ROTATION = 63310;
constexpr unsigned IDS_ON_OFF = 63311;
constexpr unsigned IDS_UNSELECTED = 63316;
constexpr unsigned IDS_ZOOM_MAIN = 63326;
constexpr unsigned IDS_ZOOM_CENTER = 63327;
constexpr unsigned IDS_ZOOM_HEIGHT = 63328;
constexpr unsigned IDS_ZOOM_DYNAMIC = 63329;
constexpr unsigned IDS_FIRST_POINT = 63354;
constexpr unsigned IDS_SECOND_POINT = 63355;
constexpr unsigned IDS_CANCELLED_UNDO = 63376;
constexpr unsigned IDS_REDO_OF = 63377;
constexpr unsigned IDS_REDONE = 63378;
constexpr unsigned IDS_MOVING_WORD = 63465;
constexpr unsigned IDS_MOVE_BASE = 63466;
constexpr unsigned IDS_MOVE_DISPLACEMENT = 63467;
constexpr unsigned IDS_MOVE_SECOND = 63468;
constexpr unsigned IDS_ROTATE_CENTER = 63469;
constexpr unsigned IDS_ROTATE_ANGLE = 63470;
constexpr unsigned IDS_ROTATE_COPY = 63473;
constexpr unsigned IDS_ROTATE_ANGLE_AFTER_COPY = 63474;
constexpr unsigned IDS_ROTATE_REFERENCE = 63477;
constexpr unsigned IDS_ROTATE_NEW_ANGLE = 63478;
constexpr unsigned IDS_SCALE_BASE = 63479;
// The order is by number and not by command, which is why this id stands between two SCALE ids:
// 63479, 63480, 63481.
constexpr unsigned IDS_ROTATING_WORD = 63480;
constexpr unsigned IDS_SCALING_WORD = 63481;
constexpr unsigned IDS_SCALE_FACTOR = 63482;
constexpr unsigned IDS_SCALE_FACTOR_AFTER_COPY = 63487;
constexpr unsigned IDS_SCALE_REFERENCE = 63488;
constexpr unsigned IDS_SCALE_NEW_LENGTH = 63489;
constexpr unsigned IDS_SCALE_COPY = 63490;
constexpr unsigned IDS_PASTE_LOCKED = 63599;
constexpr unsigned IDS_AREA_FIRST = 63607;
constexpr unsigned IDS_AREA_FIRST_ADD = 63608;
constexpr unsigned IDS_AREA_FIRST_SUBTRACT = 63609;
constexpr unsigned IDS_MODE_ADD = 63610;
constexpr unsigned IDS_MODE_SUBTRACT = 63611;
constexpr unsigned IDS_SELECT_OBJECTS = 63612;
constexpr unsigned IDS_AREA_RESULT = 63613;
constexpr unsigned IDS_TOTAL_AREA = 63615;
constexpr unsigned IDS_AREA_NEXT = 63616;
constexpr unsigned IDS_INVALID_AREA = 63617;
// Every id up to this highest one fits in 16 bits, 64612 being below 65536.
constexpr unsigned IDS_STRETCH_FINAL = 64612;

} // namespace cadview
