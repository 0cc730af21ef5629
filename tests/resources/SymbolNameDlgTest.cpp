#include "resources/SymbolNameDlg.h"
#include "resources/SymbolNameDlgIds.h"

#include "drawing/entities/Symbol.h"
#include "drawing/entities/SymbolLibrary.h"

#include "ui/ControlsFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

using namespace SymbolNameDlgIds;

class SymbolNameDlgTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        for (const char* name : {"Bolt", "Nut"}) {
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

    static QLineEdit& NameEdit(QWidget& window)
    {
        for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
            if (WidgetControlId(edit) == kName)
                return *edit;
        }
        throw std::runtime_error("no name edit");
    }

    static bool OkEnabled(QWidget& window)
    {
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            if (WidgetControlId(button) == IDOK)
                return button->isEnabled();
        }
        return false;
    }

    CSymbolLibrary library;
};

TEST_F(SymbolNameDlgTest, OnlyLettersAndDigitsAreTakenAndAtMost64)
{
    CSymbolNameDlg dialog(library);
    QString typed;
    QString longest;
    bool okAtFirst = true;
    OnNextModal([&](QWidget& window) {
        okAtFirst = OkEnabled(window);
        QLineEdit& edit = NameEdit(window);
        QTest::keyClicks(&edit, "a b.c/d9");
        typed = edit.text();
        QTest::keyClicks(&edit, QString(100, 'x'));
        longest = edit.text();
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(okAtFirst);
    EXPECT_EQ(typed, QString("abcd9"));
    EXPECT_EQ(longest.size(), 64);
    EXPECT_EQ(dialog.m_name.GetLength(), 64);
}

TEST_F(SymbolNameDlgTest, AListedNameAsksBeforeOverwritingAndNoKeepsTheDialog)
{
    CSymbolNameDlg dialog(library);
    reporter.answers.push_back(Answer::No);
    reporter.answers.push_back(Answer::Yes);
    QString filled;
    bool stayed = false;
    OnNextModal([&](QWidget& window) {
        auto* view = window.findChild<QTableView*>();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(1, 0)).center());
        filled = NameEdit(window).text();
        ClickControl(window, IDOK);
        stayed = window.isVisible();
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(filled, QString("Nut"));
    EXPECT_TRUE(stayed);
    ASSERT_EQ(reporter.messages.size(), 2u);
    EXPECT_EQ(reporter.messages[0].text, CString("A symbol with this name already exists, will you overwrite it?"));
    EXPECT_EQ(dialog.m_name, CString("Nut"));
}

TEST_F(SymbolNameDlgTest, PastedSpacesAreRefusedOnOk)
{
    CSymbolNameDlg dialog(library);
    bool stayed = false;
    OnNextModal([&](QWidget& window) {
        QLineEdit& edit = NameEdit(window);
        QApplication::clipboard()->setText("   ");
        edit.setFocus();
        QTest::keySequence(&edit, QKeySequence::Paste);
        ClickControl(window, IDOK);
        stayed = window.isVisible();
        ClickControl(window, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, CString("The symbol name is missing, or it includes some invalid chars"));
}

}  // namespace
