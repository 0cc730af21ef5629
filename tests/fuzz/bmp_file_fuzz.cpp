// The bitmap reader: a refused file leaves the picture as it was and says
// why; an accepted one written as 24 bits reads back to the same pixels.

#include "ReaderPromises.h"

#include "view3d/BmpFile.h"

using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CRasterImage image(1, 1, 0x123456);
    CString error;
    if (!ReadBmp(data, size, image, error)) {
        Require(!error.IsEmpty(), "a refused bitmap gives no reason");
        Require(image.Width() == 1 && image.Pixel(0, 0) == 0x123456, "a refused bitmap changed the picture");
        return 0;
    }
    Require(image.IsValid(), "an accepted bitmap has no pixels");
    const std::vector<uint8_t> written = WriteBmp24(image);
    CRasterImage again;
    Require(ReadBmp(written.data(), written.size(), again, error), "a written bitmap is refused");
    Require(again.Pixels() == image.Pixels(), "a written bitmap reads back to other pixels");
    return 0;
}
