#include "cad/DynamicElements.h"

namespace {

bool g_dynamicElementsShown = true;

}  // namespace

bool DynamicElementsShown() { return g_dynamicElementsShown; }

void ShowDynamicElements(bool shown) { g_dynamicElementsShown = shown; }
