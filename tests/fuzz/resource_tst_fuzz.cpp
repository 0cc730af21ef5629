// Text-style files (".tst").

#include "StreamReaderTarget.h"

#include "drawing/styles/TextStyle.h"

// Leaves the whole check to the shared style-file routine, instantiated for text styles.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::CheckStyleFile<CTextStyle>(data, size);
    return 0;
}
