#pragma once

// Drawing options that the entity operations read when they run, copied
// from the drawing options record (ApplyOptionGlobals).

// Nonzero: mirroring writes texts mirrored ("MIRRTEXT"); 0 keeps them
// readable.
extern int g_ReverseTextOnMirror;
// Height of texts and attributes given none ("AltezzaTestoDefault").
extern double g_DefaultTextHeight;
