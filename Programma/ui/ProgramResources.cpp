#include "ui/ProgramResources.h"

#include "ui/ShellStrings.h"
#include "platform/StringTable.h"

void InitProgramResources()
{
    static const bool done = [] {
        size_t count = 0;
        const StringRow* rows = ShellStringRows(count);
        RegisterStrings(rows, count);
        return true;
    }();
    (void)done;
}
