#pragma once

// The short warning sound of a refused key or a step past a limit.
void MessageBeep();
// How many beeps the program has sounded, for the tests.
unsigned MessageBeepCount();
