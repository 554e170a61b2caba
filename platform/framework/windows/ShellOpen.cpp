/*
 * Records a request to open something and, with launching switched on, hands it to xdg-open and
 * waits for that process to end. Addresses are passed on as UTF-8, while other text goes through
 * MapPath first. With launching off, the call reports success without starting a process.
 */
#include "platform/framework/windows/ShellOpen.h"
#include <spawn.h>
#include <sys/wait.h>
#include <atomic>
#include <string>
#include "platform/framework/files/FilePaths.h"
#include "platform/base/TextCodec.h"
#include "platform/framework/windows/UiRecorder.h"

extern char** environ;

namespace {
std::atomic<bool> launching{false};

bool IsAddress(std::u16string_view text) {
  return text.starts_with(u"http://") || text.starts_with(u"https://") || text.starts_with(u"mailto:");
}

bool Launch(const std::string& target) {
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(target.c_str()), nullptr};
  pid_t child = 0;
  // posix_spawnp returns its error number directly, so any value but 0 means there is no child to
  // wait for.
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

bool ShellOpen(std::u16string_view pathOrAddress) {
  UiRecorder::Instance().Record({UiEvent::Kind::ShellOpen, 0, {}, WideText(pathOrAddress), 0});
  if (!launching) return true;
  return Launch(IsAddress(pathOrAddress) ? ToUtf8(pathOrAddress) : MapPath(pathOrAddress));
}

void SetShellLaunching(bool launch) { launching = launch; }
bool ShellLaunching() { return launching; }
