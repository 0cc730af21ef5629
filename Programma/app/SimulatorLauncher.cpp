/*
 * Passes a byte package to another program of the suite through a named shared block and starts
 * that program. The order matters: the block is filled before the start, so the data is there when
 * the new program looks for it, and afterwards CKeptHandles owns the block.
 */
#include "app/SimulatorLauncher.h"

#include "app/KeptHandles.h"
#include "platform/FramedSharedBlock.h"
#include "platform/ProcessLauncher.h"
#include "platform/Reporter.h"
#include "platform/StringTable.h"
#include "platform/UserFolders.h"
#include "platform/widgets/WaitCursor.h"

namespace {

constexpr unsigned kNoCommunication = 64828;
constexpr unsigned kOwnedByAnother = 64827;
constexpr unsigned kCannotRun = 64826;

// The programs of the suite lie in this program's folder; their names are
// given as the Windows programs', with ".exe".
CString ProgramBesideThisOne(const char* programName)
{
    CString name(programName ? programName : "");
    // The comparison ignores case: "Viewer.EXE" becomes "Viewer", while a name without the ending
    // stays whole.
    if (name.Right(4).CompareNoCase(".exe") == 0)
        name = name.Left(name.GetLength() - 4);
    return CString(ExecutableFolder()) + name;
}

}  // namespace

bool Run3DViewer(std::vector<uint8_t> package, const char* mappingName, const char* programName, CKeptHandles& kept)
{
    auto wait = std::make_unique<CWaitCursor>();
    // Done before the new block is made, which may use the same mapping name.
    kept.CloseAll();
    CSharedMemory::Status status;
    auto block = WriteFramedBlock(mappingName ? mappingName : "", package, status);
    package.clear();
    if (!block) {
        // The wait cursor ends before the message box asks for a click.
        wait.reset();
        AfxMessageBox(status == CSharedMemory::Status::inUse ? kOwnedByAnother : kNoCommunication,
                      MessageKind::Error);
        return false;
    }
    const CString program = ProgramBesideThisOne(programName);
    const bool started = SpawnDetached(program.str(), {});
    wait.reset();
    if (!started) {
        CString message = LoadResString(kCannotRun);
        message.Replace("%s", program);
        AfxMessageBox(message, MessageKind::Error);
    }
    kept.Keep(std::move(block));
    return started;
}
