#include "ui/ProgressPercent.h"

#include <algorithm>

int ProgressPercent(long long position, long long total)
{
    if (total <= 0)
        return 0;
    return int(std::clamp(position * 100 / total, 0LL, 100LL));
}
