#include "ads/ad_form_values.h"

#include <charconv>

#include "platform/text/script.h"

namespace tarvenix {

std::optional<int64_t> FormWholeNumber(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::string> FormStopDate(std::string_view text) {
  DateTime date;
  if (!DateTime::Parse(text, date)) return std::nullopt;
  return date.Text();
}

std::string DateDisplayText(const Variant& stored) {
  DateTime date;
  if (!DateTime::Parse(stored.Text(), date)) return stored.Text();
  std::string out = ShortDateText(date);
  if (date.hour != 0 || date.minute != 0 || date.second != 0) out += " " + TimeText(date);
  return out;
}

}  // namespace tarvenix
