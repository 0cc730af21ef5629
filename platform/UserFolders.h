#pragma once

#include <string>

// Every folder returned ends with '/'.

// $HOME when absolute, else the user's home folder from the password database.
std::string HomeFolder();
// XDG_DOCUMENTS_DIR from $XDG_CONFIG_HOME/user-dirs.dirs, else $HOME/Documents.
std::string DocumentsFolder();
// $XDG_DATA_HOME, else $HOME/.local/share.
std::string DataHomeFolder();
// $XDG_CONFIG_HOME, else $HOME/.config.
std::string ConfigHomeFolder();
// $VELMORA_DATA_DIR; else <install prefix>/share/velmora when the program runs
// from <install prefix>/bin; else the source tree's res/ (build tree).
std::string InstalledDataFolder();
// The running program's own folder (where the programs of the suite lie).
std::string ExecutableFolder();
// The running program's file name without folder and extension.
std::string ExecutableName();
// A folder only this user can open, for locks, sockets and other run-time
// files: $XDG_RUNTIME_DIR/velmora/, else /tmp/velmora-<uid>/. Created with
// mode 0700; empty when it cannot be made or is not a plain folder owned by
// this user (a link or another user's folder is never used).
std::string PrivateRuntimeFolder();
// mkdir -p; true when the folder exists afterwards.
bool EnsureFolder(const std::string& folder);
