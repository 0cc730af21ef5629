/*
 * One function-local map, built on first use, holds the handlers by kind; a pointer that was found
 * stays valid until its kind is erased, and replacing the handler changes what it points to.
 */
#include "drawing/entities/ExplodeHandlers.h"

#include <map>

namespace {

std::map<int16_t, CExplodeHandler>& Handlers()
{
    static std::map<int16_t, CExplodeHandler> handlers;
    return handlers;
}

}  // namespace

void SetExplodeHandler(int16_t kind, CExplodeHandler handler)
{
    if (handler)
        Handlers()[kind] = std::move(handler);
    else
        Handlers().erase(kind);
}

const CExplodeHandler* FindExplodeHandler(int16_t kind)
{
    const auto found = Handlers().find(kind);
    return found == Handlers().end() ? nullptr : &found->second;
}
