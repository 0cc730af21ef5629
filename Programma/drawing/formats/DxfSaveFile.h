#pragma once
// Writing a DXF drawing store as an ASCII DXF file: an empty HEADER, the
// LTYPE, LAYER, STYLE and DIMSTYLE tables, the blocks with their entities,
// and the ENTITIES section. Handles are never written. Ellipses, multi-line
// texts and leaders are not written; a block reference whose block is
// missing and a dimension without a usable style are left out.

#include <cstdint>

struct DxfStore;

// 1 when the file was written and put in place; 0 when the store or the name
// is missing, or the file could not be created or written (after a message;
// an existing file of that name is kept). With showProgress the reporter
// gets the percentage of records written, 0 first and 100 last.
int DxfSaveFile(DxfStore* store, const char* fileName, bool showProgress);
