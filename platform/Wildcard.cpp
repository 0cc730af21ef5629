/*
 * Defers to fnmatch, ignoring case; a null pattern counts as empty.
 */
#include "platform/Wildcard.h"

#include <fnmatch.h>

bool WildcardMatches(const char* name, const char* pattern)
{
    return fnmatch(pattern ? pattern : "", name ? name : "", FNM_CASEFOLD) == 0;
}
