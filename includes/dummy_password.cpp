#include "includes/dummy_password.h"

#include "includes/member_password.h"

namespace tarvenix {
namespace {

// crypto_pwhash_str of a fixed text with the limits every stored password
// uses, so its check costs what theirs does.
constexpr std::string_view kDummyHash =
    "$argon2id$v=19$m=65536,t=2,p=1$uOUP0thSChQ+1bke93dZIQ$UP7C97uMBwuvHYjPmLEoA2pPxIDkwV97WkAuk6t4jy4";

}  // namespace

bool CheckDummyPassword(std::string_view typed) {
  return !CheckMemberPassword(typed, Variant(std::string(kDummyHash))).busy;
}

}  // namespace tarvenix
