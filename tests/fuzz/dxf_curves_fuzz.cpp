// The curve library's DXF reader: every read ends with curves or an error
// word, never a crash, a hang or a leak; reading the same file twice gives
// the same result, and walking the sections entity by entity ends.

#include "ReaderPromises.h"

#include "geomlib/gk_curve.h"
#include "geomlib/gk_dxf_reader.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_record.h"

using namespace fuzz;

namespace {

struct Read {
    int32_t curves = -1;
    int32_t error = 0;
    bool operator==(const Read&) const = default;
};

Read ReadCurves(const std::string& path, const char* block)
{
    Read read;
    GK_LIST* list = gk_dxf_read_curves(path.c_str(), block, nullptr, nullptr, &read.error);
    Require(list || read.error != 0, "a DXF read gave neither curves nor an error");
    if (list)
        read.curves = list->count;
    gk_list_free(list, gk_curve_free);
    return read;
}

void WalkEntities(const std::string& path, size_t size)
{
    GK_DXF_FILE* file = gk_dxf_open(path.c_str(), GK_DXF_MODE_READ);
    if (!file)
        return;
    if (gk_dxf_seek(file, nullptr, 0)) {
        bool ended = false;
        // A run cannot hold more entities than the file has bytes.
        for (size_t n = 0; n <= size && !ended; ++n) {
            GK_DXF_ENTITY* entity = gk_dxf_read_entity(file, nullptr);
            ended = !entity;
            gk_curve_free(gk_dxf_entity_to_curve(entity));
            gk_dxf_free_entity(entity);
        }
        Require(ended, "a run of entities did not end");
    }
    gk_dxf_seek(file, "LAYER", 2);
    gk_dxf_seek(file, nullptr, 4);
    gk_dxf_seek(file, nullptr, 1);
    gk_dxf_close(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int32_t live = gk_curve_live_count();
    const std::string path = PutFile("input.dxf", data, size);
    const Read first = ReadCurves(path, nullptr);
    Require(ReadCurves(path, nullptr) == first, "reading a DXF file twice gave different results");
    ReadCurves(path, "BLOCK");
    WalkEntities(path, size);
    Require(gk_curve_live_count() == live, "a DXF read left curve records behind");
    return 0;
}
