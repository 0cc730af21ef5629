// Symbol files (".kvs"): a version text and a drawing.

#include "StreamReaderTarget.h"

#include "drawing/entities/Symbol.h"
#include "drawing/styles/ResourceFile.h"
#include "platform/Archive.h"

// Runs the shared stream check on one symbol, reading through the archive that ReadGuarded
// supplies and writing through a storing archive opened here.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CSymbol symbol;
    fuzz::CheckStreamReader(
        data, size, symbol,
        [](CSymbol& s, CFile& file) { return ReadGuarded(file, [&s](CArchive& ar) { return s.Read(ar, false); }); },
        [](const CSymbol& s, CFile& file) {
            CArchive ar(file, CArchive::store);
            const bool written = s.Write(ar, false);
            // Pushes out what the archive still buffers, so the file is complete before the result
            // is returned.
            ar.Flush();
            return written;
        });
    return 0;
}
