#pragma once

// Makes the shell's texts available; call once before the first window
// (repeated calls do no harm). The libraries' forms need no call: each
// library's templates are registered when the program starts.
void InitProgramResources();
