#pragma once
#include <string_view>

// Opens a file or a web address with the system's default handler. Every call is recorded; the
// handler is actually launched only when launching is switched on (default: never).
bool ShellOpen(std::u16string_view pathOrAddress);
void SetShellLaunching(bool launch);
bool ShellLaunching();
