#pragma once

// Shell wildcards ('*', '?', '[...]') over a whole file name, letters compared
// without regard to case; a null name matches as the empty one.
bool WildcardMatches(const char* name, const char* pattern);
