#include "resources/SelectSymbolDlg.h"

#include "drawing/entities/Symbol.h"
#include "drawing/entities/SymbolLibrary.h"

#include "ui/ControlsFixture.h"

#include <QTableView>
#include <QTest>

namespace {

class SelectSymbolDlgTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        for (const char* name : {"Bolt", "Nut", "Rivet"}) {
            CSymbol symbol;
            symbol.m_name = name;
            library.Add(symbol);
        }
    }

    void TearDown() override
    {
        DropModalActions();
        ControlsTest::TearDown();
    }

    // Clicks the row, twice in a row for a double click.
    static void ClickRow(QWidget& window, int row, bool twice)
    {
        QTableView& list = *window.findChild<QTableView*>();
        const QPoint at = list.visualRect(list.model()->index(row, 0)).center();
        if (twice)
            QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at, QApplication::doubleClickInterval() + 50);
    }

    CSymbolLibrary library;
};

TEST_F(SelectSymbolDlgTest, OkOrADoubleClickGivesTheRowsNameAndNoRowGivesNone)
{
    struct Case {
        int row;
        bool doubleClick;
        const char* chosen;
    };
    for (const Case& c : {Case{1, false, "Nut"}, Case{2, true, "Rivet"}, Case{-1, false, ""}}) {
        CSelectSymbolDlg dialog(library);
        int rows = 0;
        OnNextModal([&](QWidget& window) {
            rows = window.findChild<QTableView*>()->model()->rowCount();
            if (c.row >= 0)
                ClickRow(window, c.row, c.doubleClick);
            if (!c.doubleClick)
                ClickControl(window, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK) << c.chosen;
        EXPECT_EQ(rows, 3);
        EXPECT_EQ(dialog.GetChosenName(), CString(c.chosen));
    }
}

}  // namespace
