#pragma once

// Fonts and text need Qt's application object. The program makes its own
// at start-up; code that draws without one (tests, benchmarks, tools) gets
// one here, on the offscreen platform when there is no display.
void EnsureGuiApplication();
