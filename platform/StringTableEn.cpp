#include "platform/StringTable.h"

#include <iterator>

namespace {

// Sorted by id.
const StringRow kEnglish[] = {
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
    {63385, "ByLayer"},
    {63386, "ByBlock"},
    {63387, "ByBoundary"},
    {63404, "No Style"},
    {63657, "None"},
    {63658, "Background color"},
    {64033, "The file '%s' has an invalid format version, you need to get a newer version of graviel to open it."},
};

}  // namespace

const StringRow* EnglishStringRows(size_t& count)
{
    count = std::size(kEnglish);
    return kEnglish;
}
