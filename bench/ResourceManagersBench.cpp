// The layer manager on 2,000 layers beside 20 references of 100 layers each:
// opening it, a state button over every row and a change of sort order,
// each beside filling a plain QTableWidget with the same rows. The line type
// manager on 500 library types: opening it and painting its lists beside
// drawing their 500 previews alone. Each pair runs by turns in one process.

#include "PeerTurns.h"

#include "resources/LayerManagerDlg.h"
#include "resources/LayerManagerDlgIds.h"
#include "resources/LineTypeManagerDlg.h"

#include "drawing/entities/CurveXRefData.h"
#include "drawing/entities/LineType.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/render/LineTypePreview.h"
#include "drawing/styles/ColorPalette.h"
#include "drawing/styles/LineWeightTable.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"
#include "platform/widgets/WinApp.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// These counts set the row total that the plain table in FillPlainTable must match, so the two
// sides of a pair change together.
constexpr int kOwnLayers = 2000;
constexpr int kReferences = 20;
constexpr int kReferenceLayers = 100;
constexpr int kLibraryTypes = 500;

// Wraps the call in a constructor so that it can run as a member of a larger struct. Qt needs its
// application object before a widget or pixmap is made.
struct WidgetApplication {
    WidgetApplication() { EnsureWidgetApplication(); }
};

