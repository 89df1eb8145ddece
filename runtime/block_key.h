// The key a block made from the database is kept under: its name, then
// every other thing it shows, each part told apart whatever text it holds.
#pragma once

#include <string>
#include <string_view>

#include "runtime/page_variables.h"

namespace tarvenix {

class BlockKey {
 public:
  explicit BlockKey(std::string_view name) : key_(name) {}
  BlockKey& Add(std::string_view part);
  BlockKey& Add(int64_t part);
  // The type names of the settings, which rows and forms show.
  BlockKey& AddTypeNames(const SiteSettings& settings);
  // Today, for rows that show days relative to it.
  BlockKey& AddToday();
  const std::string& Text() const { return key_; }

 private:
  std::string key_;
};

}  // namespace tarvenix
