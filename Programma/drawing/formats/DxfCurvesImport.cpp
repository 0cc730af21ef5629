#include "drawing/formats/DxfCurvesImport.h"

#include "drawing/formats/DxfDrawing.h"

#include "drawing/entities/DimStyleArray.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayers.h"
#include "drawing/styles/TextStyleArray.h"

#include "core/Globals.h"
#include "core/UnitsTable.h"
#include "platform/Reporter.h"

#include <filesystem>
#include <new>
#include <vector>

namespace {

constexpr char kLoadFailed[] = "Error while loading the DXF file!";
constexpr char kStandardName[] = "Standard";

// The unit of size 1 mm from the units file, when it has one.
void GiveMillimetreUnits(CTLXCurves& curves)
{
    const CString unitsFile = SettingsFolder() + CUnitsTable::kFileName;
    std::error_code error;
    if (!std::filesystem::is_regular_file(unitsFile.str(), error))
        return;
    CString name;
    CString symbol;
    if (CUnitsTable(unitsFile.c_str()).FindByFactor(name, symbol, 1.0))
        curves.SetUnits(name.c_str(), symbol.c_str(), 1.0);
}

void ImportTables(CDxfDrawing& dxf, CTLXCurves& into, bool replace)
{
    double lineTypeScale = into.GetLineTypeScale();
    dxf.ImportLineTypes(into.GetLineTypes(), lineTypeScale, replace);
    into.SetLineTypeScale(lineTypeScale);
    if (into.GetLineTypes().GetSize() == 0) {
        CLineType solid("Solid");
        solid.m_description = "Solid line";
        into.GetLineTypes().Add(solid);
    }
    // Every style table holds a "Standard": a saved drawing's tables are read back with one.
    dxf.ImportTextStyles(into.GetTextStyles(), replace);
    if (into.GetTextStyles().Lookup(kStandardName) < 0) {
        CTextStyle standard(into.GetUnitFactor());
        standard.m_name = kStandardName;
        into.GetTextStyles().AddStyle(standard);
    }
    dxf.ImportDimStyles(into.GetDimensionStyles(), into.GetTextStyles(), replace);
    if (into.GetDimensionStyles().Lookup(kStandardName) < 0) {
        CDimStyle standard(into.GetUnitFactor());
        standard.m_name = kStandardName;
        into.GetDimensionStyles().AddStyle(standard);
    }
    dxf.ImportLayers(into.GetLineTypes(), into.GetLayers(), replace);
    if (into.GetLayers().GetCount() == 0)
        into.GetLayers().AddLayer(CTLXLayer("0"));
}

// Passes questions and progress on, and keeps the loader's errors back so
// that a failed load says its reasons under one message.
class CLoadErrorsReporter : public IReporter {
public:
    explicit CLoadErrorsReporter(IReporter& next) : m_next(next) {}

    Answer ShowMessage(const CString& text, MessageKind kind, const CString& caption) override
    {
        if (kind != MessageKind::Error)
            return m_next.ShowMessage(text, kind, caption);
        m_errors.push_back(text);
        return Answer::Ok;
    }
    bool Progress(int percent, const CString& text) override { return m_next.Progress(percent, text); }

    // One message: the load failed, then why.
    void ShowFailure() const
    {
        CString text(kLoadFailed);
        for (const CString& error : m_errors)
            text += "\n" + error;
        m_next.ShowMessage(text, MessageKind::Error);
    }
    // A load that went on after an error still shows it.
    void ShowErrors() const
    {
        for (const CString& error : m_errors)
            m_next.ShowMessage(error, MessageKind::Error);
    }

private:
    IReporter& m_next;
    std::vector<CString> m_errors;
};

bool LoadSayingWhy(CDxfDrawing& dxf, const CString& path)
{
    CLoadErrorsReporter errors(Reporter());
    bool loaded = false;
    {
        CScopedReporter scoped(errors);
        loaded = dxf.Load(path.c_str(), true) != 0;
    }
    if (loaded)
        errors.ShowErrors();
    else
        errors.ShowFailure();
    return loaded;
}

// The file's tables, blocks and entities into the set; false after the
// message of what went wrong.
bool ConvertDxfFile(const CString& path, bool replace, CTLXCurves& into)
{
    CDxfDrawing dxf;
    if (!dxf.Create()) {
        Reporter().ShowMessage(kDxfImportOutOfMemory, MessageKind::Error);
        return false;
    }
    if (!LoadSayingWhy(dxf, path))
        return false;
    ImportTables(dxf, into, replace);
    return dxf.ImportEntities(into, replace) && dxf.ConvertEntities(into, true);
}

}  // namespace

std::unique_ptr<CTLXCurves> NewDxfImportTarget(const CTLXCurves& current, bool replace)
{
    if (!replace)
        return current.MakeSnapshot();
    auto target = std::make_unique<CTLXCurves>();
    target->SetTolerance(current.GetTolerance());
    if (current.GetUnitName().IsEmpty())
        GiveMillimetreUnits(*target);
    else
        target->SetUnits(current.GetUnitName().c_str(), current.GetUnitShortName().c_str(),
                         current.GetUnitFactor());
    return target;
}

bool ConvertDxfFileToCurves(const CString& path, bool replace, CTLXCurves& into)
{
    try {
        if (!ConvertDxfFile(path, replace, into))
            return false;
    } catch (const std::bad_alloc&) {
        Reporter().ShowMessage(kDxfImportOutOfMemory, MessageKind::Error);
        return false;
    }
    // The conversion adds entities without growing the extents an extended drawing had.
    into.RecalcExtents(false);
    return true;
}
