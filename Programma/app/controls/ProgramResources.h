#pragma once

// Makes the program's dialog, menu and toolbar templates and the shell's
// texts available; call once before the first window (repeated calls do no
// harm).
void InitProgramResources();
