#include "platform/framework/files/FilePaths.h"
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include "platform/base/TextCodec.h"

namespace fs = std::filesystem;

namespace {

constexpr std::u16string_view DesktopFolder = u"C:\\Users\\Tavrik\\Desktop\\";

struct PathSettings {
  std::mutex mutex;
  std::string driveRoot;       // empty: the default
  std::string currentFolder;   // empty: the process's own
  WideText programFolder;      // empty: the running executable's folder
};

PathSettings& Settings() {
  static PathSettings settings;
  return settings;
}

std::string DefaultDriveRoot() {
  if (const char* root = std::getenv("TAVRIK_DRIVE_ROOT"); root && *root) return root;
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.tavrik/drives";
  return "/tmp/tavrik-drives";
}

std::string ProcessCurrentFolder() {
  std::error_code error;
  const fs::path current = fs::current_path(error);
  return error ? std::string("/") : current.string();
}

std::string NativeCurrentFolder() {
  std::lock_guard guard(Settings().mutex);
  return Settings().currentFolder.empty() ? ProcessCurrentFolder() : Settings().currentFolder;
}

bool IsAsciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsDrivePath(std::u16string_view path) { return path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == u':'; }
char UpperLetter(char16_t c) { return static_cast<char>(c >= u'a' ? c - u'a' + u'A' : c); }

std::string JoinNative(std::string folder, std::string_view rest) {
  while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  if (rest.empty()) return folder;
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder.append(rest);
}

WideText StripSeparators(std::u16string_view text) {
  while (!text.empty() && (text.back() == u'\\' || text.back() == u'/')) text.remove_suffix(1);
  return WideText(text);
}

WideText ExecutableFolder() {
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  return error ? GetCurrentFolder() : FromUtf8(exe.parent_path().string());
}

}  // namespace

void SetDriveRoot(const std::string& nativeFolder) {
  std::lock_guard guard(Settings().mutex);
  Settings().driveRoot = nativeFolder;
}

std::string DriveRoot() {
  std::lock_guard guard(Settings().mutex);
  return Settings().driveRoot.empty() ? DefaultDriveRoot() : Settings().driveRoot;
}

void SetCurrentFolder(std::u16string_view path) {
  std::string native = path.empty() ? std::string() : MapPath(path);
  while (native.size() > 1 && native.back() == '/') native.pop_back();
  std::lock_guard guard(Settings().mutex);
  Settings().currentFolder = std::move(native);
}

WideText GetCurrentFolder() { return UnmapPath(NativeCurrentFolder()); }

std::string MapPath(std::u16string_view path) {
  WideText slashed(path);
  for (char16_t& c : slashed)
    if (c == u'\\') c = u'/';
  if (IsDrivePath(slashed)) {
    const std::string drive = JoinNative(DriveRoot(), std::string(1, UpperLetter(slashed[0])));
    return JoinNative(drive, ToUtf8(std::u16string_view(slashed).substr(2)));
  }
  const std::string native = ToUtf8(slashed);
  if (!native.empty() && native.front() == '/') return native;
  return JoinNative(NativeCurrentFolder(), native);
}

WideText UnmapPath(const std::string& nativePath) {
  std::string root = DriveRoot();
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  const bool under = nativePath.size() > root.size() + 1 && nativePath.compare(0, root.size(), root) == 0 &&
                     nativePath[root.size()] == '/';
  const char letter = under ? nativePath[root.size() + 1] : 0;
  const size_t after = root.size() + 2;
  if (!under || letter < 'A' || letter > 'Z' || (nativePath.size() > after && nativePath[after] != '/'))
    return FromUtf8(nativePath);
  WideText text = {char16_t(letter), u':', u'\\'};
  text += FromUtf8(nativePath.size() > after ? nativePath.substr(after + 1) : std::string());
  for (char16_t& c : text)
    if (c == u'/') c = u'\\';
  return text;
}

