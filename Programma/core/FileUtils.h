#pragma once

#include "platform/CString.h"

#include <cstdint>
#include <string>
#include <vector>

class CFileException;

// File-name and folder helpers shared by every subsystem that touches files.
// Paths are native ('/'); folders end with '/' where the program composes them.

// A path that does not exist yet: "part.dxf" -> "part_1.dxf" -> "part_2.dxf";
// a counter of more than two digits is not taken ("part_100.dxf" ->
// "part_100_1.dxf"). Returned unchanged when it does not exist; empty when no
// free name was found within kMaxUniqueNameTries candidates.
CString MakeUniqueFileName(const char* path);
constexpr int kMaxUniqueNameTries = 100000;

// Replaces '*', ' ', ':', '\', '|', '.', '"', '<', '>', '/' and '?' by '-';
// an empty result becomes "Unnamed". Meant for names without extension.
void MakeValidFileName(CString& name);

// `relative` resolved against the folder of `referenceFile` and normalised
// ("." and ".." removed); an absolute `relative` is only normalised. Never
// fails: when no absolute path can be made the result is `relative` itself.
void MakeAbsolutePath(const char* relative, CString& result, const char* referenceFile);

// 1 and the last modification time (seconds since 1970) when the path exists, else 0.
int GetFileModifiedTime(const char* path, int64_t& time);

// Raster type code from the extension (any letter case): ".bmp" 1, ".gif" 2,
// ".jpg" 3, ".png" 4, ".tif" 6, ".tga" 7, ".pcx" 8, anything else 0.
int GetRasterType(const char* path);

// File patterns: "*" and "*.*" match every name; any other pattern is matched
// with shell wildcards, letters compared without regard to case.
bool FileNameMatches(const char* name, const char* pattern);

// The deletion helpers below refuse (and delete nothing, result 0 where there
// is one) an empty folder, the root, the home folder and any folder that does
// not lie inside the program's own folders: the documents folder
// "VelmoraQE", the settings and shared folders, or the system temporary
// folder (only strictly below it). A symbolic link is removed, never followed.
bool IsDeletableFolder(const char* folder);

// Deletes the files (not sub-folders) of `folder` matching `pattern`; stops at
// the first failure. 1 when all succeeded.
int DeleteMatchingFiles(const char* folder, const char* pattern);
// Deletes every file of `folder` and, unless keepSubFolders is set, every
// sub-folder with its contents; nothing more is deleted after the first
// failure. 1 when all succeeded (also for a folder with no entries).
int DeleteFolderContents(const char* folder, int keepSubFolders);
// DeleteFolderContents without keeping sub-folders, then removes the folder
// (never one of the program's own root folders); returns the contents result.
int DeleteFolder(const char* folder);
// Copies the matching files (not sub-folders) from `source` to `target`; with
// overwrite 0 existing target files are kept. Copying ends at the first
// failure. 1 when every copy attempted succeeded.
int CopyFolderFiles(const char* pattern, const char* source, const char* target, int overwrite);
// Deletes the matching files of the folder, not sub-folders; failures ignored.
void DeleteFilesInFolder(const char* folder, const char* pattern);
// Deletes the matching files and, recursively, the matching sub-folders with
// their contents; the folder itself stays; failures ignored.
void DeleteFolderTree(const char* folder, const char* pattern);

// The lines of a text file, each without its LF or CR LF end; the last line
// counts without a final LF. Throws CFileException when the file cannot be
// opened or read, or is larger than kMaxTextFileBytes.
std::vector<CString> ReadTextFileLines(const char* path);
constexpr uint64_t kMaxTextFileBytes = 64u << 20;

// The whole file as bytes. False after the file-error message when it cannot
// be read; false with tooLarge set, and nothing said, when it holds more than
// maxBytes (the caller names what the file should have been).
bool ReadWholeFile(const char* path, uint64_t maxBytes, std::string& bytes, bool& tooLarge);

// Shows "Failure on <file>" and the text of the exception's cause as a
// warning message.
void ReportFileError(const char* fileName, const CFileException& e);
