/*
 * Runs one offset again and again at different unit scales until an attempt is accepted, for
 * single contours and for contour sets alike. Each entry point hands the shared loop two
 * functions, one that makes an attempt and one that frees its result list. The input travels as an
 * untyped pointer, so the pointer, the attempt and the release passed together must be of the same
 * kind. The unit scale is library-wide state, set before an attempt and read by the offset inside
 * it.
 */
#include "geomlib/gk_offset_robust.h"

#include "geomlib/gk_contour.h"
#include "geomlib/gk_contour_offset.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_tolerance.h"

#include <memory>
#include <new>

namespace {

constexpr double kLadderFactor = 10.0;

using Attempt = GK_LIST* (*)(void* input, double x, const GK_OFFSET_OPTIONS* options,
                             GK_STATUS* status);
using Release = void (*)(GK_LIST* results);

// Each attempt works on a fresh copy: the offset cleans its input at the
// attempt's tolerance, which must not carry over to the next attempt.
GK_LIST* contour_attempt(void* input, double x, const GK_OFFSET_OPTIONS* options,
                         GK_STATUS* status)
{
    // A failed copy gives null results and the no-memory status; the ladder counts that as a
    // failed attempt and goes on to the next scale.
    GK_CONTOUR* work = gk_contour_copy_range(static_cast<GK_CONTOUR*>(input), nullptr, nullptr);
    GK_LIST* results = work ? gk_contour_offset(work, x, options, nullptr, status) : nullptr;
    if (!work)
        gk_status_set(status, GK_STATUS_NO_MEMORY);
    gk_contour_free(work);
    return results;
}

GK_LIST* set_attempt(void* input, double x, const GK_OFFSET_OPTIONS* options, GK_STATUS* status)
{
    GK_CONTOUR_SET* work = gk_contour_set_copy(static_cast<GK_CONTOUR_SET*>(input));
    GK_LIST* results = work ? gk_contour_set_offset(work, x, options, nullptr, status) : nullptr;
    if (!work)
        gk_status_set(status, GK_STATUS_NO_MEMORY);
    gk_contour_set_free(work);
    return results;
}

void release_contours(GK_LIST* results)
{
    gk_list_free(results, gk_contour_free);
}

void release_sets(GK_LIST* results)
{
    gk_list_free(results, gk_contour_set_free);
}

GK_LIST* ladder(void* input, double x, const GK_OFFSET_OPTIONS* options,
                const GK_OFFSET_RETRY* retry, GK_OFFSET_REPORT* report, Attempt attempt,
                Release release)
{
    // Scales and step count are chosen together: when the caller gives no scales, its step count
    // is ignored too, since it would not describe the built-in table.
    const double* scales = retry && retry->scales ? retry->scales : GK_OFFSET_LADDER;
    const int32_t steps = retry && retry->scales ? retry->steps : GK_OFFSET_LADDER_STEPS;
    GK_OFFSET_REPORT r{GK_STATUS_FAILED, GK_STATUS_DONE, 0.0, 0};
    GK_LIST* kept = nullptr;
    {
        GkToleranceScope scope(kLadderFactor, gk_get_unit_scale());
        for (int32_t i = 0; i < steps && !kept; ++i) {
            scope.set_unit_scale(scales[i]);
            GK_STATUS status = GK_STATUS_FAILED;
            // Held while the caller's check looks at it, which may throw.
            std::unique_ptr<GK_LIST, Release> results(attempt(input, x, options, &status),
                                                      release);
            ++r.attempts;
            r.status = status;
            // A finished status is not enough: the attempt must also hand back a list. An empty
            // list passes, as for an offset that vanished, but null does not.
            const bool accepted =
                results && gk_status_succeeded(status) &&
                (!retry || !retry->check || retry->check(results.get(), status, retry->context));
            if (accepted) {
                // Ownership leaves the holder here; otherwise the list would be freed at the
                // break.
                kept = results.release();
                r.unit_scale = scales[i];
                break;
            }
            // An attempt that finished but was refused is reported as failed. If 1e-6 is refused
            // by the check and 1e-7 is accepted, the report gives 2 attempts, unit scale 1e-7 and
            // a first failure of failed.
            if (i == 0)
                r.first_failure = gk_status_succeeded(status) ? GK_STATUS_FAILED : status;
            // Input that is not finite stays so at every scale.
            if (status == GK_STATUS_NON_FINITE)
                break;
        }
    }
    if (report)
        *report = r;
    return kept;
}

// No exception crosses the library's boundary: out of memory is a status.
GK_LIST* guarded(void* input, double x, const GK_OFFSET_OPTIONS* options,
                 const GK_OFFSET_RETRY* retry, GK_OFFSET_REPORT* report, Attempt attempt,
                 Release release)
{
    try {
        return ladder(input, x, options, retry, report, attempt, release);
    } catch (const std::bad_alloc&) {
        // The ladder fills the report only at its end, so after running out of memory the count is
        // 0 even if attempts were made.
        if (report)
            *report = GK_OFFSET_REPORT{GK_STATUS_NO_MEMORY, GK_STATUS_NO_MEMORY, 0.0, 0};
        return nullptr;
    }
}

}  // namespace

GK_LIST* gk_contour_offset_robust(GK_CONTOUR* contour, double x, const GK_OFFSET_OPTIONS* options,
                                  const GK_OFFSET_RETRY* retry, GK_OFFSET_REPORT* report)
{
    return guarded(contour, x, options, retry, report, contour_attempt, release_contours);
}

GK_LIST* gk_contour_set_offset_robust(GK_CONTOUR_SET* set, double x,
                                      const GK_OFFSET_OPTIONS* options,
                                      const GK_OFFSET_RETRY* retry, GK_OFFSET_REPORT* report)
{
    return guarded(set, x, options, retry, report, set_attempt, release_sets);
}
