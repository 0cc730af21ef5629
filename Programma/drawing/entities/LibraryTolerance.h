#pragma once

// 1 when |x| is below the curve library's unit scale times its tolerance,
// or not above 1e-11 (the library's starting tolerance); else 0.
int IsBelowTolerance(double x);
