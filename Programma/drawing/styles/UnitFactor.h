#pragma once

// The unit factor of the CAD or CAM drawing whose window is active (1.0 for
// millimetre drawings, 25.4 for inch drawings); new text and dimension styles
// divide their millimetre defaults by it. User-interface thread only.
extern double g_CurrentUnitFactor;
