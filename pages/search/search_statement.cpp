#include "pages/search/search_statement.h"

#include <cmath>

#include "platform/text/script.h"

namespace tarvenix::search {
namespace {

// Integers beyond this lose precision as doubles; such a value matches no
// row either way, so it is bound as the double it was read as.
constexpr double kLargestExactInteger = 9007199254740992.0;

}  // namespace

Variant NumberParameter(std::string_view text) {
  const double value = CDbl(Variant(text));
  if (value == std::floor(value) && std::fabs(value) <= kLargestExactInteger) {
    return Variant(static_cast<long long>(value));
  }
  return Variant(value);
}

Statement ResultStatement(const SearchConditions& c) {
  Statement s;
  std::string where;
  auto add = [&](std::string_view condition, const Variant& value) {
    if (!where.empty()) where += " AND ";
    where += condition;
    s.params.push_back(value);
    return value;
  };
  NoticeFilter& counted = s.counted;
  if (c.by_region) {
    // Text against the NOCASE columns, as the region index holds them.
    counted.sheng = add("sheng = ?", Variant(c.sheng));
    counted.shi = add("shi = ?", Variant(c.shi));
  }
  // Every title contains the empty text, so an empty keyword needs no test.
  if (!c.key.empty()) {
    add("biaoti LIKE ? ESCAPE '\\'", Variant(TitleContainsPattern(c.key)));
    counted.title_contains = c.key;
  }
  if (!c.class1.empty()) counted.class1 = add("class1 = ?", NumberParameter(c.class1));
  if (!c.class2.empty()) counted.class2 = add("class2 = ?", NumberParameter(c.class2));
  if (!c.leixing.empty()) counted.leixing = add("leixing = ?", NumberParameter(c.leixing));
  counted.yz = Variant(1);
  // Without a category, type or region nothing narrows the rows but the
  // approval, which nearly every notice has: walking the keys newest first
  // and testing each beats sorting what an index on yz gives ("+" keeps
  // SQLite from taking that index).
  const bool narrowed = c.by_region || !c.class1.empty() || !c.class2.empty() || !c.leixing.empty();
  if (!where.empty()) where += " AND ";
  where += narrowed ? "yz = 1" : "+yz = 1";
  s.sql = "SELECT * FROM xinxi WHERE " + where + " ORDER BY id DESC";
  return s;
}

}  // namespace tarvenix::search
