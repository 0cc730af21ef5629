// The scene file: every record kind and version the reader knows. A refused
// file says so once and leaves the scene as it was; an accepted one written
// back (unpacked, so that every object keeps the form it was read in) reads
// to the same bytes.

#include "StreamReaderTarget.h"

#include "view3d/Scene3D.h"

using namespace fuzz;

namespace {

// The writer drops empty objects and builds what it stores, so it works on
// a scene it may change.
struct SceneSubject {
    mutable CScene3D scene;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SceneSubject subject;
    CheckStreamReader(
        data, size, subject, [](SceneSubject& s, CFile& file) { return s.scene.Read(file); },
        [](const SceneSubject& s, CFile& file) {
            s.scene.Write(file, 0);
            return true;
        });
    return 0;
}
