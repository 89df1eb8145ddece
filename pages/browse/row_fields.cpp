#include "pages/browse/row_fields.h"

namespace tarvenix::browse {

// The first field of the name, as a lookup by name finds it.
RowField::RowField(const Recordset& rs, std::string_view name) : name_(name), index_(rs.FindField(name)) {}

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
