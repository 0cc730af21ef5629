// The airfoil dialogs at real size: the library dialog's list filled from
// 10,870 airfoils by a name search and by the parameter filter, with its list
// control and count label, by turns with the bare query; the 2,174 real files imported under the
// progress window with the summary, by turns with the same import without
// them; and one preview step of the modification dialog on a 200-point
// airfoil (a spin click: read, reshape, the red section, repaint).

#include "AirfoilBenchLibrary.h"
#include "PeerTurns.h"

#include "airfoils/AirfoilDatabase.h"
#include "airfoils/AirfoilFilesImport.h"
#include "airfoils/ui/AirfoilImportWindow.h"
#include "airfoils/ui/DialAirfoilLibrary.h"
#include "airfoils/ui/DialAirfoilLibraryIds.h"
#include "wing/ui/DialModificaProfilo.h"

#include "core/Globals.h"
#include "core/IniFile.h"
#include "core/SettingsFolder.h"
#include "ui/ProgramResources.h"

#include "platform/Reporter.h"
#include "platform/widgets/WinApp.h"
#include "platform/widgets/Wnd.h"

#include "support/TestFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The window layer, the program's forms and settings in a folder of their
// own, and a reporter that answers every message at once.
struct DialogEnvironment {
    // The members are already built when this body runs, so the folder exists when the two globals
    // are pointed at it. This must happen before a dialog or the library is opened, as their paths
    // come from these globals.
    DialogEnvironment()
    {
        EnsureWidgetApplication();
        InitProgramResources();
        g_SettingsFolder = (folder.path() + "/").c_str();
        g_AirfoilLibraryFolder = (folder.path() + "/").c_str();
    }
    TestFolder folder;
    CWinApp app{"Airfoil dialogs bench"};
    CRecordingReporter reporter;
    CScopedReporter messages{reporter};
};

// The first call builds the environment and it stays until the program ends, so what one benchmark
// leaves in it, such as reported messages, is still there for the next.
DialogEnvironment& Environment()
{
    static DialogEnvironment environment;
    return environment;
}

// Searches children at every depth and gives null when none has the id, so it is of use only once
// the dialog has been created.
QWidget* ControlOf(CWnd& window, UINT id)
{
    for (QWidget* child : window.GetWidget()->findChildren<QWidget*>())
        if (WidgetControlId(child) == id)
            return child;
    return nullptr;
}

void Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The airfoils stored as a new library, then the library dialog opened over it.
bool OpenOverStoredLibrary(CDialAirfoilLibrary& dialog, std::vector<CProfilo>& airfoils)
{
    // Storing removes the library file and makes it again, so the program's own connection is
    // closed first. Five copies of the 2,174 airfoils give the 10,870 rows.
    CloseAirfoilDatabase();
    bench::StoreThroughOdbc(GetDefaultLibraryPath().str(), airfoils, 5);
    if (!dialog.Create(nullptr))
        return false;
    Settle();
    return true;
}

void CloseWithLibrary(CDialAirfoilLibrary& dialog, DialogEnvironment& environment)
{
    dialog.EndDialog(IDCANCEL);
    dialog.DestroyWindow();
    CloseAirfoilDatabase();
    environment.reporter.messages.clear();
}

void BM_AirfoilLibraryDialogSearch10870(benchmark::State& state)
{
    DialogEnvironment& environment = Environment();
    // A copy, because storing writes the id of each airfoil and the list in RealAirfoils is shared
    // by the benchmarks.
    std::vector<CProfilo> airfoils = bench::RealAirfoils();
    if (airfoils.empty()) {
        state.SkipWithError("no airfoil files in tests/data/airfoils");
        return;
    }
    CDialAirfoilLibrary dialog(false);
    if (!OpenOverStoredLibrary(dialog, airfoils)) {
        state.SkipWithError("the library dialog did not open");
        return;
    }
    auto* search = qobject_cast<QLineEdit*>(ControlOf(dialog, DialAirfoilLibraryIds::kNameFilter));
    auto* button = qobject_cast<QAbstractButton*>(ControlOf(dialog, DialAirfoilLibraryIds::kFilterByName));
    auto* count = qobject_cast<QLabel*>(ControlOf(dialog, DialAirfoilLibraryIds::kCount));
    CDatabase bare;
    bare.OpenFile(GetDefaultLibraryPath().c_str(), CDatabase::FileMode::OpenExisting);
    // Arg 1 searches for "naca" and Arg 0 with an empty text; the bare query takes its branch from
    // the same argument, so that the two sides stay comparable.
    search->setText(QString::fromUtf8(state.range(0) ? "naca" : ""));
    const auto bareQuery = [&] {
        if (state.range(0))
            bench::BareQuery(bare, "SELECT [Nome], [Note] FROM [Curvane] WHERE [Nome] LIKE '%naca%' "
                                   "ORDER BY [Nome] COLLATE NOCASE, [Id]");
        else
            bench::BareQuery(bare, "SELECT [Nome], [Note] FROM [Curvane] ORDER BY [Nome] COLLATE NOCASE, [Id]");
    };
    bench::RunByTurns(state, [&] { button->click(); }, {{"bare_query", bareQuery}});
    state.SetLabel(count->text().toStdString());
    CloseWithLibrary(dialog, environment);
}
// With manual time the library reports what each iteration sets itself, not the whole loop, in
// which the bare query takes its turns as well.
BENCHMARK(BM_AirfoilLibraryDialogSearch10870)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();

