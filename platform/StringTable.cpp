/*
 * Keeps one process-wide map from id to text behind a reader-writer lock: lookups share it,
 * registration holds it alone. The map is built on first use from the compiled-in rows. Both
 * registering functions go through one helper and differ only in whether the text already held for
 * an id wins.
 */
#include "platform/StringTable.h"

#include <map>
#include <mutex>
#include <shared_mutex>

namespace {

struct Table {
    std::shared_mutex mutex;
    std::map<unsigned, const char*> rows;

    Table()
    {
        size_t count = 0;
        const StringRow* en = EnglishStringRows(count);
        for (size_t i = 0; i < count; ++i)
            rows[en[i].id] = en[i].text;
    }
};

Table& TheTable()
{
    static Table table;
    return table;
}

void Register(const StringRow* rows, size_t n, bool keepExisting)
{
    if (!rows)
        return;
    Table& table = TheTable();
    std::unique_lock lock(table.mutex);
    for (size_t i = 0; i < n; ++i) {
        // A row with a null text is skipped, so LoadResString does not have to build a CString
        // from null.
        if (!rows[i].text)
            continue;
        if (keepExisting)
            table.rows.emplace(rows[i].id, rows[i].text);
        else
            table.rows[rows[i].id] = rows[i].text;
    }
}

}  // namespace

CString LoadResString(unsigned id)
{
    Table& table = TheTable();
    std::shared_lock lock(table.mutex);
    const auto it = table.rows.find(id);
    return it == table.rows.end() ? CString() : CString(it->second);
}

bool HasResString(unsigned id)
{
    Table& table = TheTable();
    std::shared_lock lock(table.mutex);
    return table.rows.count(id) != 0;
}

void RegisterStrings(const StringRow* rows, size_t n)
{
    Register(rows, n, false);
}

void RegisterDefaultStrings(const StringRow* rows, size_t n)
{
    Register(rows, n, true);
}
