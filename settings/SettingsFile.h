#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include "platform/base/BasicTypes.h"

// One key of the settings file, with the default its readers pass.
struct SettingsKey {
  std::u16string_view section;
  std::u16string_view key;
  std::u16string_view defaultValue;
};

// The settings file "D:\En.ini": the barcode style (section "1"), the QR style ("2"), the
// picture-import mode ("3") and the matting service's host ("matting"). The settings windows only
// write it and the main window's commands only read it, afresh each time; nothing is cached.
class SettingsFile {
public:
  static constexpr std::u16string_view Path = u"D:\\En.ini";

  // Section "1", in the order the barcode window writes them.
  static constexpr SettingsKey BarcodeKind{u"1", u"EAN", u""};
  static constexpr SettingsKey BarcodeFont{u"1", u"FontSize", u""};
  static constexpr SettingsKey BarHeight{u"1", u"Helght", u""};
  static constexpr SettingsKey LeftDistance{u"1", u"Lift", u""};
  static constexpr SettingsKey TopDistance{u"1", u"Top", u""};
  static constexpr SettingsKey TextPosition{u"1", u"location", u""};
  static constexpr SettingsKey Angle{u"1", u"angle", u""};
  // Section "2", in the order the QR window writes them.
  static constexpr SettingsKey QrKind{u"2", u"Switch", u""};
  static constexpr SettingsKey LogoSwitch{u"2", u"LogoSwitch", u""};
  static constexpr SettingsKey RoundLogo{u"2", u"CirCleSwitch", u""};
  static constexpr SettingsKey LogoFile{u"2", u"LogoData", u""};
  static constexpr SettingsKey VectorLevel{u"2", u"QrCode", u""};
  // Section "3".
  static constexpr SettingsKey ImportMode{u"3", u"img", u"1"};
  // Section "matting": "host" or "host:port" of the image-matting service; written by the user.
  static constexpr SettingsKey MattingHost{u"matting", u"Host", u"matting.tavrik.example"};

  static constexpr std::array BarcodeStyleKeys{BarcodeKind, BarcodeFont, BarHeight, LeftDistance,
                                               TopDistance, TextPosition, Angle};
  static constexpr std::array QrStyleKeys{QrKind, LogoSwitch, RoundLogo, LogoFile, VectorLevel};

  static bool Exists();
  static WideText Read(const SettingsKey& key);
  static int32_t ReadInteger(const SettingsKey& key);  // as _wtoi converts
  static double ReadReal(const SettingsKey& key);      // as _wtof converts
  // Write failures (no drive, a read-only file) go unnoticed, as the profile functions report them.
  static void Write(const SettingsKey& key, std::u16string_view value);
  // One value per key of the section, in the section's order.
  static void WriteBarcodeStyle(const std::array<WideText, BarcodeStyleKeys.size()>& values);
  static void WriteQrStyle(const std::array<WideText, QrStyleKeys.size()>& values);
};
