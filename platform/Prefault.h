#pragma once
// Fresh memory about to be written whole costs one fault per small page on
// first touch, which dominates filling hundreds of megabytes. Prefaulting
// takes those pages in one call instead. A hint: the contents stay as they
// are, and a system without it simply faults the pages on touch.

#include <cstddef>

// The whole pages inside [data, data + bytes).
void PrefaultPages(void* data, size_t bytes);
