#pragma once

#include <optional>
#include <string>
#include <string_view>

// Paths read from files written on Windows may hold '\' and drive letters.
//
// StoredPathToNative turns '\' into '/' and drops a leading drive letter
// ("C:"), so "C:\a\b.dxf" becomes "/a/b.dxf": an absolute path, which a caller
// confining to a folder will refuse unless it really lies inside it. A
// drive-relative "C:b.dxf" becomes the relative "b.dxf".
std::string StoredPathToNative(std::string_view stored);
// '/' -> '\'.
std::string NativePathToStored(std::string_view native);
// A relative stored path is resolved against baseFolder, an absolute one taken
// as it is; the result is lexically normalised ("." and ".." removed). With
// confineToBase a result that is not inside baseFolder gives nullopt, as does
// an empty path.
std::optional<std::string> ResolveStoredPath(std::string_view stored, const std::string& baseFolder,
                                             bool confineToBase);
// True when `path` is `folder` itself or lies below it, both lexically
// normalised (symlinks not followed).
bool IsInsideFolder(const std::string& path, const std::string& folder);
// folder + '/' + name with exactly one '/' between them; an empty folder gives name.
std::string JoinPath(std::string_view folder, std::string_view name);
