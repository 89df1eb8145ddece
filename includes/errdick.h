// The message page: one of 33 numbered messages in a fixed frame (picture,
// the message in red, a link back to the form). It ends nothing; the caller
// decides whether the page stops.
#pragma once

#include <cstdint>
#include <string_view>

namespace tarvenix {

class Page;

// The messages by number, named after what they say.
namespace errdick_message {
inline constexpr int64_t kIllegalSubmission = 0;
inline constexpr int64_t kBadEmail = 1;
inline constexpr int64_t kIllegalCharacter = 2;
inline constexpr int64_t kChineseUserName = 3;
inline constexpr int64_t kIncomplete = 4;
inline constexpr int64_t kBadPostcode = 5;
inline constexpr int64_t kBadIdCard = 6;
inline constexpr int64_t kNoSuchMemberOrWrongPassword = 7;
inline constexpr int64_t kTooManyFailures = 8;
inline constexpr int64_t kNoMemberRecord = 9;
inline constexpr int64_t kNoTopCategory = 10;
inline constexpr int64_t kNoSubcategory = 11;
inline constexpr int64_t kNoTitle = 12;
inline constexpr int64_t kIllegalTitleCharacter = 13;
inline constexpr int64_t kBadPrice = 14;
inline constexpr int64_t kBadRegion = 15;
inline constexpr int64_t kNoDescription = 16;
inline constexpr int64_t kNoContact = 17;
inline constexpr int64_t kNoEmail = 18;
inline constexpr int64_t kCheckEmail = 19;
inline constexpr int64_t kNoTelephone = 20;
inline constexpr int64_t kTitleTooLong = 21;
inline constexpr int64_t kNameTaken = 22;
inline constexpr int64_t kEmailTaken = 23;
inline constexpr int64_t kUnknownLoginError = 24;
inline constexpr int64_t kNoColourProp = 25;
inline constexpr int64_t kNoPinProp = 26;
inline constexpr int64_t kNoPictureProp = 27;
inline constexpr int64_t kNoApprovalProp = 28;
inline constexpr int64_t kTooFast = 29;
inline constexpr int64_t kPasswordMismatch = 30;
inline constexpr int64_t kNoQq = 31;
inline constexpr int64_t kNoAddress = 32;
}  // namespace errdick_message

// The message of `id`, "" for an id outside 0 to 32.
std::string_view ErrdickMessage(int64_t id);

namespace fragment {

// The procedure errdick(id), in its own procedure frame.
void errdick(Page& page, int64_t id);
// The same frame around a message line of the page's own ("<li>…"), for a
// refusal that has no number.
void errdickText(Page& page, std::string_view message);

}  // namespace fragment
}  // namespace tarvenix
