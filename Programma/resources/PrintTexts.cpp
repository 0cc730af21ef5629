/*
 * Supplies the English wording behind PrintText, which RasterOptions.cpp calls for the colour
 * depths and RasterPrint.cpp for its error text. The first call hands the whole table to the
 * string table, and each call then looks its id up there. The rows are visible only inside this
 * file, so code that gives one of these ids straight to LoadResString can't count on them before
 * PrintText has run once.
 */
#include "resources/PrintTexts.h"

#include "platform/StringTable.h"

#include <iterator>
#include <mutex>

namespace {

using namespace printtext;

// Some rows are format strings, and a changed wording must keep their placeholders in order and
// type: the rotated paper rows take a string and two doubles, so 215.9 prints as 216 in the mm row
// and 8.5 as 8.50 in the inch row. Rows with '%1' use numbered placeholders instead of printf
// ones. "Relative to screen (%)" and "Margin thickness (%)" hold a bare percent sign and must not
// be passed as a printf format.
constexpr StringRow kRows[] = {
    {IDS_LAYOUT_SHEET, "Printing layout setting"},
    {IDS_OPTIONS, "Options"},
    {IDS_FONT_NORMAL, "Normal"},
    {IDS_FONT_NORMAL + 1, "Bold"},
    {IDS_FONT_NORMAL + 2, "Italic"},
    {IDS_FONT_NORMAL + 3, "Bold Italic"},
    {IDS_PAPER_ROTATED, "%s Rotated: %.0f x %.0f mm"},
    {IDS_PRINTER_NOT_AVAILABLE, "Impossible to activate the printer\n'%s'\n\nSelect a valid printer then retry."},
    {IDS_RASTER_TOO_BIG, "Impossible to create such a big raster file, retry with a lower DPI...."},
    {IDS_BLACK_WHITE, "Black/White"},
    {IDS_GREY_SCALE, "Grey scale"},
    {IDS_256_COLOURS, "256 colors"},
    {IDS_16M_COLOURS, "16M colors"},
    {IDS_TEST_OK, "Test OK!"},
    {IDS_TEST_KO, "Test KO!\n\nTry to :\n- Decrease the scale\n- Lower DPI\n"},
    {IDS_LOWER_COLOURS, "- Lower colors number"},
    {IDS_SELECT_BLACK_WHITE, "- Select Black/White"},
    {IDS_ALL_SELECTED, "All selected objects"},
    {IDS_GENERAL, "General"},
    {IDS_LAYER, "Layer"},
    {IDS_COLOR, "Color"},
    {IDS_CANCEL_MODIFICATIONS, "Cancel modifications for type '%1'"},
    {IDS_APPLY_MODIFICATIONS, "Apply modifications to objects type '%1'"},
    {IDS_LINETYPE, "Linetype"},
    {IDS_LINEWEIGHT, "Lineweight"},
    {IDS_LINETYPE_SCALE, "Linetype scale factor"},
    {IDS_POINT_TYPE, "Point type"},
    {IDS_POINT_SIZE_TYPE, "Point size type "},
    {IDS_SIZE_RELATIVE, "Relative to screen (%)"},
    {IDS_SIZE_ABSOLUTE, "Absolute unit"},
    {IDS_POINT_SIZE, "Point size "},
    {IDS_POINT_ROTATION, "Rotation angle"},
    {IDS_GEOMETRY, "Geometry"},
    {IDS_X_POSITION, "X Position"},
    {IDS_Y_POSITION, "Y Position"},
    {IDS_TEXT_STYLE, "Text style"},
    {IDS_MODIFY_TEXT_STYLE, "Modify object(s) style...."},
    {IDS_REAPPLY_TEXT_STYLE, "Reapply text style '%1' to all selected objects ? "},
    {IDS_TEXT_CONTENT, "Testo"},
    {IDS_APPLY_LOCAL_TEXT_STYLE, "Apply local modification to text style to all selected objects ? "},
    {IDS_HATCH_STYLE, "Hatch style"},
    {IDS_HATCH_SCALE, "Scale "},
    {IDS_HATCH_ANGLE, "Angle"},
    {IDS_FILL_COLOR, "Flood fill color"},
    {IDS_FILL_TRANSPARENCY, "Flood fill transparency"},
    {IDS_RADIUS, "Radius"},
    {IDS_DIAMETER, "Diameter"},
    {IDS_CIRCUMFERENCE, "Circumference"},
    {IDS_AREA, "Area"},
    {IDS_X_CENTER, "X center"},
    {IDS_Y_CENTER, "Y center"},
    {IDS_RTF_ROTATION, "Rotation angle"},
    {IDS_RTF_MARGIN, "Margin thickness (%)"},
    {IDS_RTF_SCALE, "Scale factor"},
    {IDS_RTF_BACKGROUND, "Draw white background"},
    {IDS_MODIFY_TEXT, "Modify text..."},
    {IDS_VARIES, "** VARIES **"},
    {IDS_MODIFY_DIM_STYLE, "Modify dimension style...."},
    {IDS_DIM_STYLE, "Dimension style"},
    {IDS_TOLERANCE_SETTINGS, "Tolerance settings"},
    {IDS_LENGTH, "Length"},
    {IDS_TOTAL_LENGTH, "Total Length"},
    {IDS_TOTAL_AREA, "Total Area"},
    {IDS_PERIMETER, "Perimeter"},
    {IDS_MEASUREMENT, "Measurement"},
    {IDS_FORCED_TEXT, "Forced text"},
    {IDS_VERTICES, "Vertices coordinates"},
    {IDS_VERTEX_NUMBER, "N."},
    {IDS_VERTEX_X, "X"},
    {IDS_VERTEX_Y, "Y"},
    {IDS_VERTEX_ANGLE, "Angle"},
    {IDS_VERTEX_LENGTH, "Length"},
    {IDS_ISLAND, "Island n. %i"},
    {IDS_YES, "Yes"},
    {IDS_NO, "No"},
    {IDS_DEFAULT, "Default"},
    {IDS_NO_STYLE, "No Style"},
    {IDS_SQUARE, "sq."},
    {IDS_PAPER_ROTATED_INCHES, "%s Rotated: %.2f x %.2f in"},
    {IDS_SHOW_NONE, "none"},
    {IDS_SHOW_NONE + 1, "only selected elements"},
    {IDS_SHOW_NONE + 2, "all elements"},
};

}  // namespace

CString PrintText(unsigned id)
{
    // One flag serves all callers. Threads that arrive together wait until the registration has
    // finished, and if it throws, the flag stays unset and the next call tries again.
    static std::once_flag registered;
    // Has to come before the lookup, or the very first text asked for would be missing its row.
    // The array has static storage, so its address stays valid for the whole run.
    std::call_once(registered, [] { RegisterDefaultStrings(kRows, std::size(kRows)); });
    return LoadResString(id);
}
