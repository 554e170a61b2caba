#pragma once
#include <cstdint>
#include <string_view>
#include "platform/framework/windows/WindowStyles.h"

// Message-box types (buttons and icon) and answers, with the platform's values.
constexpr uint32_t MB_OK = 0x00000000u;
constexpr uint32_t MB_ICONERROR = 0x00000010u;
constexpr uint32_t MB_ICONQUESTION = 0x00000020u;
constexpr uint32_t MB_ICONWARNING = 0x00000030u;
constexpr uint32_t MB_ICONEXCLAMATION = MB_ICONWARNING;
constexpr uint32_t MB_ICONINFORMATION = 0x00000040u;
constexpr uint32_t MB_ICONMASK = 0x000000F0u;
constexpr int IDOK = 1;

// A modal message box with an OK button, owned by `owner` (0: none), which stays disabled while
// it shows. It is recorded, waits for the scripted user's answer and gives the focus back to the
// window that had it. Answers IDOK.
int ShowMessageBox(WindowHandle owner, std::u16string_view text, std::u16string_view caption, uint32_t type);

// The warning sound of the given type (MB_ICONEXCLAMATION...), recorded.
void MessageBeep(uint32_t type);
