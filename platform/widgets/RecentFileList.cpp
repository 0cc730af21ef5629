/*
 * Keeps a bounded list of paths, newest first, and carries it between the settings and a menu.
 * Add, Remove and ReadList change the list in memory; WriteList and UpdateMenu must be called
 * afterwards to store or show it. In the menu, the item with the first id is reused and the others
 * are made anew at each update.
 */
#include "platform/widgets/RecentFileList.h"

#include "platform/SettingsStore.h"
#include "platform/widgets/CommandActions.h"
#include "platform/widgets/QtText.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include <algorithm>

namespace {

CString KeyOf(int index) { return CString::Formatted("File%d", index + 1); }

}  // namespace

CRecentFileList::CRecentFileList(UINT firstCommandId, int size, const char* section)
    : m_firstId(firstCommandId), m_maxSize(size), m_section(section)
{
}

// A path already listed moves to the front: with size 3, adding B to A, B, C gives B, A, C, and
// adding D then gives D, B, A.
void CRecentFileList::Add(const char* path)
{
    if (!path || !*path || m_maxSize <= 0)
        return;
    // Copied before the erase, since the path may point into a string of this very list.
    const CString file(path);
    std::erase(m_files, file);
    m_files.insert(m_files.begin(), file);
    if (int(m_files.size()) > m_maxSize)
        m_files.resize(size_t(m_maxSize));
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < GetSize())
        m_files.erase(m_files.begin() + index);
}

// Empty and repeated entries are skipped, so a gap in the stored numbers closes up.
void CRecentFileList::ReadList(const CSettingsStore& store)
{
    m_files.clear();
    for (int i = 0; i < m_maxSize; ++i) {
        const CString file = store.GetProfileString(m_section, KeyOf(i));
        if (!file.IsEmpty() && std::find(m_files.begin(), m_files.end(), file) == m_files.end())
            m_files.push_back(file);
    }
}

void CRecentFileList::WriteList(CSettingsStore& store) const
{
    // Writes every slot, blank past the end, so that entries of a formerly longer list do not
    // return at the next read.
    for (int i = 0; i < m_maxSize; ++i)
        store.WriteProfileString(m_section, KeyOf(i), i < GetSize() ? m_files[size_t(i)].c_str() : "");
}

void CRecentFileList::UpdateMenu(QMenu& menu) const
{
    QAction* first = nullptr;
    for (QAction* action : menu.actions()) {
        const UINT id = ActionCommandId(action);
        if (id == m_firstId) {
            first = action;
        } else if (id > m_firstId && id < m_firstId + UINT(m_maxSize)) {
            // Clears the items of an earlier update: with first id 100 and size 4, those are 101
            // to 103. The loop runs over a copy of the action list, so removing is fine here.
            menu.removeAction(action);
            // Deferred, as the update may run while this action's own signal is being handled.
            action->deleteLater();
        }
    }
    if (!first)
        return;
    // Saved once, before a file name replaces the text; an empty list shows it again.
    if (!first->property("placeholder").isValid())
        first->setProperty("placeholder", first->text());
    if (m_files.empty()) {
        first->setText(first->property("placeholder").toString());
        return;
    }
    const QList<QAction*> actions = menu.actions();
    const qsizetype next = actions.indexOf(first) + 1;
    // Null when the recent item is the last one, and insertAction then appends. Inserting each
    // item before the same action keeps the files in order.
    QAction* before = next < actions.size() ? actions[next] : nullptr;
    for (int i = 0; i < GetSize(); ++i) {
        QAction* action = first;
        if (i > 0) {
            action = new QAction(&menu);
            action->setProperty("ctrlId", m_firstId + UINT(i));
            menu.insertAction(before, action);
        }
        action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(ToQString(m_files[size_t(i)])).fileName()));
        action->setToolTip(ToQString(m_files[size_t(i)]));
    }
}
