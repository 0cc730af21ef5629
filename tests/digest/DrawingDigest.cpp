/*
 * Runs drawings and DXF files through the program's own load, save and export calls and puts the
 * resulting bytes into the digest list. Each public method first empties the scratch folder, sets
 * the curve library's start-up values and drops old messages, then does its work under fixed file
 * names. A step that fails becomes a refused line carrying the messages logged so far, so a
 * failure shows up in the digest as well. List and log are held by reference and must outlive the
 * object.
 */
#include "DrawingDigest.h"

#include "DigestList.h"
#include "MessageLog.h"
#include "ZipTimes.h"

#include "drawing/entities/DrawingTestBuilder.h"
#include "drawing/document/CadDrawing.h"
#include "drawing/document/CamDrawing.h"
#include "drawing/formats/DxfLoader.h"
#include "drawing/formats/DxfSaveFile.h"
#include "drawing/formats/DxfStore.h"
#include "support/TestFolder.h"

#include "geomlib/gk_tolerance.h"
#include "platform/ColorRef.h"

#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

// The values the program sets at start-up, before any drawing is opened.
constexpr double kStartToleranceFactor = 10000;
constexpr double kStartUnitScale = 1e-6;
// A CAD drawing's history is stamped with the clock when the drawing is made.
constexpr int32_t kFixedTime = 946684800;  // 2000-01-01 00:00 UTC

// Covers the creation time and every entry present at the call, so it has to run after the last
// entry is added and before the first save.
void FixClock(CCadDrawing& drawing)
{
    CFileHistory& history = drawing.GetHistory();
    history.m_created = kFixedTime;
    for (int i = 0; i < history.GetCount(); ++i)
        history.GetAt(i)->m_time = kFixedTime;
}

// Sections beside the curve set, each away from its default.
void FillSections(CDrawingObject& drawing)
{
    CViewWindow window;
    window.box.SetFromCorners(-5, -6, 50, 60);
    drawing.GetNamedViews().Add("Detail", window);
    drawing.GetPalette().SetColor(9, RgbColor(1, 2, 3));
    drawing.GetLayerCategories().AddNew();
    CBoundingBox limits;
    limits.SetFromCorners(0, 0, 420, 297);
    drawing.SetLimits(limits, true);
}

// Each call builds a new set, because SetCurves takes over the one it is given and the CAD and CAM
// drawings each need their own.
std::unique_ptr<CTLXCurves> EveryKindCurves()
{
    auto curves = std::make_unique<CTLXCurves>();
    every_kind::BuildEveryKindDrawing(*curves);
    return curves;
}

} // namespace

CDrawingDigest::CDrawingDigest(CDigestList& list, CMessageLog& log, std::string workFolder)
    : m_list(list), m_log(log), m_workFolder(std::move(workFolder))
{
}

std::string CDrawingDigest::Scratch(const std::string& fileName) const
{
    return (fs::path(m_workFolder) / fileName).string();
}

// Deletes everything in the work folder, so the folder must hold nothing else of value, and inputs
// can be copied in only after this call.
void CDrawingDigest::FreshScratch() const
{
    fs::remove_all(m_workFolder);
    fs::create_directories(m_workFolder);
}

// Adds three lines under the given name; "drawing:a" with ".kv1" gives "drawing:a:save.kv1", then
// the reopened-save and the save-zip-untimed lines.
void CDrawingDigest::AddSaves(const std::string& name, CDrawingObject& drawing, CDrawingObject& reopened,
                              const char* extension)
{
    const std::string plainName = std::string("save") + extension;
    const std::string plain = Scratch(plainName);
    // Taking the messages on failure also empties the log, so they count for this line and do not
    // turn up again under ":messages".
    if (drawing.SaveToFile(plain.c_str(), false))
        m_list.Add(name + ":" + plainName, ReadBytes(plain));
    else
        m_list.AddRefused(name + ":" + plainName, m_log.Take());

    const std::string againName = std::string("reopened-save") + extension;
    const std::string again = Scratch(againName);
    // The second save runs only if the read succeeded; either failure ends in the same refused
    // line.
    if (reopened.ReadFile(plain.c_str()) && reopened.SaveToFile(again.c_str(), false))
        m_list.Add(name + ":" + againName, ReadBytes(again));
    else
        m_list.AddRefused(name + ":" + againName, m_log.Take());

    // The clock the writer puts into the archive cannot be set: its time fields are zeroed.
    const std::string zippedName = std::string("save-zip-untimed") + extension;
    const std::string zipped = Scratch(zippedName);
    if (!drawing.SaveToFile(zipped.c_str(), true)) {
        m_list.AddRefused(name + ":" + zippedName, m_log.Take());
        return;
    }
    std::string bytes = ReadBytes(zipped);
    // Only an archive whose times were blanked may be hashed, since the clock would otherwise
    // change the line on each run.
    if (BlankZipTimes(bytes))
        m_list.Add(name + ":" + zippedName, bytes);
    else
        m_list.AddRefused(name + ":" + zippedName, "not a ZIP archive");
}

