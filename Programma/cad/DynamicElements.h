#pragma once

// Whether the CAD views draw their dynamic elements (snap markers, tracking
// lines, tooltips, rubber bands): program-wide, on at the start; a dynamic
// zoom clears it and the end of a command sets it again.
bool DynamicElementsShown();
void ShowDynamicElements(bool shown);