// Builds a 10 by 10 outline by writing the vertices straight into the record. The zero bulges keep
// the sides straight.
GK_CURVE* Square()
{
    GK_CURVE* record = gk_pline_new(5, 4);
    auto* pline = static_cast<GK_PLINE*>(record->data);
    const double xy[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (int i = 0; i < 4; ++i) {
        pline->vertices[i].x = xy[i][0];
        pline->vertices[i].y = xy[i][1];
        pline->vertices[i].bulge = 0.0;
    }
    // The box derives from the vertices, so it is updated after the last of them is written.
    gk_curve_update_box(record);
    return record;
}

// The drawing and the inputs that the layer dialogs are opened on. The inputs hold addresses of
// this object's own members, so it must stay at one place and outlive the dialogs.
struct LayerDrawing {
    LayerDrawing()
    {
        for (int i = 0; i < kOwnLayers; ++i) {
            CTLXLayer layer(CString::Formatted("Rib%04d", i));
            // Colours run from 0 to 254 and start again: layer 254 gets 254, layer 255 gets 0.
            layer.m_color = int16_t(i % 255);
            curves.GetLayers().AddLayer(layer);
        }
        // Each reference carries a drawing of its own, built here in memory. The layer names
        // Spar000 to Spar099 repeat in each of them, and only the path, Wing00 to Wing19, differs.
        for (int r = 0; r < kReferences; ++r) {
            CTLXCurve& reference = *curves.AddNew();
            reference.SetGeometry(Square(), false, CTLXCurve::kXRef);
            auto data = std::make_unique<CCurveXRefData>();
            data->m_path = CString::Formatted("/plans/Wing%02d.kv1", r);
            data->m_curves = std::make_unique<CTLXCurves>();
            for (int i = 0; i < kReferenceLayers; ++i)
                data->m_curves->GetLayers().AddLayer(CTLXLayer(CString::Formatted("Spar%03d", i)));
            data->m_loaded = 1;
            // The move empties data, so the path, layers and loaded mark are set before it.
            reference.SetKindData(std::move(data));
        }
        weights.BuildWeightNames();
        inputs.curves = &curves;
        inputs.palette = &palette;
        inputs.lineTypes = &curves.GetLineTypes();
        inputs.lineWeights = &weights;
    }

    // Members are constructed in the order of declaration, so this one stays first: the
    // application is set up before the curves and tables.
    WidgetApplication application;
    CTLXCurves curves;
    CColorPalette palette;
    CLineWeightTable weights;
    CLayerManagerInputs inputs;
};

LayerDrawing& TheDrawing()
{
    // Built on the first call and then shared by the three layer benchmarks, which fetch it before
    // their timed runs. Whatever a dialog changes in it is still there for the next benchmark.
    static LayerDrawing drawing;
    return drawing;
}

// 2000 + 1 + 20 * 100 = 4001 rows.
constexpr int kRows = kOwnLayers + 1 + kReferences * kReferenceLayers;
constexpr int kColumns = 13;

// The yardstick: the same number of rows and columns of text in a plain table.
void FillPlainTable()
{
    QTableWidget table(kRows, kColumns);
    table.resize(800, 400);
    // The table owns its items, so a run makes 4001 * 13 = 52,013 of them and frees them again
    // when the table goes out of scope. It is never shown, so painting is no part of the
    // yardstick.
    for (int row = 0; row < kRows; ++row) {
        table.setItem(row, 0, new QTableWidgetItem(QString::number(row)));
        table.setItem(row, 1, new QTableWidgetItem(QStringLiteral("Rib%1").arg(row, 4, 10, QLatin1Char('0'))));
        // Columns 2 to 7 read "On" and columns 8 to 12 read "7".
        for (int column = 2; column < kColumns; ++column)
            table.setItem(row, column, new QTableWidgetItem(column < 8 ? QStringLiteral("On") : QStringLiteral("7")));
    }
}

// Acts as a user's click would. Setting a radio button from code does not emit its clicked signal,
// so the command is sent by hand; the button is checked first, so that a handler reading it finds
// the new choice. Other controls get the command alone.
void Click(CLayerManagerDlg& dialog, UINT id)
{
    if (CWnd* control = dialog.GetDlgItem(id)) {
        if (auto* radio = qobject_cast<QRadioButton*>(control->GetWidget()))
            radio->setChecked(true);
    }
    dialog.OnCmdMsg(id);
}

void BM_LayerManagerOpen(benchmark::State& state)
{
    LayerDrawing& drawing = TheDrawing();
    bench::RunByTurns(
        state,
        [&] {
            // A new dialog for each run, so the time covers construction, creation and destruction
            // together.
            CLayerManagerDlg dialog(drawing.inputs);
            dialog.Create(nullptr);
            dialog.DestroyWindow();
        },
        {{"qtablewidget", FillPlainTable}});
}
// With manual time the library takes the times set on the state instead of clocking the loop
// itself, which suits a loop that also runs a peer.
BENCHMARK(BM_LayerManagerOpen)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LayerManagerStateButtonOverAllRows(benchmark::State& state)
{
    LayerDrawing& drawing = TheDrawing();
    CLayerManagerDlg dialog(drawing.inputs);
    dialog.Create(nullptr);
    // Selecting the rows once, before the runs, keeps it out of the measured click.
    Click(dialog, LayerManagerDlgIds::kSelectAll);
    bool off = true;
    bench::RunByTurns(
        state,
        [&] {
            // Off and on alternate, so a run does not merely repeat the state that the run before
            // it set.
            Click(dialog, off ? LayerManagerDlgIds::kTurnOff : LayerManagerDlgIds::kTurnOn);
            off = !off;
        },
        {{"qtablewidget", FillPlainTable}});
    dialog.DestroyWindow();
}
BENCHMARK(BM_LayerManagerStateButtonOverAllRows)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LayerManagerSortChange(benchmark::State& state)
{
    LayerDrawing& drawing = TheDrawing();
    CLayerManagerDlg dialog(drawing.inputs);
    dialog.Create(nullptr);
    // Flipped after each run, so that two runs in a row never ask for the same order.
    bool byId = true;
    bench::RunByTurns(
        state,
        [&] {
            Click(dialog, byId ? LayerManagerDlgIds::kSortById : LayerManagerDlgIds::kSortByName);
            byId = !byId;
        },
        {{"qtablewidget", FillPlainTable}});
    dialog.DestroyWindow();
}
BENCHMARK(BM_LayerManagerSortChange)->UseManualTime()->Unit(benchmark::kMillisecond);

struct LineTypeLibrary {
    LineTypeLibrary()
    {
        for (int i = 0; i < kLibraryTypes; ++i) {
            CLineType type(CString::Formatted("Dash%03d", i));
            type.m_description = "dash and gap";
            type.m_dashPoints.AddXY(0, 0, 1);
            // The two remainders repeat after 7 and 5 types, so the library holds 35 different
            // patterns: type 8 gets 2 and 5 here, and type 35 has the same points as type 0.
            type.m_dashPoints.AddXY(1 + i % 7, 0, 1);
            type.m_dashPoints.AddXY(2 + i % 5, 0, 0);
            // The length comes from the dash points, so it is computed once they are in and before
            // the type goes into the library.
            type.ComputePatternLength();
            library.Add(type);
        }
    }

    WidgetApplication application;
    CTLXCurves curves;
    CLineTypeTable library;
};

void BM_LineTypeManagerOpen(benchmark::State& state)
{
    // Static, because the library may call this function several times while it settles the number
    // of iterations; the 500 types are built only once.
    static LineTypeLibrary types;
    bench::RunByTurns(
        state,
        [&] {
            CLineTypeManagerDlg dialog(types.curves, types.library, "/nonexistent/", false);
            dialog.Create(nullptr);
            // The lists draw the previews of the rows in view when they paint.
            for (QTableView* list : dialog.GetWidget()->findChildren<QTableView*>())
                benchmark::DoNotOptimize(list->viewport()->grab());
            // What the dialog's event loop would handle before it closes.
            QCoreApplication::sendPostedEvents();
            dialog.DestroyWindow();
        },
        {{"previews", [&] {
              // Draws the whole library, while the dialog's lists draw only the rows in view, so
              // the peer can do more drawing than the dialog does.
              for (int i = 0; i < types.library.GetSize(); ++i)
                  benchmark::DoNotOptimize(DrawLineTypePreview(*types.library.GetAt(i), 150, 16));
          }}});
}
BENCHMARK(BM_LineTypeManagerOpen)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
