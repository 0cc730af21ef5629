/*
 * Keeps the shell's texts in a constant table and hands out its address and row count.
 */
#include "ui/ShellStrings.h"

#include <iterator>

namespace {

// Ids are unique and ascend with gaps. A text with %s needs exactly one string argument when it is
// formatted, so a reworded text must keep that mark. The backup filter holds pairs of label and
// pattern parted by bars and closes with two bars, the form the Windows file dialogs of MFC take.
// Long texts are split into adjacent literals that the compiler joins, so a comma between the
// pieces would break the row.
const StringRow kShell[] = {
    {57345, "Ready"},
    {61447, "'%s'"},
    {61448, "Take also a look at this forum:"},
    {61840, "Unable to load mail system support."},
    {61841, "Mail system DLL is invalid."},
    {61842, "Send Mail failed to send message."},
    {62876, "Loading in progress..."},
    {63235, "Velmora"},
    {63237, "Cad #1"},
    {63241, "Modify"},
    {63242, "Snap"},
    {63274, "Format"},
    {63869, "Printer\n'%s'\nnot found."},
    {63870, "Impossible to select printer\n'%s'"},
    {63916, "The application reported an execution problem.\n\nYou can now save your open drawings, we suggest you "
            "to restart the application then."},
    {63917, "Velmora: error report log"},
    {63918, "Velmora: error report log - here attached the log file"},
    {63919, "To improve Velmora's performances the Graviel Team asks for your help.\nYou can help us to fix this "
            "problem by sending an email compiled by Velmora with a log about the involved problem.\n\nWill you send "
            "us the email with the report log about this problem ?\nThanks in advance for your cooperation!"},
    {63920, "Thank you for your cooperation!"},
    {63921, "Restart Velmora and re-open current drawings?"},
    {63922, "Will you save the modified files?\n\nWe suggest you to save them with a new name, for maximum safety of "
            "your documents."},
    {64006, "Impossible to run Velmora on this Windows version.\nVelmora requires Windows NT/2000/XP/Vista to run."},
    {64034, "Cam #1"},
    {64035, "Modify Cam"},
    {64036, "Snap Cam"},
    {64037, "Format Cam"},
    {64039, "Backup of Cad file (*.bck1)|*.bck1|Backup of Cam file (*.bck2)|*.bck2||"},
    {64057, "Moving starting point"},
    {64406, "An instance of this application is already running!"},
    {64826, "Impossible to run the file '%s'"},
    {64827, "I cannot run the 3D Viewer, the process is actually owned by another application.\nTry again in a few "
            "seconds or close the other suiteXXX application using the 3D Viewer"},
    {64828, "Impossible to communicate with the Viewer, system problem"},
};

}  // namespace

// The rows have static storage: the pointer stays good for the whole run and the caller must not
// free it. The count is taken from the array, so an added row is included without further change.
const StringRow* ShellStringRows(size_t& count)
{
    count = std::size(kShell);
    return kShell;
}
