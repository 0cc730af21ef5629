#pragma once
// Real roots of polynomials: closed forms for degree 1 and 2 (power form and
// a quadratic in Bernstein form), and a root isolator for a polynomial of any
// degree given by its Bernstein coefficients on [0, 1].
//
// The closed forms write at most two roots in ascending order with their
// multiplicities (mults may be null). Their result: the number of distinct
// roots, or -1 when the polynomial vanishes identically.

#include <cstdint>

#include "geomlib/gk_types.h"

// A root found by the isolator. kind >= 1: a root at t0 of that multiplicity
// (t1 unused). kind -1: the polynomial vanishes on [t0, t1]. kind -2: such an
// interval with the same sign on both sides (a touch without crossing).
struct GK_ROOT {
    double t0;
    double t1;
    int32_t kind;
};

constexpr int32_t GK_ROOT_VANISHES = -1;
constexpr int32_t GK_ROOT_TOUCHES = -2;

int gk_solve_linear(double a, double b, double* roots, int32_t* mults);
int gk_solve_quadratic(double a, double b, double c, double* roots, int32_t* mults);
// Roots over all reals of c0 (1 - t)^2 + 2 c1 t (1 - t) + c2 t^2.
int gk_bernstein_quadratic_roots(double c0, double c1, double c2, double* roots, int32_t* mults);

// Appends GK_ROOT records (gk_mem_alloc; the caller frees them) for the roots
// in [0, 1] of the polynomial with n Bernstein coefficients, in ascending
// order. Returns the number appended; for n <= 3 the closed form's result.
// A work area that cannot be had, or a subdivision deeper than
// GK_ROOT_MAX_DEPTH, contributes -1 to the count.
int gk_bernstein_roots(const double* c, int n, GK_LIST* list);

constexpr int GK_ROOT_MAX_DEPTH = 64;

// Isolation on [a, b] (q: coefficients of p restricted to [a, b]; ma, mb: the
// multiplicities known at a and b). `depth` counts subdivisions so far.
int gk_bernstein_isolate(const double* p, const double* q, int n, double a, int ma, double b,
                         int mb, GK_LIST* list, int depth);
// Newton search for a root of p from *t inside [lo, hi]: the multiplicity
// (0 when none was found); *t holds the root.
int gk_bernstein_newton(const double* p, int n, double* t, double lo, double hi);
// The same corrected by an estimate of the multiplicity; -1 when none.
int gk_bernstein_newton_multiple(const double* p, int n, double* t, double lo, double hi);
// Appends a root unless it repeats the last record; true when appended.
bool gk_root_list_add(GK_LIST* list, double t, int multiplicity);
// Appends [a, b] or extends the last record to b; true when appended.
bool gk_root_list_add_interval(GK_LIST* list, double a, double b);
// Marks a vanishing interval as touching when p has the same sign on both sides.
void gk_root_interval_classify(const double* c, int n, GK_NODE* node);
