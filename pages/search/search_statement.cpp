#include "pages/search/search_statement.h"

namespace tarvenix::search {

// The fields a result row shows (WriteResultRow), not the whole notice:
// reading every field of a row, the description among them, cost more than
// writing the row. Named with their table, which the join has two of.
const std::string_view kResultColumns =
    "xinxi.id, xinxi.class1, xinxi.class2, xinxi.name, xinxi.fbsj, xinxi.biaoti, xinxi.jiage, xinxi.shi, "
    "xinxi.zt, xinxi.dqsj";

namespace {

// The forms' "all" entries send "0" (选择大类, 二级分类, 选择省区, 选择市区),
// and no category or region has that id: like the empty text, it chooses
// nothing.
bool Chooses(const std::string& value) { return !value.empty() && value != "0"; }

}  // namespace

Statement ResultStatement(const SearchConditions& c) {
  Statement s;
  std::string where;
  auto add_all = [&](std::string_view condition, const Params& values) {
    if (!where.empty()) where += " AND ";
    where += condition;
    s.params.insert(s.params.end(), values.begin(), values.end());
  };
  auto add = [&](std::string_view condition, const Variant& value) {
    add_all(condition, {value});
    return value;
  };
  NoticeFilter& counted = s.counted;
  const bool by_sheng = c.by_region && Chooses(c.sheng);
  const bool by_shi = c.by_region && Chooses(c.shi);
  // Text against the NOCASE columns, as the region index holds them.
  if (by_sheng) counted.sheng = add("sheng = ?", Variant(c.sheng));
  if (by_shi) counted.shi = add("shi = ?", Variant(c.shi));
  // Every title contains the empty text, so an empty keyword needs no test.
  const TitleCandidates* candidates = c.key.empty() || !c.title_candidates ? nullptr : &*c.title_candidates;
  // The rows of one pair in the title index name each candidate once, in id
  // order: walked newest first and each joined to its notice, the rows of a
  // page come without reading the other candidates. The pieces that start
  // with a single character name a notice once for each: those candidates
  // are collected first.
  const bool by_pair = candidates && !candidates->single_character;
  if (by_pair) {
    add("notice_title_grams.gram = ?", Variant(candidates->piece));
    // The index knows each candidate's approval: the others are passed over
    // without reading their notice.
    add_all("notice_title_grams.yz = 1", {});
  }
  if (!c.key.empty()) {
    if (candidates && !by_pair) {
      Params values;
      const std::string condition = candidates->IdCondition(values, Variant(1));
      add_all(condition, values);
    }
    add(kTitleContains, Variant(TitleContainsPattern(c.key)));
    counted.title_contains = c.key;
    counted.title_candidates = c.title_candidates;
  }
  if (Chooses(c.class1)) counted.class1 = add("class1 = ?", NumberParameter(c.class1));
  if (Chooses(c.class2)) counted.class2 = add("class2 = ?", NumberParameter(c.class2));
  if (!c.leixing.empty()) counted.leixing = add("leixing = ?", NumberParameter(c.leixing));
  counted.yz = Variant(1);
  // Without a category, type or region nothing narrows the rows but the
  // approval, which nearly every notice has: walking the keys newest first
  // and testing each beats sorting what an index on yz gives ("+" keeps
  // SQLite from taking that index).
  const bool narrowed = by_sheng || by_shi || Chooses(c.class1) || Chooses(c.class2) || !c.leixing.empty();
  if (!where.empty()) where += " AND ";
  where += narrowed ? "xinxi.yz = 1" : "+xinxi.yz = 1";
  s.list.from_where = by_pair ? "notice_title_grams CROSS JOIN xinxi ON xinxi.id = notice_title_grams.id WHERE " + where
                              : "xinxi WHERE " + where;
  s.list.key = by_pair ? "notice_title_grams.id" : "id";
  s.list.params = s.params;
  s.sql = "SELECT ";
  s.sql += kResultColumns;
  s.sql += " FROM " + s.list.from_where + " ORDER BY " + s.list.key + " DESC";
  return s;
}

}  // namespace tarvenix::search
