#pragma once

#include <cstdint>
#include <vector>

class CKeptHandles;

// Hands a package to another program of the suite and starts it: the bytes
// go into the owner-only shared block of the mapping name, framed as a
// uint32 total (n + 4) and the n bytes, and the program starts from the
// program's own folder without arguments and without a shell. The block is
// kept five seconds (whether or not the start succeeded). Earlier blocks are
// let go first. Failures are told to the user; false then.
//   - the block cannot be made or filled: 64828;
//   - the name is held by another running program: 64827;
//   - the program cannot be started: 64826 with its path.
bool Run3DViewer(std::vector<uint8_t> package, const char* mappingName, const char* programName,
                 CKeptHandles& kept);
