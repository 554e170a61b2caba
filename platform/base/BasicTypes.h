#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The framework's text and buffer types. Texts are UTF-16 throughout.
using WideText = std::u16string;
using ByteBlock = std::vector<uint8_t>;
using TextArray = std::vector<WideText>;

// Colours are 0x00BBGGRR; SystemColor stands for the system's own colour of the element.
using COLORREF = uint32_t;
constexpr COLORREF SystemColor = 0xFF000000u;
constexpr COLORREF Rgb(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr uint8_t RedOf(COLORREF c) { return static_cast<uint8_t>(c); }
constexpr uint8_t GreenOf(COLORREF c) { return static_cast<uint8_t>(c >> 8); }
constexpr uint8_t BlueOf(COLORREF c) { return static_cast<uint8_t>(c >> 16); }
