#pragma once
#include <string>
#include <string_view>

// The font family list that stands for a Windows face name on this machine: the face itself, the
// installed face that replaces it, then faces that are always installed, so Chinese text finds
// its glyphs whatever the face.
std::string InstalledFontFamilies(std::u16string_view windowsFace);
