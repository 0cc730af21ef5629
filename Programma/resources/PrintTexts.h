#pragma once

#include "platform/CString.h"

// A string-table text of the options and printing windows; their English rows join the
// table on first use.
CString PrintText(unsigned id);

namespace printtext {

constexpr unsigned IDS_OPTIONS = 488;
constexpr unsigned IDS_FONT_NORMAL = 63422;  // then bold, italic, bold italic
constexpr unsigned IDS_PAPER_ROTATED = 63875;
constexpr unsigned IDS_PRINTER_NOT_AVAILABLE = 63887;
constexpr unsigned IDS_RASTER_TOO_BIG = 63892;
constexpr unsigned IDS_BLACK_WHITE = 63893;
constexpr unsigned IDS_GREY_SCALE = 63894;
constexpr unsigned IDS_256_COLOURS = 63895;
constexpr unsigned IDS_16M_COLOURS = 63896;
constexpr unsigned IDS_PAPER_ROTATED_INCHES = 64366;
constexpr unsigned IDS_SHOW_NONE = 64898;  // then only selected, all elements

}  // namespace printtext
