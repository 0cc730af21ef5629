/*
 * Resolves a command id or word to a table row and runs its id on the target. A shortcut calls
 * RunWord with its word, RunWord finds the row and Run hands the id to OnCmdMsg, so each way in
 * passes the same table check. Rows are handed out and remembered as pointers into the tables, not
 * as copies.
 */
#include "platform/widgets/CommandDispatcher.h"

#include "platform/widgets/CmdTarget.h"
#include "platform/widgets/QtText.h"
#include "platform/widgets/Wnd.h"

#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

#include <utility>

namespace {

// Whether every key of the sequence is one Qt knows.
bool NamesKeys(const QKeySequence& keys)
{
    // The loop below would let an empty sequence through, since it has no key to reject.
    if (keys.isEmpty())
        return false;
    for (int i = 0; i < keys.count(); ++i) {
        if (keys[i].key() == Qt::Key_unknown)
            return false;
    }
    return true;
}

}  // namespace

// The window owns the shortcuts; those it has not taken with it yet go with
// the dispatcher.
struct CCommandDispatcher::Shortcuts {
    ~Shortcuts() { Clear(); }
    void Clear()
    {
        // A shortcut already deleted by its window has left a null pointer here, and deleting null
        // does nothing, so none is freed twice.
        for (const QPointer<QShortcut>& key : keys)
            delete key.data();
        keys.clear();
    }
    std::vector<QPointer<QShortcut>> keys;
};

CCommandDispatcher::CCommandDispatcher(CCmdTarget& target)
    : m_target(target), m_shortcuts(std::make_unique<Shortcuts>())
{
}

CCommandDispatcher::~CCommandDispatcher() = default;

void CCommandDispatcher::AddTable(CommandTable table)
{
    // Tables are told apart by the address of their first row, not by their contents.
    for (const CommandTable& held : m_tables) {
        if (held.data() == table.data())
            return;
    }
    m_tables.push_back(table);
}

// The first match wins, so a row in an earlier table hides one with the same id in a later table.
const CommandRow* CCommandDispatcher::Find(UINT id) const
{
    for (const CommandTable& table : m_tables) {
        for (const CommandRow& row : table) {
            if (row.id == id)
                return &row;
        }
    }
    return nullptr;
}

const CommandRow* CCommandDispatcher::FindWord(std::string_view word) const
{
    // Rows that cannot be typed hold the empty word; without this test an empty line would match
    // the first of them.
    if (word.empty())
        return nullptr;
    for (const CommandTable& table : m_tables) {
        for (const CommandRow& row : table) {
            if (row.word == word)
                return &row;
        }
    }
    return nullptr;
}

bool CCommandDispatcher::Run(UINT id)
{
    const CommandRow* row = Find(id);
    if (!row)
        return false;
    // Kept before the handler runs: it may close the window and this with it.
    const CommandRow* before = std::exchange(m_last, row);
    // After true, no member may be touched, as this object may be gone.
    if (m_target.OnCmdMsg(id))
        return true;
    // Nobody handled the command, so the one before it counts as the last again.
    m_last = before;
    return false;
}

bool CCommandDispatcher::RunWord(std::string_view word)
{
    const CommandRow* row = FindWord(word);
    return row && Run(row->id);
}

std::vector<CString> CCommandDispatcher::BindShortcuts(CWnd& window, const std::map<CString, CString>& keys)
{
    // The old keys go first, even when none of the new ones can be bound.
    m_shortcuts->Clear();
    std::vector<CString> unknown;
    QWidget* widget = window.GetWidget();
    for (const auto& [key, word] : keys) {
        const QKeySequence sequence = QKeySequence::fromString(ToQString(key), QKeySequence::PortableText);
        if (!NamesKeys(sequence)) {
            unknown.push_back(key);
            continue;
        }
        // Tested after the key check, so unknown keys are reported even for a window without a
        // widget.
        if (!widget)
            continue;
        auto* shortcut = new QShortcut(sequence, widget);
        // The word is copied, as the map may be gone when the key is pressed. The captured this
        // stays valid because the dispatcher deletes its remaining shortcuts when it goes.
        QObject::connect(shortcut, &QShortcut::activated, shortcut, [this, word = word.str()] { RunWord(word); });
        m_shortcuts->keys.emplace_back(shortcut);
    }
    return unknown;
}