// The parameter filter as last applied: thickness 12 +- 0.5 % (Arg 0) or a
// window taking every airfoil (Arg 1). Each turn the user picks the other
// sort order, which lists the airfoils again through the filter.
void BM_AirfoilLibraryDialogParameterFilter10870(benchmark::State& state)
{
    DialogEnvironment& environment = Environment();
    std::vector<CProfilo> airfoils = bench::RealAirfoils();
    if (airfoils.empty()) {
        state.SkipWithError("no airfoil files in tests/data/airfoils");
        return;
    }
    const bool everyAirfoil = state.range(0) != 0;
    // Centre and tolerance of the range: 12 and 0.5 give 11.5 to 12.5, while 50 and 50 give 0 to
    // 100.
    const double thickness = everyAirfoil ? 50.0 : 12.0;
    const double tolerance = everyAirfoil ? 50.0 : 0.5;
    {
        // The settings are written before the dialog is constructed, so that it opens with this
        // filter and order; the block also ends the ini object before then.
        CIniFile ini;
        ini.WriteDouble("FiltraggioAvanzato", "MaxWidth", thickness);
        ini.WriteDouble("FiltraggioAvanzato", "MaxWidthPM", tolerance);
        ini.WriteInt("ArchivioCurvane", "TipoUltimoFiltraggioApplicato", 2);
        ini.WriteInt("ArchivioCurvane", "Ordine", 0);
    }
    CDialAirfoilLibrary dialog(false);
    if (!OpenOverStoredLibrary(dialog, airfoils)) {
        state.SkipWithError("the library dialog did not open");
        return;
    }
    auto* sort = qobject_cast<QComboBox*>(ControlOf(dialog, DialAirfoilLibraryIds::kSortOrder));
    auto* count = qobject_cast<QLabel*>(ControlOf(dialog, DialAirfoilLibraryIds::kCount));
    CDatabase bare;
    bare.OpenFile(GetDefaultLibraryPath().c_str(), CDatabase::FileMode::OpenExisting);
    // Must agree with the order 0 written above: the first turn flips the flag and presses Down to
    // leave the first entry. If the two fell out of step, a key would push against the end of the
    // list and the airfoils would not be listed again. The bare query reads the flag too, so its
    // ORDER BY follows the last pick.
    bool byAge = false;
    const auto pickOtherOrder = [&] {
        byAge = !byAge;
        // A key press counts as the user's choice; setting the index from code would not make the
        // combo box emit its activated signal.
        QKeyEvent key(QEvent::KeyPress, byAge ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(sort, &key);
    };
    const auto bareQuery = [&] {
        const DBValues range{thickness - tolerance, thickness + tolerance};
        if (byAge)
            bench::BareQuery(bare, "SELECT [Nome], [Note] FROM [Curvane] WHERE [MaxWidth] >= ? AND [MaxWidth] <= ? "
                                   "ORDER BY [Id]", range);
        else
            bench::BareQuery(bare, "SELECT [Nome], [Note] FROM [Curvane] WHERE [MaxWidth] >= ? AND [MaxWidth] <= ? "
                                   "ORDER BY [Nome] COLLATE NOCASE, [Id]", range);
    };
    bench::RunByTurns(state, pickOtherOrder, {{"bare_query", bareQuery}});
    state.SetLabel(count->text().toStdString());
    CloseWithLibrary(dialog, environment);
}
BENCHMARK(BM_AirfoilLibraryDialogParameterFilter10870)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

std::vector<CString> RealFiles()
{
    std::vector<CString> paths;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(VELMORA_TEST_DATA_DIR "/airfoils", error))
        if (entry.path().extension() == ".dat")
            paths.emplace_back(entry.path().string().c_str());
    // Directory order is unspecified; sorting keeps the import order the same from run to run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// A new library of the four tables, for one import.
struct FreshLibrary {
    explicit FreshLibrary(const std::string& path)
    {
        // Removes what the previous turn left, so each import starts empty and finds no name taken
        // by an earlier one.
        std::filesystem::remove(path);
        database.OpenFile(path.c_str(), CDatabase::FileMode::CreateIfMissing);
        CreateAirfoilTables(database);
    }
    CDatabase database;
};

void BM_AirfoilImport2174FilesWithProgress(benchmark::State& state)
{
    DialogEnvironment& environment = Environment();
    const std::vector<CString> paths = RealFiles();
    if (paths.empty()) {
        state.SkipWithError("no airfoil files in tests/data/airfoils");
        return;
    }
    size_t added = 0;
    // Both sides create a library, import the same paths and build the summary text, so they
    // differ by the progress window and the message box.
    bench::RunByTurns(
        state,
        [&] {
            FreshLibrary library(environment.folder / "shown.db");
            const auto results = ImportAirfoilFilesWithProgress(AirfoilFileKind::Dat, paths, true, library.database, nullptr);
            AfxMessageBox(DescribeAirfoilImport(results, results.size() < paths.size()), MessageKind::Info);
            added = results.size();
        },
        {{"no_window", [&] {
              FreshLibrary library(environment.folder / "bare.db");
              const auto results = ImportAirfoilFiles(AirfoilFileKind::Dat, paths, true, library.database);
              benchmark::DoNotOptimize(DescribeAirfoilImport(results, false).GetLength());
          }}});
    state.counters["files"] = double(added);
    environment.reporter.messages.clear();
}
BENCHMARK(BM_AirfoilImport2174FilesWithProgress)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// 100 points a side of a cambered 12 % section.
CProfilo TwoHundredPointAirfoil()
{
    CProfilo airfoil;
    airfoil.m_name = "Bench 2412";
    constexpr int kSide = 100;
    for (int i = 0; i < kSide; ++i) {
        // Dividing by kSide - 1 makes the last t exactly 1, so the sides end at x = 100. The
        // cosine then packs the points at the nose and the trailing edge: the first step moves x
        // by about 0.025, one in the middle by about 1.6.
        const double t = double(i) / (kSide - 1);
        const double x = 100.0 * (1.0 - std::cos(M_PI * t)) / 2.0;
        const double c = x / 100.0;
        // Half the thickness in percent of the chord. The coefficients add up to 0 at c = 1, so
        // the two sides meet in a closed trailing edge.
        const double half = 60.0 * (0.2969 * std::sqrt(c) - 0.126 * c - 0.3516 * c * c + 0.2843 * c * c * c -
                                    0.1036 * c * c * c * c);
        // The two arcs join at c = 0.4, where 12.5 * 0.4 * 0.4 and 2 / 0.36 * 0.36 both give 2,
        // the greatest camber in percent of the chord.
        const double camber = c < 0.4 ? 12.5 * c * (0.8 - c) : 2.0 / 0.36 * (0.2 + 0.8 * c - c * c);
        airfoil.m_upper.AddXY(x, camber + half);
        airfoil.m_lower.AddXY(x, camber - half);
    }
    airfoil.ComputeThicknessCamber();
    return airfoil;
}

void BM_AirfoilModifyPreviewStep(benchmark::State& state)
{
    Environment();
    // Declared before the dialog, which keeps a pointer to it. Closing with IDCANCEL leaves it
    // unwritten.
    CProfilo airfoil = TwoHundredPointAirfoil();
    CDialModificaProfilo dialog(&airfoil, 200.0);
    if (!dialog.Create(nullptr)) {
        state.SkipWithError("the modification dialog did not open");
        return;
    }
    Settle();
    // The id of the thickness spin button in the dialog's table of rows.
    QWidget* spin = ControlOf(dialog, 1683);
    const QList<QAbstractButton*> arrows = spin->findChildren<QAbstractButton*>();
    int step = 0;
    // Opening the dialog has already run the first preview, with the original's section and the
    // fit, so the loop times only the later steps. The viewer updates its window within the click,
    // which puts the repaint into the time.
    for (auto _ : state) {
        // Up and down by turns, so the thickness stays near its own.
        arrows.at(step++ % 2)->click();
    }
    dialog.EndDialog(IDCANCEL);
    dialog.DestroyWindow();
}
BENCHMARK(BM_AirfoilModifyPreviewStep)->Unit(benchmark::kMillisecond);

}  // namespace
