/*
 * Drives a list control with simulated mouse events and reads back what it shows. Click points are
 * worked out from the Qt view behind the control, so a click goes through the view's own hit
 * testing, while the texts are read through the control or the view's model. The list has to be
 * created before any helper here touches it. A recording parent keeps the messages of its lists in
 * order, and a scoped object swaps the registered strings while a test runs.
 */
#pragma once

#include "ui/EditListCtrl.h"

#include "platform/StringTable.h"
#include "platform/widgets/WidgetTestSupport.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <string>
#include <vector>

// A window that records what its lists tell it.
class RecordingListParent : public CWnd, public CMessageTarget {
public:
    struct Message {
        UINT id;
        WPARAM wParam;
        LPARAM lParam;
        friend bool operator==(const Message&, const Message&) = default;
    };

    RecordingListParent()
    {
        CreateChild(nullptr, 0, CRect{0, 0, 640, 400});
        GetWidget()->show();
    }

    void OnChildMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        messages.push_back({message, wParam, lParam});
    }

    std::vector<Message> messages;
};

// The control must already have its widget, since the cast result is dereferenced at once.
inline QAbstractItemView& ViewOf(CListCtrl& list) { return *qobject_cast<QAbstractItemView*>(list.GetWidget()); }

inline QPoint CellCentre(CListCtrl& list, int row, int column)
{
    QAbstractItemView& view = ViewOf(list);
    return view.visualRect(view.model()->index(row, column)).center();
}

// A click of its own: far enough in time from the last one not to make a double click.
inline void ClickCell(CListCtrl& list, int row, int column, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(ViewOf(list).viewport(), button, Qt::NoModifier, CellCentre(list, row, column),
                      QApplication::doubleClickInterval() + 50);
}

inline void ClickHeader(CListCtrl& list, int column)
{
    auto* view = qobject_cast<QTableView*>(list.GetWidget());
    QHeaderView* header = view->horizontalHeader();
    // The viewport position already allows for horizontal scrolling. A section at 100 that is 60
    // wide is clicked at x 130, its middle and so clear of the resize grips at its edges.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at,
                      QApplication::doubleClickInterval() + 50);
}

// The editor shown over a cell, null when none shows.
inline QLineEdit* ShownEditor(CListCtrl& list)
{
    // isVisible is also false while a parent is hidden, so the list's window must be shown for an
    // editor to be found.
    for (QLineEdit* edit : ViewOf(list).viewport()->findChildren<QLineEdit*>()) {
        if (edit->isVisible())
            return edit;
    }
    return nullptr;
}

inline std::vector<std::string> ColumnTexts(const CListCtrl& list, int column)
{
    std::vector<std::string> texts;
    for (int row = 0; row < list.GetItemCount(); ++row)
        texts.push_back(list.GetItemText(row, column).c_str());
    return texts;
}

inline std::string HeaderText(CListCtrl& list, int column)
{
    return ViewOf(list).model()->headerData(column, Qt::Horizontal).toString().toStdString();
}

// Strings of another language for the test's time; the English ones come back after.
class ScopedTranslation {
public:
    // Scopes do not stack: the end of an inner one registers the English rows, not those of the
    // outer one.
    ScopedTranslation(const StringRow* rows, size_t count) { RegisterStrings(rows, count); }
    ~ScopedTranslation()
    {
        size_t count = 0;
        const StringRow* english = EnglishStringRows(count);
        RegisterStrings(english, count);
    }
    ScopedTranslation(const ScopedTranslation&) = delete;
    ScopedTranslation& operator=(const ScopedTranslation&) = delete;
};
