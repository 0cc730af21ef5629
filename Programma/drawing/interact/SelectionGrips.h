#pragma once

class CTLXCurves;

// The view option "grips on selection": every selected entity of the
// collection but a text (kind 13) is selected again in grip mode, which
// switches its grips on for the next paint and for grip picking.
void ShowGripsOnSelection(CTLXCurves& curves);
