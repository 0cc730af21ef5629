/*
 * Holds the compiled-in English texts as one constant array and hands it out as a pointer and a
 * row count. The table in StringTable.cpp copies the ids and the text pointers, not the
 * characters, when it is first used, so the array and its literals need static lifetime. Several
 * texts are printf formats, such as "Color index: %i" with one integer or the "Red, Green, Blue:"
 * row with three; a changed text must keep the number, kind and order of its placeholders. The
 * file filter rows separate description and pattern with '|' and end in "||".
 */
#include "platform/StringTable.h"

#include <iterator>

namespace {

// Sorted by id.
const StringRow kEnglish[] = {
    {61450, "The file '%s' has an invalid format version, you need to get a newer version of Spectrel to open it."},
    {61456, "Failure on %s\n"},
    {61458, "File not found"},
    {61459, "Invalid path"},
    {61461, "Access denied"},
    {61462, "Invalid file handle "},
    {61463, "Impossible to delete working directory"},
    {61464, "Directory full"},
    {61465, "Seek error"},
    {61466, "Hardware error"},
    {61467, "This file is probably locked by another application, I cannot write it"},
    {61468, "Blocked"},
    {61469, "Disk full"},
    {61470, "End of file reached"},
    {62457, "Unhandled error"},
    {62458, "Unhandled error"},
    {63243, "Color index: %i"},
    {63244, "Red, Green, Blue:    %i, %i, %i"},
    {63245, "Cad Colors file (*.cco)|*.cco||"},
    {63246, "Black"},
    {63247, "Red"},
    {63248, "Yellow"},
    {63249, "Green"},
    {63250, "Cyan"},
    {63251, "Blue"},
    {63252, "Purple"},
    {63253, "White/Black"},
    {63254, "Grey"},
    {63255, "Light Grey"},
    {63256, "Color %i"},
    {63257, "more Colors...."},
    {63266, "Default"},
    {63267, "ByLinetype"},
    {63268, "ByColor"},
    {63269, "Specify Lineweight..."},
    {63270, "Color"},
    {63271, "Lineweight"},
    {63272, "Lineweight manager....."},
    {63273, "Lineweights file (*.lwe)|*.lwe||"},
    {63385, "ByLayer"},
    {63386, "ByBlock"},
    {63387, "ByBoundary"},
    {63404, "No Style"},
    {63422, "Normal"},
    {63423, "Bold"},
    {63424, "Italic"},
    {63425, "Bold Italic"},
    {63634, "Closed filled"},
    {63635, "Closed blank"},
    {63636, "Closed"},
    {63637, "Dot"},
    {63638, "Architectural tick"},
    {63639, "Oblique"},
    {63640, "Open"},
    {63641, "Origin indicator"},
    {63642, "Origin indicator 2"},
    {63643, "Right angle"},
    {63644, "Open 30"},
    {63645, "Dot small"},
    {63646, "Dot blank"},
    {63647, "Dot small blank"},
    {63648, "Box"},
    {63649, "Box filled"},
    {63650, "Datum triangle"},
    {63651, "Datum triangle filled"},
    {63652, "Integral"},
    {63653, "None"},
    {63657, "None"},
    {63658, "Background color"},
    {63841, "Current drawing"},
    {63853, "Category %i"},
    {64033, "The file '%s' has an invalid format version, you need to get a newer version of graviel to open it."},
};

}  // namespace

const StringRow* EnglishStringRows(size_t& count)
{
    // Counted at compile time, so a new row needs no other change. Ids must stay unique, since the
    // map holds one text per id.
    count = std::size(kEnglish);
    return kEnglish;
}
