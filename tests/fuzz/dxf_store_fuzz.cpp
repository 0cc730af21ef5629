// The DXF reader into a drawing store. The first byte frames the input:
// bit 0 the store holds a small drawing already, bit 1 the file's ENTITIES
// go into a block of the store (else into the store's own); the DXF file
// follows. The store's own DXF writer leaves out what it does not write
// (ellipses, multi-line texts, leaders), so the promise of an accepted file
// is on the stored form: written, read into a new store and written again,
// it gives the same file.

#include "ReaderPromises.h"

#include "drawing/formats/DxfLoader.h"
#include "drawing/formats/DxfNames.h"
#include "drawing/formats/DxfSaveFile.h"
#include "drawing/formats/DxfStore.h"

#include <memory>

using namespace fuzz;

namespace {

const char kSmallDrawing[] =
    "0\nSECTION\n2\nTABLES\n"
    "0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\nKept\n70\n0\n62\n3\n6\nCONTINUOUS\n0\nENDTAB\n"
    "0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\nKept\n10\n0.0\n20\n0.0\n30\n0.0\n11\n5.0\n21\n5.0\n31\n0.0\n"
    "0\nENDSEC\n0\nEOF\n";

std::optional<Bytes> Saved(DxfStore* store)
{
    const std::string path = ScratchFolder() / "saved.dxf";
    if (!DxfSaveFile(store, path.c_str(), false))
        return std::nullopt;
    return FileBytes(path);
}

uint32_t AddBlock(DxfStore* store)
{
    auto record = std::make_unique<DxfBlockRecord>();
    *record = DxfBlockRecord{};
    DxfCopyName(record->name, "Received");
    return DxfAddBlock(store, *record);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static PromiseChecker checker;
    const uint8_t flags = data[0];
    const std::string input = PutFile("input.dxf", data + 1, size - 1);
    DxfStorePtr store(DxfStoreCreate());
    if (flags & 1) {
        const std::string small = PutFile("small.dxf", reinterpret_cast<const uint8_t*>(kSmallDrawing),
                                          sizeof kSmallDrawing - 1);
        Require(DxfLoadFile(store.get(), 0, small.c_str(), false) == 1, "the small drawing is refused");
    }
    const uint32_t block = flags & 2 ? AddBlock(store.get()) : 0;
    Require(!(flags & 2) || block != 0, "the receiving block cannot be added");
    checker.Check({
        [&] { return Saved(store.get()); },
        [&] { return DxfLoadFile(store.get(), block, input.c_str(), false) == 1; },
        [&](const Bytes& saved) -> std::optional<Bytes> {
            const std::string path = PutFile("reread.dxf", saved.data(), saved.size());
            DxfStorePtr reread(DxfStoreCreate());
            if (!DxfLoadFile(reread.get(), 0, path.c_str(), false))
                return std::nullopt;
            return Saved(reread.get());
        },
    });
    return 0;
}
