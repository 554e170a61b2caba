/*
 * Reads and writes single keys of one ini file, opening nothing and keeping no state between
 * calls. The numeric readers convert the text that Read returns, and the style writers pair values
 * with keys by position, one write per key.
 */
#include "settings/SettingsFile.h"
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/files/Ini.h"
#include "platform/base/TextCodec.h"

bool SettingsFile::Exists() { return PathExists(Path); }

WideText SettingsFile::Read(const SettingsKey& key) {
  return IniRead(key.section, key.key, key.defaultValue, Path);
}

// A missing key is converted from its default text, so ImportMode then gives 1.
int32_t SettingsFile::ReadInteger(const SettingsKey& key) { return WtoI(Read(key)); }

double SettingsFile::ReadReal(const SettingsKey& key) { return WtoF(Read(key)); }

void SettingsFile::Write(const SettingsKey& key, std::u16string_view value) {
  IniWrite(key.section, key.key, value, Path);
}

void SettingsFile::WriteBarcodeStyle(const std::array<WideText, BarcodeStyleKeys.size()>& values) {
  for (size_t i = 0; i < values.size(); ++i) Write(BarcodeStyleKeys[i], values[i]);
}

void SettingsFile::WriteQrStyle(const std::array<WideText, QrStyleKeys.size()>& values) {
  for (size_t i = 0; i < values.size(); ++i) Write(QrStyleKeys[i], values[i]);
}
