#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Starts programs without a shell: the arguments reach the program exactly
// as given, never parsed from a command line. A program name without '/' is
// searched on PATH. Every descriptor above 2 is closed in the child.

// The path of a program found on PATH; empty when there is none.
std::string FindProgramOnPath(const std::string& name);

// Starts the program and lets it run on its own (it is reaped in the
// background). False when it could not be started.
bool SpawnDetached(const std::string& program, const std::vector<std::string>& args);

// Starts the program and waits for it; its exit code, or nothing when it
// could not be started or did not exit normally.
std::optional<int> SpawnAndWait(const std::string& program, const std::vector<std::string>& args);

// Starts the program and waits for it, gathering its standard output: that
// text when it exits with 0; nothing when it could not start, failed, or
// wrote more than maxBytes (it is then stopped).
std::optional<std::string> SpawnAndRead(const std::string& program, const std::vector<std::string>& args,
                                        size_t maxBytes);

// Starts the program and gives its process id, for a caller that ends it and
// waits for it itself (WaitForProcess); nothing when it could not start.
std::optional<int> StartProcess(const std::string& program, const std::vector<std::string>& args);
// The exit code of a started process once it ends; nothing when it ended by
// a signal or is no child of this one.
std::optional<int> WaitForProcess(int pid);
