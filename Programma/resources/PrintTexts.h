#pragma once

#include "platform/CString.h"

// A string-table text of the options and printing windows; their English rows join the
// table on first use.
CString PrintText(unsigned id);

namespace printtext {

constexpr unsigned IDS_LAYOUT_SHEET = 478;
constexpr unsigned IDS_OPTIONS = 488;
constexpr unsigned IDS_FONT_NORMAL = 63422;  // then bold, italic, bold italic
constexpr unsigned IDS_PAPER_ROTATED = 63875;
constexpr unsigned IDS_TEST_OK = 63897;
constexpr unsigned IDS_TEST_KO = 63898;
constexpr unsigned IDS_LOWER_COLOURS = 63899;
constexpr unsigned IDS_SELECT_BLACK_WHITE = 63900;
constexpr unsigned IDS_ALL_SELECTED = 63926;
constexpr unsigned IDS_GENERAL = 63927;
constexpr unsigned IDS_LAYER = 63930;
constexpr unsigned IDS_COLOR = 63931;
constexpr unsigned IDS_CANCEL_MODIFICATIONS = 63932;
constexpr unsigned IDS_APPLY_MODIFICATIONS = 63933;
constexpr unsigned IDS_LINETYPE = 63934;
constexpr unsigned IDS_LINEWEIGHT = 63935;
constexpr unsigned IDS_LINETYPE_SCALE = 63936;
constexpr unsigned IDS_GEOMETRY = 63943;
constexpr unsigned IDS_RADIUS = 63970;
constexpr unsigned IDS_DIAMETER = 63971;
constexpr unsigned IDS_CIRCUMFERENCE = 63972;
constexpr unsigned IDS_AREA = 63973;
constexpr unsigned IDS_X_CENTER = 63974;
constexpr unsigned IDS_Y_CENTER = 63975;
constexpr unsigned IDS_VARIES = 63986;
constexpr unsigned IDS_LENGTH = 63992;
constexpr unsigned IDS_TOTAL_LENGTH = 63993;
constexpr unsigned IDS_TOTAL_AREA = 63994;
constexpr unsigned IDS_PERIMETER = 63995;
constexpr unsigned IDS_SQUARE = 64007;
constexpr unsigned IDS_PRINTER_NOT_AVAILABLE = 63887;
constexpr unsigned IDS_RASTER_TOO_BIG = 63892;
constexpr unsigned IDS_BLACK_WHITE = 63893;
constexpr unsigned IDS_GREY_SCALE = 63894;
constexpr unsigned IDS_256_COLOURS = 63895;
constexpr unsigned IDS_16M_COLOURS = 63896;
constexpr unsigned IDS_PAPER_ROTATED_INCHES = 64366;
constexpr unsigned IDS_SHOW_NONE = 64898;  // then only selected, all elements

}  // namespace printtext
