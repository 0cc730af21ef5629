// Sorting an editable report list of 10,000 rows by a text, a decimal, a
// hexadecimal and a date column, beside QTreeWidget's own sort of the same
// rows, by turns in one process. Each call sorts the other way round from
// the last, so every call moves the rows.

#include "PeerTurns.h"

#include "platform/widgets/WinApp.h"
#include "ui/EditListCtrl.h"

#include <QTreeWidget>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// Fills two list widgets with the same generated rows and times a sort of each for the column
// named by the benchmark argument. The widgets are built on first use and shared by the runs of
// the different columns, so a run meets the row order the one before it left. Each side keeps its
// own sort direction and flips it after sorting.
constexpr int kRows = 10000;
constexpr int kColumns = 4;

std::vector<std::vector<std::string>> MakeRows()
{
    // The fixed seed gives a build the same rows every time, so its runs can be compared.
    std::mt19937 random(33);
    std::uniform_int_distribution<int> any(0, 1 << 30);
    const char* const words[] = {"Wing", "Rib", "Spar", "Flap", "Aileron", "Tip", "Root", "Hole"};
    std::vector<std::vector<std::string>> rows;
    char text[64];
    for (int i = 0; i < kRows; ++i) {
        std::vector<std::string> row;
        std::snprintf(text, sizeof text, "%s %d", words[any(random) % 8], any(random) % 100000);
        row.push_back(text);
        // Spans -1000.000 to 999.999: a draw of 1234567 becomes 234.567.
        std::snprintf(text, sizeof text, "%.3f", (any(random) % 2000000) / 1000.0 - 1000.0);
        row.push_back(text);
        // No leading zeros, so the width varies and text order differs from value order: "100"
        // sorts before "FF" as text but is the larger number in the reverse case "FF" against
        // "1F".
        std::snprintf(text, sizeof text, "%X", unsigned(any(random)));
        row.push_back(text);
        // Days stop at 28 so that the date exists in every month.
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", 1990 + any(random) % 40, 1 + any(random) % 12,
                      1 + any(random) % 28, any(random) % 24, any(random) % 60);
        row.push_back(text);
        rows.push_back(row);
    }
    return rows;
}

// The Qt application comes before the widgets.
struct WidgetApplication {
    WidgetApplication() { EnsureWidgetApplication(); }
};

struct Lists {
    Lists()
    {
        const auto rows = MakeRows();
        ours.Create(nullptr, 1, CRect{0, 0, 600, 400});
        ours.SetColumns("Text,100;Decimal,100;Hex,100;Date,100");
        tree.setColumnCount(kColumns);
        tree.resize(600, 400);
        QList<QTreeWidgetItem*> items;
        for (int r = 0; r < kRows; ++r) {
            ours.InsertRow(r, rows[size_t(r)][0].c_str());
            auto* item = new QTreeWidgetItem;
            for (int c = 0; c < kColumns; ++c) {
                ours.SetCellText(r, c, rows[size_t(r)][size_t(c)].c_str());
                item->setText(c, QString::fromStdString(rows[size_t(r)][size_t(c)]));
            }
            items.push_back(item);
        }
        // Added in one call; the tree takes ownership of the items.
        tree.addTopLevelItems(items);
    }

    // Members are built in declaration order, so this one must stay above the widgets.
    WidgetApplication application;
    CEditListCtrl ours;
    QTreeWidget tree;
};

Lists& TheLists()
{
    // Built at the first call, not at program start when the benchmarks are registered.
    static Lists lists;
    return lists;
}

void BM_EditListSort10kRows(benchmark::State& state)
{
    Lists& lists = TheLists();
    const int column = int(state.range(0));
    bool ascending = true;
    bool treeAscending = true;
    bench::RunByTurns(
        state,
        [&] {
            lists.ours.Sort(column, ascending);
            ascending = !ascending;
        },
        {{"qtreewidget", [&] {
              lists.tree.sortItems(column, treeAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
              treeAscending = !treeAscending;
          }}});
}
// One run for each column, 0 to 3, in the order text, decimal, hexadecimal, date.
BENCHMARK(BM_EditListSort10kRows)
    ->ArgName("column")
    ->DenseRange(0, kColumns - 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
