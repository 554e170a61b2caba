#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include "platform/base/BasicTypes.h"

// The one mapping of Windows path texts to this machine. A drive path "X:\a\b" lives under the
// drive root as <drive root>/X/a/b (the letter upper-cased); "\" becomes "/"; a relative path is
// taken against the current folder; a native absolute path ("/tmp/x") passes through. Every file
// operation below goes through it.

// The folder that holds one subfolder per drive letter. Default: $TAVRIK_DRIVE_ROOT when set,
// else $HOME/.tavrik/drives (else /tmp/tavrik-drives). Tests point it at a temporary folder.
void SetDriveRoot(const std::string& nativeFolder);
std::string DriveRoot();

// The current folder for relative paths: a path text (mapped), or empty for the process's own.
void SetCurrentFolder(std::u16string_view path);
// As a path text without a closing separator: "C:\x" under the drive root, else native.
WideText GetCurrentFolder();

// The native (UTF-8) path a path text stands for.
std::string MapPath(std::u16string_view path);
// The path text of a native path: "X:\..." when it lies under the drive root, else native.
WideText UnmapPath(const std::string& nativePath);

bool PathExists(std::u16string_view path);  // a file or a folder
bool IsFolder(std::u16string_view path);
bool ReadFileBytes(std::u16string_view path, ByteBlock& bytes);
// Creates or replaces the file; fails when its folder is missing (nothing creates folders).
bool WriteFileBytes(std::u16string_view path, const ByteBlock& bytes);
// Removes a file (not a folder); true when no such file exists afterwards.
bool RemoveFile(std::u16string_view path);
// Gives a file another name, replacing a file of that name in one step (MoveFileEx with
// MOVEFILE_REPLACE_EXISTING); a reader sees the old file or the new one, never a part.
bool RenameFile(std::u16string_view from, std::u16string_view to);
// Creates the folder and any missing parents; for tests and the host program only.
bool CreateFolder(std::u16string_view path);
// The names of the folder's own entries (no "." or ".."), in the file system's order.
TextArray ListFolder(std::u16string_view path);
// What the file system knows a file or folder by, links followed: two paths with equal
// identities name the same object. Empty when the path names nothing.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t node = 0;
  auto operator<=>(const FileIdentity&) const = default;
};
std::optional<FileIdentity> IdentityOf(std::u16string_view path);

// "C:\Users\Tavrik\Desktop\" (made on first use, as a real desktop always exists).
WideText GetDesktopFolder();
// The host program's folder as a path text ending with "\"; the host program sets it. Default:
// the folder of the running executable.
WideText GetProgramFolder();
void SetProgramFolder(std::u16string_view path);
