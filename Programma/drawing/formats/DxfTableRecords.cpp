/*
 * Finds where a group code stands in the dimension variable lists by linear search; that position
 * also indexes the matching array of DxfDimVariables.
 */
#include "drawing/formats/DxfTableRecords.h"

namespace {

template <size_t N>
int IndexOf(const int (&codes)[N], int code)
{
    for (size_t i = 0; i < N; ++i)
        if (codes[i] == code)
            return static_cast<int>(i);
    return -1;
}

}  // namespace

int DxfDimStringIndex(int code) { return IndexOf(kDxfDimStringCodes, code); }
int DxfDimRealIndex(int code) { return IndexOf(kDxfDimRealCodes, code); }
int DxfDimIntIndex(int code) { return IndexOf(kDxfDimIntCodes, code); }