void CDrawingDigest::AddDxfExport(const std::string& name, CCadDrawing& drawing)
{
    const std::string path = Scratch("export.dxf");
    if (drawing.ExportDxfFile(path.c_str()))
        m_list.Add(name + ":export.dxf", ReadBytes(path));
    else
        m_list.AddRefused(name + ":export.dxf", m_log.Take());
}

void CDrawingDigest::AddDxfFile(const std::string& name, const std::string& path)
{
    FreshScratch();
    // The scope object lives until the method returns, so opening, saving and exporting all run
    // under these values.
    const GkToleranceScope scope(kStartToleranceFactor, kStartUnitScale);
    // Drops what earlier work left in the log, which would otherwise be counted among this file's
    // messages.
    m_log.Take();
    // A copy under a fixed name: nothing the drawing keeps depends on where the corpus lies.
    const std::string input = Scratch(fs::path(path).filename().string());
    fs::copy_file(path, input);

    CCadDrawing drawing;
    drawing.SetCurves("", nullptr);
    CString opened = input.c_str();
    if (!drawing.ImportDxfFile(opened, 1)) {
        m_list.AddRefused(name + ":open", m_log.Take());
        return;
    }
    // The import is over by now, so history entries it may have made are stamped too.
    FixClock(drawing);
    CCadDrawing reopened;
    AddSaves(name, drawing, reopened, ".kv1");
    AddDxfExport(name, drawing);
    // Added even when nothing was logged, so a message that appears later changes a line instead
    // of adding one.
    m_list.Add(name + ":messages", m_log.Take());
}

void CDrawingDigest::AddDxfStore(const std::string& name, const std::string& path)
{
    FreshScratch();
    const GkToleranceScope scope(kStartToleranceFactor, kStartUnitScale);
    m_log.Take();
    const std::string input = Scratch(fs::path(path).filename().string());
    fs::copy_file(path, input);
    const std::string written = Scratch("store.dxf");
    DxfStorePtr store(DxfStoreCreate());
    // Loading and saving share one refused line; the messages tell which of them failed.
    if (DxfLoadFile(store.get(), 0, input.c_str(), false) && DxfSaveFile(store.get(), written.c_str(), false))
        m_list.Add(name + ":store.dxf", ReadBytes(written));
    else
        m_list.AddRefused(name + ":store.dxf", m_log.Take());
}

void CDrawingDigest::AddEveryKindDrawings()
{
    FreshScratch();
    const GkToleranceScope scope(kStartToleranceFactor, kStartUnitScale);
    m_log.Take();

    CCadDrawing cad;
    cad.SetCurves("", EveryKindCurves());
    FillSections(cad);
    // The entry must exist before FixClock below, which stamps only the entries it finds.
    cad.GetHistory().AddEntry().m_path = "/old/copy.kv1";
    cad.GetSetup().m_Tolerance = 0.05;
    FixClock(cad);
    CCadDrawing cadReopened;
    AddSaves("drawing:every-kind-cad", cad, cadReopened, ".kv1");
    AddDxfExport("drawing:every-kind-cad", cad);
    // Empties the log between the two drawings, so the CAD messages stay out of the CAM lines.
    m_list.Add("drawing:every-kind-cad:messages", m_log.Take());

    CCamDrawing cam;
    cam.SetCurves("", EveryKindCurves());
    FillSections(cam);
    cam.GetSetup().m_BlockWidth = 610;
    cam.GetSetup().m_ZOrigin = 1;
    CCamDrawing camReopened;
    // Both drawings share one scratch folder; the differing extensions keep their saves apart.
    AddSaves("drawing:every-kind-cam", cam, camReopened, ".kv2");
    m_list.Add("drawing:every-kind-cam:messages", m_log.Take());
}
