#pragma once

// The binary search shared by the sorted arrays. `compare(i)` answers the key
// compared with element i (negative, zero, positive). Returns the index of the
// element equal to the key (found = 1), or the index at which the key would be
// inserted (found = 0); 0 for an empty array.
template <class Compare>
int SortedSearch(int count, Compare compare, int& found)
{
    found = 0;
    int lo = 0;
    int hi = count - 1;
    int mid = hi / 2;
    int lastMid = mid;
    int c = -1;
    while (hi >= lo) {
        c = compare(mid);
        if (c == 0) {
            found = 1;
            return mid;
        }
        if (c < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
        lastMid = mid;
        mid = (lo + hi) / 2;
    }
    return c > 0 ? lastMid + 1 : lastMid;
}
