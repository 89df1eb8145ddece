#include "pages/browse/row_fields.h"

namespace tarvenix::browse {
namespace {

// Field names match as SQLite matches them: A-Z and a-z alike, every
// other byte only itself.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

}  // namespace

// The first field of the name, as a lookup by name finds it.
RowField::RowField(const Recordset& rs, std::string_view name) : name_(name) {
  for (int i = 0; i < rs.FieldCount(); ++i) {
    if (SameName(rs.FieldName(i), name)) {
      index_ = i;
      return;
    }
  }
}

TitleFields::TitleFields(const Recordset& rs)
    : rs(rs),
      tupian(rs, "tupian"),
      id(rs, "id"),
      name(rs, "name"),
      fbsj(rs, "fbsj"),
      biaoti(rs, "biaoti"),
      a(rs, "a"),
      b(rs, "b"),
      c(rs, "c") {}

NoticeFields::NoticeFields(const Recordset& rs)
    : title(rs),
      leixing(rs, "leixing"),
      jiage(rs, "jiage"),
      llcs(rs, "llcs"),
      hfcs(rs, "hfcs"),
      zt(rs, "zt"),
      dqsj(rs, "dqsj") {}

}  // namespace tarvenix::browse
