/*
 * Pairs the lookup function with the ids meant for it. An id is only a number here; its English
 * wording sits in the table of PrintTexts.cpp, so a new constant needs a row there too. The
 * namespace keeps these names apart from equal ones elsewhere, such as the IDS_YES that
 * ResourceStrings.cpp uses without it.
 */
#pragma once

#include "platform/CString.h"

// A string-table text of the options and printing windows; their English rows join the
// table on first use.
CString PrintText(unsigned id);

namespace printtext {

constexpr unsigned IDS_LAYOUT_SHEET = 478;
constexpr unsigned IDS_OPTIONS = 488;
// Stands for four ids, 63422 to 63425, reached by adding 0 to 3. The three numbers after it have
// no constant of their own and must not be given to another text.
constexpr unsigned IDS_FONT_NORMAL = 63422;  // then bold, italic, bold italic
// Format with the paper's name and two sizes in whole millimetres; IDS_PAPER_ROTATED_INCHES is its
// twin for inches, with two decimals.
constexpr unsigned IDS_PAPER_ROTATED = 63875;
constexpr unsigned IDS_TEST_OK = 63897;
// Its text ends with a line break and lists hints that start with "- ", as the next two texts do,
// so either can be appended as a further hint.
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
constexpr unsigned IDS_POINT_TYPE = 63937;
constexpr unsigned IDS_POINT_SIZE_TYPE = 63938;
constexpr unsigned IDS_SIZE_RELATIVE = 63939;
constexpr unsigned IDS_SIZE_ABSOLUTE = 63940;
constexpr unsigned IDS_POINT_SIZE = 63941;
constexpr unsigned IDS_POINT_ROTATION = 63942;
constexpr unsigned IDS_GEOMETRY = 63943;
constexpr unsigned IDS_X_POSITION = 63944;
constexpr unsigned IDS_Y_POSITION = 63945;
constexpr unsigned IDS_TEXT_STYLE = 63960;
constexpr unsigned IDS_MODIFY_TEXT_STYLE = 63961;
constexpr unsigned IDS_REAPPLY_TEXT_STYLE = 63962;
constexpr unsigned IDS_TEXT_CONTENT = 63963;
constexpr unsigned IDS_APPLY_LOCAL_TEXT_STYLE = 63964;
constexpr unsigned IDS_HATCH_STYLE = 63965;
constexpr unsigned IDS_HATCH_SCALE = 63966;
constexpr unsigned IDS_HATCH_ANGLE = 63967;
constexpr unsigned IDS_FILL_COLOR = 63968;
constexpr unsigned IDS_FILL_TRANSPARENCY = 63969;
constexpr unsigned IDS_RADIUS = 63970;
constexpr unsigned IDS_DIAMETER = 63971;
constexpr unsigned IDS_CIRCUMFERENCE = 63972;
constexpr unsigned IDS_AREA = 63973;
constexpr unsigned IDS_X_CENTER = 63974;
constexpr unsigned IDS_Y_CENTER = 63975;
constexpr unsigned IDS_RTF_ROTATION = 63981;
constexpr unsigned IDS_RTF_MARGIN = 63982;
constexpr unsigned IDS_RTF_SCALE = 63983;
constexpr unsigned IDS_RTF_BACKGROUND = 63984;
constexpr unsigned IDS_MODIFY_TEXT = 63985;
constexpr unsigned IDS_VARIES = 63986;
constexpr unsigned IDS_MODIFY_DIM_STYLE = 63987;
constexpr unsigned IDS_DIM_STYLE = 63988;
constexpr unsigned IDS_TOLERANCE_SETTINGS = 63991;
constexpr unsigned IDS_LENGTH = 63992;
constexpr unsigned IDS_TOTAL_LENGTH = 63993;
constexpr unsigned IDS_TOTAL_AREA = 63994;
constexpr unsigned IDS_PERIMETER = 63995;
constexpr unsigned IDS_MEASUREMENT = 63996;
constexpr unsigned IDS_FORCED_TEXT = 63997;
constexpr unsigned IDS_VERTICES = 63998;
constexpr unsigned IDS_VERTEX_NUMBER = 63999;
constexpr unsigned IDS_VERTEX_X = 64000;
constexpr unsigned IDS_VERTEX_Y = 64001;
constexpr unsigned IDS_VERTEX_ANGLE = 64003;
constexpr unsigned IDS_VERTEX_LENGTH = 64004;
constexpr unsigned IDS_ISLAND = 64005;
// From here on the constants no longer follow number order, so a free number has to be looked for
// in the whole list and not just after the last line.
constexpr unsigned IDS_YES = 63189;
constexpr unsigned IDS_NO = 63190;
constexpr unsigned IDS_DEFAULT = 63266;
constexpr unsigned IDS_NO_STYLE = 63404;
constexpr unsigned IDS_SQUARE = 64007;
constexpr unsigned IDS_PRINTER_NOT_AVAILABLE = 63887;
constexpr unsigned IDS_RASTER_TOO_BIG = 63892;
// This and the next three are listed by RasterOptions.cpp in the order of its depth indexes, 0 to
// 3.
constexpr unsigned IDS_BLACK_WHITE = 63893;
constexpr unsigned IDS_GREY_SCALE = 63894;
constexpr unsigned IDS_256_COLOURS = 63895;
constexpr unsigned IDS_16M_COLOURS = 63896;
constexpr unsigned IDS_PAPER_ROTATED_INCHES = 64366;
// Covers 64898 to 64900 by adding 0 to 2, so the two numbers after it are taken as well.
constexpr unsigned IDS_SHOW_NONE = 64898;  // then only selected, all elements

}  // namespace printtext
