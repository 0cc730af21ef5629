#pragma once

#include "platform/CString.h"

class CFile;

// Names of the image files textures keep in the raster folder.

// A plain base name with a picture extension: no separator, no "..", no
// drive or absolute form, no control character. Embedded names come from
// scene files, so nothing else may reach a path.
bool IsSafeImageName(const CString& name);

// The folder plus the name when no such file exists; else base, counter and
// extension ("Piano1.bmp", "Piano2.bmp", ...), the counter bounded. Empty
// when the folder does not exist, the name is not safe, or no name is free.
CString MakeFreeFileName(const CString& folder, const CString& name);

// Creates a new file under a free name as MakeFreeFileName gives it: created
// exclusively (an existing file or link is never opened), moving on to the
// next name when another process took one. The created path; empty when
// none could be made (the file is then not open).
CString CreateFreeFile(const CString& folder, const CString& name, CFile& file);

constexpr int kMaxFreeNameCounter = 100000;
