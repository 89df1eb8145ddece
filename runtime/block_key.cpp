#include "runtime/block_key.h"

#include "platform/text/number.h"
#include "platform/text/script.h"

namespace tarvenix {

BlockKey& BlockKey::Add(std::string_view part) {
  key_ += '|';
  AppendDecimal(key_, static_cast<int64_t>(part.size()));
  key_ += ':';
  key_ += part;
  return *this;
}

BlockKey& BlockKey::Add(int64_t part) {
  key_ += '|';
  AppendDecimal(key_, part);
  return *this;
}

BlockKey& BlockKey::AddTypeNames(const SiteSettings& settings) {
  for (const std::string& name : settings.leixing) Add(name);
  return *this;
}

BlockKey& BlockKey::AddToday() { return Add(Now().DayNumber()); }

}  // namespace tarvenix
