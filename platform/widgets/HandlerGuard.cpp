/*
 * Runs handler bodies behind a catch-all and passes what they throw to one exception hook, or to
 * stderr while none is set. Both hooks live in one function-local static and are replaced as a
 * pair, so passing an empty function switches that hook off.
 */
#include "platform/widgets/HandlerGuard.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>

namespace {

struct Hooks {
    HandlerEntryHook onEntry;
    HandlerExceptionHook onException;
};

Hooks& TheHooks()
{
    static Hooks hooks;
    return hooks;
}

}  // namespace

void ReportHandlerException(const char* place, const char* what)
{
    if (TheHooks().onException)
        TheHooks().onException(place, what);
    else
        std::fprintf(stderr, "%s: %s\n", place, what);
}

void SetHandlerHooks(HandlerEntryHook onEntry, HandlerExceptionHook onException)
{
    TheHooks() = Hooks{std::move(onEntry), std::move(onException)};
}

bool RunHandler(const char* place, const std::function<void()>& body, bool logEntry)
{
    if (logEntry && TheHooks().onEntry)
        TheHooks().onEntry(place);
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        ReportHandlerException(place, e.what());
    } catch (...) {
        ReportHandlerException(place, "unknown exception");
    }
    return false;
}

std::string HandlerPlace(const std::type_info& type, const char* method)
{
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string place = status == 0 && name ? name : type.name();
    // The demangled name is a malloc'ed buffer that the caller must free; on failure it is null,
    // which free accepts.
    std::free(name);
    return place + "::" + method;
}
