#pragma once
#include <string_view>
#include "platform/base/BasicTypes.h"

// The Windows profile functions on one file. Sections and keys are found without regard to case;
// a missing file, section or key gives the default. Values come back trimmed of surrounding
// blanks (and of one pair of enclosing quotes), cut to what a 10,240-character buffer holds.
// A write replaces the value in place and keeps the rest of the file; a new key goes to the end of
// its section, a new section to the end of the file. A missing file is created by the first write
// in the ANSI code page; a file that begins with a UTF-16LE or UTF-8 byte-order mark keeps that
// form. Nothing creates a missing folder: the write then fails.
constexpr size_t IniReadBufferLength = 10240;

WideText IniRead(std::u16string_view section, std::u16string_view key, std::u16string_view defaultValue,
                 std::u16string_view path);
bool IniWrite(std::u16string_view section, std::u16string_view key, std::u16string_view value,
              std::u16string_view path);