bool PathExists(std::u16string_view path) {
  std::error_code error;
  return fs::exists(MapPath(path), error);
}

bool IsFolder(std::u16string_view path) {
  std::error_code error;
  return fs::is_directory(MapPath(path), error);
}

namespace {

// Reads what is left of an open file, the whole of it in one go when it is a regular file whose
// length is known: the bytes land where they are kept, with no buffer between.
bool ReadAll(int file, size_t expected, ByteBlock& read) {
  // One byte more than expected, so that the end is seen without growing the block.
  read.resize(expected + 1);
  size_t got = 0;
  for (;;) {
    if (got == read.size()) read.resize(read.size() * 2);  // a file longer than it said
    const ssize_t n = ::read(file, read.data() + got, read.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  read.resize(got);
  return true;
}

}  // namespace

bool ReadFileBytes(std::u16string_view path, ByteBlock& bytes) {
  const int file = ::open(MapPath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  struct stat status {};
  ByteBlock read;
  // A folder opens, and its reading fails.
  const bool done = ::fstat(file, &status) == 0 &&
                    ReadAll(file, S_ISREG(status.st_mode) ? static_cast<size_t>(status.st_size) : 0, read);
  ::close(file);
  if (done) bytes = std::move(read);
  return done;
}

// The bytes are written over what the file holds and the file is then cut to their length: the
// file that opening it emptied ("wb") and writing gives, with the same failures, without emptying
// it first. On file systems that allocate blocks late (ext4), emptying a file that holds blocks
// frees them and makes its closing start writing it to disk at once: several times the cost of
// the write, for a work file that a run writes again for every record.
bool WriteFileBytes(std::u16string_view path, const ByteBlock& bytes) {
  const int file = ::open(MapPath(path).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (file < 0) return false;
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(file, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  // Only a regular file has a length to cut, and only one that was longer has anything to cut (a
  // work file is mostly written again at its length); a device or a pipe takes the bytes as they
  // come.
  struct stat status {};
  const bool cut = ::fstat(file, &status) == 0 &&
                   (!S_ISREG(status.st_mode) || status.st_size <= static_cast<off_t>(written) ||
                    ::ftruncate(file, static_cast<off_t>(written)) == 0);
  return ::close(file) == 0 && cut && written == bytes.size();
}

bool RemoveFile(std::u16string_view path) {
  std::error_code error;
  const std::string native = MapPath(path);
  if (fs::is_directory(native, error)) return false;
  fs::remove(native, error);
  return !fs::exists(native, error);
}

bool RenameFile(std::u16string_view from, std::u16string_view to) {
  std::error_code error;
  const std::string source = MapPath(from);
  if (!fs::is_regular_file(source, error)) return false;
  fs::rename(source, MapPath(to), error);
  return !error;
}

bool CreateFolder(std::u16string_view path) {
  std::error_code error;
  const std::string native = MapPath(path);
  fs::create_directories(native, error);
  return fs::is_directory(native, error);
}

TextArray ListFolder(std::u16string_view path) {
  TextArray names;
  std::error_code error;
  for (fs::directory_iterator it(MapPath(path), error), end; !error && it != end; it.increment(error))
    names.push_back(FromUtf8(it->path().filename().string()));
  return names;
}

std::optional<FileIdentity> IdentityOf(std::u16string_view path) {
  struct stat info {};
  if (stat(MapPath(path).c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

WideText GetDesktopFolder() {
  CreateFolder(DesktopFolder);
  return WideText(DesktopFolder);
}

WideText GetProgramFolder() {
  WideText folder;
  {
    std::lock_guard guard(Settings().mutex);
    folder = Settings().programFolder;
  }
  if (folder.empty()) folder = StripSeparators(ExecutableFolder());
  return folder + u'\\';
}

void SetProgramFolder(std::u16string_view path) {
  WideText folder = StripSeparators(path);
  std::lock_guard guard(Settings().mutex);
  Settings().programFolder = std::move(folder);
}
