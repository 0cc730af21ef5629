// The drawing and wing option records read from any INI bytes without a
// crash, a hang or an allocation sized by a count, and what they then write
// reads back and writes to the same bytes.

#include "ReaderPromises.h"

#include "core/DrawingOptions.h"
#include "core/IniFile.h"
#include "core/WingOptions.h"

using namespace fuzz;

namespace {

struct Records
{
    CDrawingOptions drawing;
    CWingOptions wing;

    void Read(CIniFile& ini)
    {
        drawing.LoadFrom(ini);
        wing.LoadFrom(ini);
    }

    Bytes Written(const std::string& path)
    {
        CIniFile ini(path.c_str(), 1);
        Require(drawing.SaveTo(ini) && wing.SaveTo(ini), "the records cannot be written");
        Require(ini.Save() == 1, "written records cannot be saved");
        return FileBytes(path);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PromiseChecker checker;
    const std::string path = PutFile("options.ini", data, size);
    CIniFile ini(path.c_str(), 1);
    ini.Load();
    Records first;
    first.Read(ini);
    const Bytes bytes = first.Written(PutFile("written.ini", nullptr, 0));

    CIniFile again(PutFile("written.ini", bytes.data(), bytes.size()).c_str(), 1);
    Require(again.Load() == 1, "written records do not load");
    Records second;
    second.Read(again);
    Require(second.Written(PutFile("rewritten.ini", nullptr, 0)) == bytes,
            "written records do not read back to the same bytes");
    return 0;
}
