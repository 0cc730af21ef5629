#pragma once

#include "platform/CString.h"

#include <functional>

class CArchive;
class CFile;

// Reads a small versioned record: the version text (counted string), then the
// body. A stored version above `ownVersion` shows message 64033 and gives 0
// without reading further. A damaged record (a version text longer than the
// bytes left, or a body that ends early) shows the damaged-file message, puts
// the file back where the record began and gives 0. The body reads into
// locals and commits only when everything was read, so a failed read changes
// nothing.
int ReadVersionedRecord(CFile& file, const char* ownVersion,
                        const std::function<void(CArchive& ar, const CString& storedVersion)>& body);
