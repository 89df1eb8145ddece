// New passwords for password recovery, drawn from libsodium's random source.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvenix {

// Letters and digits without the ones easily misread (0 O o 1 l I i).
inline constexpr std::string_view kNewPasswordAlphabet =
    "abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
// About 69 bits, and short enough for the login forms' 32 characters.
inline constexpr std::size_t kNewPasswordLength = 12;

std::string NewMemberPassword();

}  // namespace tarvenix
