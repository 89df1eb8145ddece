// One notice of a search page's results as one table row of six cells:
// "[sub-category]→title" with links to the category list and the detail
// page, price, city, relative publish date, deal state and validity. The
// same row on every search page.
//
// Each piece that fails (a sub-category or city that no longer exists, a
// city id that is no number) writes nothing and the row goes on.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "pages/browse/row_fields.h"
#include "platform/db/connection.h"

namespace tarvenix {
class Recordset;
}  // namespace tarvenix

namespace tarvenix::search {

class SearchPage;

struct SubCategory {
  std::string id, name;  // both empty when the sub-category is gone
};

// The sub-category and city of each row, looked up once per page: the
// thirty rows of a page name a few of each, again and again. Held by the
// page, so nothing outlives the request.
class RowLookups {
 public:
  const SubCategory& SubCategoryOf(Connection& conn, const Variant& class2);
  // The city's name, empty when it is gone; a `shi` that is no number
  // throws, every time.
  const std::string& CityNameOf(Connection& conn, const Variant& shi);

 private:
  bool all_read_ = false;
  std::unordered_map<int64_t, SubCategory> by_id_;  // the whole table, once read
  std::unordered_map<std::string, std::string> city_names_;
};

// The fields a result row reads, found by name once for the page's rows.
struct ResultFields {
  explicit ResultFields(const Recordset& rs);
  const Recordset& rs;
  browse::RowField class1, class2, fbsj, id, name, biaoti, jiage, shi, zt, dqsj;
  // The string a row is built in, cell after cell, before it is written:
  // its room is kept from row to row.
  mutable std::string line;
};

// The row for the current record of `fields.rs` (a row of xinxi); the
// look-ups run on page.conn. The record set is not moved.
void WriteResultRow(SearchPage& page, const ResultFields& fields);

}  // namespace tarvenix::search
