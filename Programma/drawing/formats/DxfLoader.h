#pragma once
// Reading an ASCII DXF file into a DXF drawing store: the header values
// "$LTSCALE" and "$DIMASZ", the LAYER, LTYPE, STYLE and DIMSTYLE tables, the
// blocks with their entities and the ENTITIES section. Names in the file
// become handles of the store; texts become UTF-8 (files before release 2007
// hold Windows-1252 text).
//
// A file that cannot be opened, a binary DXF file, a value that is no
// number, a file that ends inside a section: one message, the result 0, and
// the store exactly as it was before (nothing of the file is kept).

#include <cstdint>

struct DxfStore;

// block: a block of the store receiving the file's ENTITIES section, or 0 for
// the store's own ENTITIES. With showProgress the reporter gets the
// percentage read, 0 first and 100 last. 1 on success.
int DxfLoadFile(DxfStore* store, uint32_t block, const char* fileName, bool showProgress);
