/*
 * Builds the search or replace dialog on the stack and runs it modally over the control's widget.
 * A click on a find or replace button first reads the fields into the members, then has the
 * control do the work, and the label shows the outcome. Closing reads the fields once more, so the
 * getters hand back what stood in them at the end.
 */
#include "platform/widgets/RichTextFindDialog.h"

#include "platform/widgets/QtText.h"
#include "platform/widgets/RichTextCtrl.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The action role emits neither accepted nor rejected, so a click leaves the dialog open. With
// auto-default off, a focused button added here does not take the Enter key from the default one.
QPushButton* AddButton(QDialogButtonBox& box, const char* text, const char* name)
{
    QPushButton* button = box.addButton(QString::fromUtf8(text), QDialogButtonBox::ActionRole);
    button->setObjectName(QString::fromUtf8(name));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

void CRichTextFindDialog::DoModal(const RichTextQuery& query, const CString& with)
{
    m_query = query;
    m_with = with;
    QDialog dialog(m_control.GetWidget());
    dialog.setWindowTitle(m_replace ? "Replace" : "Search");
    auto* what = new QLineEdit(ToQString(query.text));
    what->setObjectName("findWhat");
    auto* replacement = new QLineEdit(ToQString(with));
    replacement->setObjectName("replaceWith");
    auto* matchCase = new QCheckBox("Match &case");
    matchCase->setObjectName("matchCase");
    matchCase->setChecked(query.matchCase);
    auto* wholeWord = new QCheckBox("Match &whole word only");
    wholeWord->setObjectName("wholeWord");
    wholeWord->setChecked(query.wholeWord);
    auto* backward = new QCheckBox("Search &backward");
    backward->setObjectName("backward");
    backward->setChecked(query.backward);
    auto* news = new QLabel;
    news->setObjectName("news");

    auto* fields = new QFormLayout;
    fields->addRow("Fi&nd what:", what);
    fields->addRow("Re&place with:", replacement);
    // The replacement field exists in both modes because read() always takes its text; hidden in
    // search mode, it passes the caller's replacement through unchanged.
    fields->setRowVisible(replacement, m_replace);
    auto* buttons = new QDialogButtonBox;
    QPushButton* findNext = AddButton(*buttons, "&Find Next", "findNext");
    findNext->setDefault(true);
    QPushButton* replaceOne = m_replace ? AddButton(*buttons, "&Replace", "replace") : nullptr;
    QPushButton* replaceAll = m_replace ? AddButton(*buttons, "Replace &All", "replaceAll") : nullptr;
    buttons->addButton(QDialogButtonBox::Close);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(fields);
    layout->addWidget(matchCase);
    layout->addWidget(wholeWord);
    layout->addWidget(backward);
    layout->addWidget(news);
    layout->addWidget(buttons);

    // Gives false for an empty search text, so a button then does nothing beyond clearing the last
    // message. The lambdas may hold the locals by reference because exec() returns before these go
    // out of scope.
    const auto read = [&] {
        m_query = {ToCString(what->text()), matchCase->isChecked(), wholeWord->isChecked(), backward->isChecked()};
        m_with = ToCString(replacement->text());
        news->clear();
        return !m_query.text.IsEmpty();
    };
    const auto tellFound = [&](bool found) {
        if (!found)
            news->setText("\"" + what->text() + "\" was not found.");
    };
    QObject::connect(findNext, &QPushButton::clicked, &dialog, [&] {
        if (read())
            tellFound(m_control.FindText(m_query));
    });
    if (replaceOne) {
        QObject::connect(replaceOne, &QPushButton::clicked, &dialog, [&] {
            if (read())
                tellFound(m_control.ReplaceText(m_query, m_with));
        });
    }
    if (replaceAll) {
        QObject::connect(replaceAll, &QPushButton::clicked, &dialog, [&] {
            if (read())
                news->setText(QString::number(m_control.ReplaceAll(m_query, m_with)) + " replaced.");
        });
    }
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    dialog.exec();
    // Keeps edits made after the last button click. The result is ignored: an empty search text is
    // a valid final state.
    read();
}
