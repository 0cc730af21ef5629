#pragma once

#include "platform/CString.h"

#include <cstdint>
#include <vector>

// What happens when something goes wrong in a command. A C++ exception
// thrown inside a user-interface handler is caught there and reported here;
// the program goes on. Once a minute at most: a line naming the handler and
// the exception's text go into the action log, the user hears of it, may
// save the modified drawings and may mail the error report.
void ReportCaughtException(const char* place, const char* what);

// Asks to save the modified CAD drawings (when there are any) and saves each
// under a name the user chooses; gives the paths of all open CAD drawings
// that have one, so they can be opened again after a restart.
std::vector<CString> SaveModifiedDrawings();

// Asks to send the error report; then writes "log.txt" in the temporary
// folder (system information, then the action log) and hands it to the mail
// program. Nothing more when the log cannot be written.
void SendErrorReport();
// Mails an existing crash log (the one a fault left), when the user agrees.
void OfferCrashLog(const CString& logPath);

// Puts the system information lines at the front of the action log.
void FormatSystemInfo();

// A fault ended the previous run: the user hears of it and may mail its log;
// when drawings were saved for a restart, whether to open them again (the
// list is emptied when not).
void ReportPreviousCrash(const CString& logPath, std::vector<CString>& drawings);

// "EXCEPTION_ACCESS_VIOLATION" and the others of the fault codes the report
// knows; "UNKNOWN_EXCEPTION" for any other.
const char* ExceptionCodeName(uint32_t code);
