#include "includes/notice_count.h"

#include "platform/db/recordset.h"

namespace tarvenix {
namespace {

void AddEqualities(const NoticeFilter& filter, std::string& where, Params& params) {
  const std::pair<const char*, const std::optional<Variant>*> columns[] = {
      {"yz", &filter.yz},           {"class1", &filter.class1}, {"class2", &filter.class2},
      {"leixing", &filter.leixing}, {"sheng", &filter.sheng},   {"shi", &filter.shi},
  };
  for (const auto& [column, value] : columns) {
    if (!value->has_value()) continue;
    where += where.empty() ? " WHERE " : " AND ";
    where += std::string(column) + " = ?";
    params.push_back(**value);
  }
}

}  // namespace

CountStatement NoticeCountStatement(const NoticeFilter& filter) {
  CountStatement s;
  std::string where;
  if (filter.title_contains.empty()) {
    // The summary's columns compare as the notices' own do (same types, the
    // same letter-case rule), so the same values match the same notices.
    AddEqualities(filter, where, s.params);
    s.sql = "SELECT coalesce(sum(n), 0) FROM notice_counts" + where;
    return s;
  }
  const TitleCandidates* candidates = filter.title_candidates ? &*filter.title_candidates : nullptr;
  const bool only_approval = !filter.class1 && !filter.class2 && !filter.leixing && !filter.sheng && !filter.shi;
  if (candidates && candidates->whole_key && only_approval) {
    // Every notice holding the pair holds the keyword: the index's rows are
    // the matches, one each, and their number is kept.
    s.params.emplace_back(candidates->piece);
    s.sql = "SELECT coalesce(sum(n), 0) FROM notice_gram_counts WHERE gram = ?";
    if (filter.yz) {
      s.sql += " AND yz = ?";
      s.params.push_back(*filter.yz);
    }
    return s;
  }
  if (candidates) where = " WHERE " + candidates->IdCondition(s.params, filter.yz);
  // The candidates of a keyword that is its own pair all hold it: without
  // the title test the other equalities are checked in an index, with no
  // notice read.
  if (!candidates || !candidates->whole_key) {
    where += where.empty() ? " WHERE " : " AND ";
    where += kTitleContains;
    s.params.emplace_back(TitleContainsPattern(filter.title_contains));
  }
  AddEqualities(filter, where, s.params);
  s.sql = "SELECT count(*) FROM xinxi" + where;
  return s;
}

int64_t CountNotices(Connection& conn, const NoticeFilter& filter) {
  CountStatement s;
  if (!filter.title_contains.empty() && !filter.title_candidates) {
    NoticeFilter with_candidates = filter;
    with_candidates.title_candidates = FindTitleCandidates(conn, filter.title_contains);
    s = NoticeCountStatement(with_candidates);
  } else {
    s = NoticeCountStatement(filter);
  }
  return conn.Scalar(s.sql, s.params).Integer();
}

TypeCounts CountNoticesByType(Connection& conn) {
  TypeCounts counts;
  Recordset rows;
  rows.Open(kCountsByTypeSql, conn);
  for (; !rows.Eof(); rows.MoveNext()) {
    const int64_t type = rows("leixing").Integer();
    const int64_t n = rows("n").Integer();
    if (type >= 1 && type <= static_cast<int64_t>(counts.of_type.size())) counts.of_type[type - 1] += n;
    counts.all += n;
  }
  return counts;
}

}  // namespace tarvenix
