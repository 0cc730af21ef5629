#pragma once

#include "platform/CString.h"

#include <cstdint>

// Faults nobody can catch (a bad memory access, an illegal instruction, an
// integer division by zero, an abort) end the program, never resumed. Before
// it ends, the handler writes the crash log (the fault's name, then the
// action log) as "log.txt" in the temporary folder, has emergency copies of
// the modified drawings written through their backups, and starts the
// program again with "--crashed <log>" and those copies, so that the new
// instance reports the fault and can open them.

// Where the handler writes and whom it starts; set once the folders are
// known. The instance lock's descriptor is closed so the new instance may
// run.
void SetFatalSignalContext(const CString& logPath, const CString& program, int instanceLockFd);
void InstallFatalSignalHandlers();

// The report's fault code for a signal and its detail code
// (0xC0000005 access violation, 0xC0000094 integer division by zero ...).
uint32_t SignalExceptionCode(int signal, int detail);
