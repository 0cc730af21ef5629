#pragma once
// Helpers of the DXF tests: stores, DXF text written as files, records,
// drawings imported.

#include "drawing/formats/DxfDrawing.h"
#include "drawing/formats/DxfLoader.h"
#include "drawing/formats/DxfSaveFile.h"
#include "drawing/formats/DxfStore.h"

#include "drawing/entities/DashedLineType.h"
#include "drawing/entities/LineType.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "platform/Reporter.h"
#include "support/TestFolder.h"

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

inline DxfStorePtr NewStore()
{
    return DxfStorePtr(DxfStoreCreate());
}

// Group pairs as a DXF text with the given line end.
inline std::string DxfText(std::initializer_list<std::pair<int, std::string>> pairs, const char* end = "\n")
{
    std::string text;
    for (const auto& [code, value] : pairs)
        text += std::to_string(code) + end + value + end;
    return text;
}

// An ENTITIES section holding the pairs, and the end of the file.
inline std::string EntitiesFile(const std::string& entities)
{
    return "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

inline std::string TablesFile(const std::string& tables, const std::string& entities = "")
{
    return "0\nSECTION\n2\nTABLES\n" + tables + "0\nENDSEC\n" + "0\nSECTION\n2\nENTITIES\n" + entities +
           "0\nENDSEC\n0\nEOF\n";
}

inline std::string Table(const char* name, const std::string& entries)
{
    return std::string("0\nTABLE\n2\n") + name + "\n" + entries + "0\nENDTAB\n";
}

// The program's data files in the source tree (res/).
inline std::string SourceDataFolder()
{
    return (std::filesystem::path(VELMORA_TEST_DATA_DIR).parent_path().parent_path() / "res").string();
}

inline std::string DataFile(const char* name)
{
    return (std::filesystem::path(VELMORA_TEST_DATA_DIR) / "dxf" / name).string();
}

// A store read from DXF text; the reporter records what the load said.
struct LoadedDxf {
    DxfStorePtr store = NewStore();
    CRecordingReporter reporter;
    int result = 0;
};

inline std::unique_ptr<LoadedDxf> LoadText(const std::string& text)
{
    auto loaded = std::make_unique<LoadedDxf>();
    TestFolder folder;
    const std::string path = folder / "in.dxf";
    WriteBytes(path, text);
    CScopedReporter scope(loaded->reporter);
    loaded->result = DxfLoadFile(loaded->store.get(), 0, path.c_str(), false);
    return loaded;
}

// Every entity of the ENTITIES section (or of a block) in order.
struct StoredEntity {
    DxfEntityHeader header;
    std::unique_ptr<DxfEntityData> data;
};

inline std::vector<StoredEntity> Entities(DxfStore* store, uint32_t block = 0)
{
    std::vector<StoredEntity> out;
    for (int mode = DXF_FIRST;; mode = DXF_NEXT) {
        StoredEntity e{};
        e.data = std::make_unique<DxfEntityData>();
        if (!DxfFindEntityInBlock(store, block, &e.header, e.data.get(), mode))
            break;
        out.push_back(std::move(e));
    }
    return out;
}

// The first entity of the ENTITIES section (a null data when there is none).
inline StoredEntity FirstEntity(DxfStore* store)
{
    auto all = Entities(store);
    return all.empty() ? StoredEntity{} : std::move(all.front());
}

inline std::unique_ptr<DxfTableRecord> FindByName(DxfStore* store, int type, const char* name)
{
    auto record = std::make_unique<DxfTableRecord>();
    DxfCopyName(record->head.name, name);
    if (!DxfFindTableEntry(store, type, DXF_BY_NAME, *record))
        return nullptr;
    return record;
}

inline std::unique_ptr<DxfTableRecord> FindByHandle(DxfStore* store, int type, uint32_t handle)
{
    auto record = std::make_unique<DxfTableRecord>();
    record->head.handle = handle;
    if (!DxfFindTableEntry(store, type, DXF_BY_HANDLE, *record))
        return nullptr;
    return record;
}

// The file a store writes, as text.
inline std::string SavedText(DxfStore* store)
{
    TestFolder folder;
    const std::string path = folder / "out.dxf";
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    if (!DxfSaveFile(store, path.c_str(), false))
        return "";
    return ReadBytes(path);
}

// A wrapper whose store was read from the DXF text.
struct LoadedDrawing {
    CDxfDrawing dxf;
    CRecordingReporter reporter;
    int result = 0;
};

inline std::unique_ptr<LoadedDrawing> LoadDrawing(const std::string& text)
{
    auto loaded = std::make_unique<LoadedDrawing>();
    TestFolder folder;
    WriteBytes(folder / "in.dxf", text);
    CScopedReporter scope(loaded->reporter);
    loaded->dxf.Create();
    loaded->result = loaded->dxf.Load((folder / "in.dxf").c_str(), false);
    return loaded;
}

// A DXF file opened the way a drawing opens one: line types, text styles,
// dimension styles and layers into the drawing's tables, the blocks, then
// the entities (result 1 when all of it went through).
struct ImportedDrawing {
    CDxfDrawing dxf;
    CTLXCurves curves;
    CRecordingReporter reporter;
    int result = 0;

    CTLXCurve& At(int i) { return *curves.GetItem(i); }
};

inline std::unique_ptr<ImportedDrawing> ImportDrawingFile(const std::string& path, bool showProgress = false)
{
    auto imported = std::make_unique<ImportedDrawing>();
    CScopedReporter scope(imported->reporter);
    imported->dxf.Create();
    if (!imported->dxf.Load(path.c_str(), false))
        return imported;
    double scale = 1.0;
    CTLXCurves& c = imported->curves;
    imported->dxf.ImportLineTypes(c.GetLineTypes(), scale, true);
    imported->dxf.ImportTextStyles(c.GetTextStyles(), true);
    imported->dxf.ImportDimStyles(c.GetDimensionStyles(), c.GetTextStyles(), false);
    imported->dxf.ImportLayers(c.GetLineTypes(), c.GetLayers(), true);
    if (imported->dxf.ImportEntities(c, true))
        imported->result = imported->dxf.ConvertEntities(c, showProgress);
    return imported;
}

inline std::unique_ptr<ImportedDrawing> ImportDrawing(const std::string& text, bool showProgress = false)
{
    TestFolder folder;
    WriteBytes(folder / "in.dxf", text);
    return ImportDrawingFile(folder / "in.dxf", showProgress);
}
