#pragma once

// position × 100 / total as a whole percentage within 0..100; 0 for a total
// of 0 (or below).
int ProgressPercent(long long position, long long total);
