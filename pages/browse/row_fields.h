// The fields a notice row reads, found by name once for all rows of a
// list: each row then reads them by position. A list of 30 rows reads
// some 500 fields, and a lookup by name costs more than the read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/db/recordset.h"
#include "platform/text/script.h"

namespace tarvenix::browse {

// One field of the rows of `rs`. A name the record set does not have is
// looked up again at every read, so that the read fails where it would.
class RowField {
 public:
  RowField(const Recordset& rs, std::string_view name);
  const Variant& In(const Recordset& rs) const { return index_ >= 0 ? rs(index_) : rs(name_); }
  // The same, read where the record set holds it when it can be: the
  // checks of a read by index cost more than the read, field after field.
  const Variant& Read(const Recordset& rs) const {
    const Variant* values = index_ >= 0 ? rs.CurrentValues() : nullptr;
    return values != nullptr ? values[index_] : In(rs);
  }

 private:
  std::string_view name_;
  int index_ = -1;
};

// The fields of the title cell, and the record set they are read from.
struct TitleFields {
  explicit TitleFields(const Recordset& rs);
  const Variant& operator()(const RowField& field) const { return field.Read(rs); }

  // Starts a row: the publish time is parsed again.
  void BeginRow() const { published.reset(); }

  // CDate of the current row's fbsj, kept for the row's date cell once the
  // title link has parsed it. Each row starts without it.
  const DateTime& Published() const {
    if (!published) published = CDate(fbsj.Read(rs));
    return *published;
  }

  const Recordset& rs;
  RowField tupian, id, name, fbsj, biaoti, a, b, c;
  mutable std::optional<DateTime> published;
  // The string a row is built in, cell after cell, before it is written:
  // its room is kept from row to row.
  mutable std::string text;
};

// The columns a whole list row reads (TitleFields and NoticeFields), for a
// list that selects those and no more.
inline constexpr std::string_view kNoticeRowColumns =
    "id, tupian, name, fbsj, biaoti, a, b, c, leixing, jiage, llcs, hfcs, zt, dqsj";

// The fields of a whole list row.
struct NoticeFields {
  explicit NoticeFields(const Recordset& rs);
  const Variant& operator()(const RowField& field) const { return title(field); }

  TitleFields title;
  RowField leixing, jiage, llcs, hfcs, zt, dqsj;
};

}  // namespace tarvenix::browse
