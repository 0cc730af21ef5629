#pragma once

#include <functional>
#include <string>
#include <typeinfo>

// Every user-interface handler runs through RunHandler: a C++ exception
// thrown inside it never leaves the handler (the event loop cannot carry
// it); it goes to the program's exception hook, and the program goes on.
// The place is "Class::Method", the text the trace and the report show.

using HandlerEntryHook = std::function<void(const char* place)>;
using HandlerExceptionHook = std::function<void(const char* place, const char* what)>;

// The program installs its action log and its error report; by default
// nothing is logged and exceptions are written to stderr.
void SetHandlerHooks(HandlerEntryHook onEntry, HandlerExceptionHook onException);

// An exception a handler caught itself, to the program's exception hook.
void ReportHandlerException(const char* place, const char* what);

// Runs the body; with logEntry the entry hook hears the place first. False
// when the body threw.
bool RunHandler(const char* place, const std::function<void()>& body, bool logEntry = true);

// "Class::Method" for an object's dynamic class.
std::string HandlerPlace(const std::type_info& type, const char* method);
