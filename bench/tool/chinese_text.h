// Plausible Chinese texts for a regional classified site: titles and
// descriptions that fit their sub-category and notice type, people's names,
// addresses, replies, shop texts, announcements and guestbook entries.
#pragma once

#include <cstdint>
#include <string>

#include "bench/tool/random.h"

namespace tarvenix::bench {

// What notices of one seeded sub-category are about.
struct Topic {
  std::vector<std::string_view> items;  // the things offered or sought
  std::vector<int> types;               // notice types (leixing) that fit, the first most often
};

// The topic of a seeded sub-category id; a general one for any other id.
const Topic& TopicOf(int64_t class2);

class ChineseText {
 public:
  explicit ChineseText(Random& random) : random_(random) {}

  int NoticeType(const Topic& topic);
  // At most `max_characters` characters.
  std::string Title(const Topic& topic, int type, std::size_t max_characters);
  std::string Description(const Topic& topic, int type, std::string_view city);
  std::string PersonName();
  // At most 30 characters: "澄岭市人民路128号".
  std::string Address(std::string_view city);
  std::string Reply();
  std::string ShopName(std::string_view owner, std::string_view city);
  std::string ShopIntroduction(std::string_view city);
  std::string AnnouncementTitle(int kind);
  std::string AnnouncementText(int kind);
  std::string GuestbookQuestion();
  std::string GuestbookAnswer();

 private:
  Random& random_;
};

// The first `max_characters` characters (code points) of UTF-8 `text`.
std::string FirstCharacters(std::string_view text, std::size_t max_characters);

}  // namespace tarvenix::bench
