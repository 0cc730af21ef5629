#include "app/controls/ProgramResources.h"

#include "app/controls/ShellStrings.h"
#include "platform/StringTable.h"

#include <QtGlobal>

// The resource file's initialiser must be named outside any namespace.
static void InitFormsResource() { Q_INIT_RESOURCE(forms); }

void InitProgramResources()
{
    static const bool done = [] {
        InitFormsResource();
        size_t count = 0;
        const StringRow* rows = ShellStringRows(count);
        RegisterStrings(rows, count);
        return true;
    }();
    (void)done;
}
