#pragma once

#include "platform/CString.h"

#include <memory>

class CTLXCurves;

// A DXF file read into a drawing's collection: its line types, text styles,
// dimension styles and layers into the collection's tables (a solid line
// type and a layer "0" when the file gives none, a "Standard" text and
// dimension style whenever the styles hold none), then its blocks and
// entities.

// What the import says when memory runs out.
constexpr char kDxfImportOutOfMemory[] = "There is not enough memory to import the DXF file.";

// The collection an import converts into: with replace a new one keeping
// the current drawing's units (the unit of 1 mm from the units file when it
// has none), otherwise a copy of the drawing to extend.
std::unique_ptr<CTLXCurves> NewDxfImportTarget(const CTLXCurves& current, bool replace);

// The file's tables, blocks and entities into the collection, its tables
// replaced or extended, and its extents grown by what was added. False
// after one message of what went wrong (a failed load with the loader's
// reasons under it), also when memory runs out.
bool ConvertDxfFileToCurves(const CString& path, bool replace, CTLXCurves& into);
