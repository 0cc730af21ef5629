#pragma once

#include <string>

// A ZIP archive's bytes with every time field zeroed: the DOS time and date
// of each local and central header and the times of their "UT" extra
// fields. Everything else (names, sizes, CRCs, attributes, compressed data)
// stays. False, the bytes untouched, when the archive's structure cannot be
// walked.
bool BlankZipTimes(std::string& archive);
