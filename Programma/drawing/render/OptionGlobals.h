#pragma once

// Copies the drawing options that the entity operations and the drawing
// context keep as program-wide values: the text reversal on mirroring, the
// default text height and the colour of the CAM material block. Called
// after the options are loaded and after an options sheet changes them.
void ApplyOptionGlobals();
