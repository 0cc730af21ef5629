// The wing's project sections read from any INI bytes: lightening-hole
// shapes and settings, a rib section's keys, materials and element spans load without a crash or a hang, and
// what they then write reads back and writes to the same bytes.

#include "ReaderPromises.h"

#include "wing/model/AlleggSettings.h"
#include "wing/model/AlleggShapeList.h"
#include "wing/model/ElementSpan.h"
#include "wing/model/Materials.h"
#include "wing/model/RibSection.h"

#include "core/IniFile.h"

using namespace fuzz;

namespace {

constexpr const char* kSection = "A_Centina_#0";

struct Sections
{
    CAlleggShapeList shapes;
    CMaterials materials;
    CMaterial material;
    CElementSpan span;
    CAlleggSettings settings;
    CRibSection section;

    void Read(CIniFile& ini)
    {
        settings.Read(ini, kSection, "Alleggs");
        section.ReadKeys(ini, kSection);
        shapes.Read(ini, kSection, "RibAlleggs");
        materials.LoadFrom(ini);
        material.Load(ini, 0, kSection);
        span.Load(ini, kSection);
    }

    Bytes Written(const std::string& path)
    {
        CIniFile ini(path.c_str(), 1);
        settings.Write(ini, kSection, "Alleggs");
        section.WriteKeys(ini, kSection);
        shapes.Write(ini, kSection, "RibAlleggs");
        materials.SaveTo(ini);
        material.Save(ini, 0, kSection);
        span.Save(ini, kSection);
        Require(ini.Save() == 1, "written sections cannot be saved");
        return FileBytes(path);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PromiseChecker checker;
    const std::string path = PutFile("sections.ini", data, size);
    CIniFile ini(path.c_str(), 1);
    ini.Load();
    Sections first;
    first.Read(ini);
    const std::string written = PutFile("written.ini", nullptr, 0);
    const Bytes bytes = first.Written(written);

    CIniFile again(written.c_str(), 1);
    Require(again.Load() == 1, "written sections do not load");
    Sections second;
    second.Read(again);
    Require(second.Written(PutFile("rewritten.ini", nullptr, 0)) == bytes,
            "written sections do not read back to the same bytes");
    return 0;
}
