/*
 * Gives the text keys their numbers and declares the call that registers the texts behind them.
 * RegisterResourceStrings has to run before a text is loaded: CSelectObjectDlg calls it in its
 * constructor and passes keys to LoadResString later, in OnInitDialog. The numbers are written out
 * by hand, with gaps and out of order, so a new key needs one that is not yet taken here. Two
 * names with the same number would fetch the same text.
 */
#pragma once

// The resource managers' texts, English defaults under any translation.
void RegisterResourceStrings();

constexpr unsigned IDS_LAYERS_REMOVE_CONFIRM = 63279;
constexpr unsigned IDS_LAYERS_SELECTED_SUFFIX = 63280;
constexpr unsigned IDS_LAYERS_TURN_ON = 63281;
constexpr unsigned IDS_LAYERS_FILE_FILTER = 63293;
constexpr unsigned IDS_LAYERS_NONE_REMOVED = 63295;
constexpr unsigned IDS_LAYERS_SELECTED_OF = 63298;
constexpr unsigned IDS_LAYERS_STRAYS_MOVED = 63299;

// Far below the other numbers, so the block that follows cannot be read as one run counted up from
// here.
constexpr unsigned IDS_ARE_YOU_SURE = 61449;
constexpr unsigned IDS_LINETYPE_X_COLUMN = 63178;
constexpr unsigned IDS_LINETYPE_Y_COLUMN = 63179;
constexpr unsigned IDS_LINETYPE_PEN_COLUMN = 63180;
constexpr unsigned IDS_LINETYPE_PEN_UP = 63181;
constexpr unsigned IDS_LINETYPE_PEN_DOWN = 63182;
constexpr unsigned IDS_LINETYPE_SYMBOL_COLUMN = 63183;
constexpr unsigned IDS_LINETYPE_SCALE_COLUMN = 63184;
constexpr unsigned IDS_LINETYPE_SPACING_COLUMN = 63185;
constexpr unsigned IDS_LINETYPE_OFFSET_COLUMN = 63186;
constexpr unsigned IDS_LINETYPE_ANGLE_COLUMN = 63187;
constexpr unsigned IDS_LINETYPE_ALIGN_COLUMN = 63188;
constexpr unsigned IDS_YES = 63189;
constexpr unsigned IDS_NO = 63190;
constexpr unsigned IDS_LINETYPE_PATTERN_LENGTH = 63191;
constexpr unsigned IDS_LINETYPE_SYMBOL_SCALE_ZERO = 63193;
constexpr unsigned IDS_LINETYPE_SYMBOL_SPACING_ZERO = 63194;
constexpr unsigned IDS_LINETYPE_PATTERN_NULL = 63195;
constexpr unsigned IDS_LINETYPE_NAME_MISSING = 63196;
constexpr unsigned IDS_LINETYPE_NAME_EXISTS = 63197;
constexpr unsigned IDS_LINETYPE_PREVIEW_COLUMN = 63228;
constexpr unsigned IDS_LINETYPE_EXISTS = 63229;
constexpr unsigned IDS_LINETYPE_REFERENCED = 63230;
constexpr unsigned IDS_LINETYPE_NONAME = 63654;
constexpr unsigned IDS_FONT_STYLE_NORMAL = 63422;
// The object picker uses this and the next key as its two column headings.
constexpr unsigned IDS_ELEMENT_TYPE_COLUMN = 63213;
constexpr unsigned IDS_ELEMENT_ID_COLUMN = 63214;
constexpr unsigned IDS_TEXT_STYLE_NAME_MISSING = 63426;
constexpr unsigned IDS_TEXT_STYLE_NAME_EXISTS = 63427;
constexpr unsigned IDS_DESCRIPTION_COLUMN = 63115;
constexpr unsigned IDS_SYMBOL_NAME_MISSING = 63160;
constexpr unsigned IDS_SYMBOL_OVERWRITE = 63161;
