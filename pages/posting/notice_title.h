// The characters a notice title may not hold: a smaller set than the one of
// member data (the blank and the double quote pass).
#pragma once

#include <array>
#include <string_view>

namespace tarvenix {

inline constexpr std::array<std::string_view, 8> kNoticeTitleCharacters = {"'", "|", "<", ">",
                                                                           "&", "%", ";", "$"};

inline bool HasNoticeTitleCharacter(std::string_view title) {
  for (std::string_view character : kNoticeTitleCharacters)
    if (title.find(character) != std::string_view::npos) return true;
  return false;
}

}  // namespace tarvenix
