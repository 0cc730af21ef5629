#pragma once

// A whole rib cut or hole pass makes thousands of allocations, and each run
// is often followed by a cut to compare with: failing every one would take
// minutes. Every 16th (every 64th in the sanitizer build, some 25 times
// slower) still reaches each step of the cut.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kSweepStep = 64;
#else
constexpr long kSweepStep = 16;
#endif
