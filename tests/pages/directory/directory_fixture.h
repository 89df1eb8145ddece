// Directory rows for the web directory's page tests: categories and sites
// inserted as the administration or a visitor would leave them.
#pragma once

#include <string>
#include <string_view>

#include "support/site_fixture.h"

namespace tarvenix::testing {

class DirectoryTest : public SiteTest {
 public:
  int64_t InsertCategory(std::string_view name, int64_t topclass = 0, int64_t verity = 1, int64_t level = 1) {
    Db().Execute("INSERT INTO feilei (classname, topclass, level, memo, verity) VALUES (?, ?, ?, ' ', ?)",
                 {name, topclass, level, verity});
    return Db().LastInsertId();
  }
  int64_t InsertSite(std::string_view title, std::string_view url, int64_t classid, int64_t verity = 1) {
    Db().Execute("INSERT INTO detail (title, url, classid, memo, verity) VALUES (?, ?, ?, ' ', ?)",
                 {title, url, classid, verity});
    return Db().LastInsertId();
  }

  static bool Has(std::string_view body, std::string_view text) { return body.find(text) != std::string::npos; }
  static std::size_t Occurrences(std::string_view text, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + what.size())) ++n;
    return n;
  }
  // The text after the first `from` up to the next `to`.
  static std::string Between(std::string_view body, std::string_view from, std::string_view to) {
    std::size_t start = body.find(from);
    if (start == std::string_view::npos) return {};
    start += from.size();
    const std::size_t end = body.find(to, start);
    return std::string(body.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
  }
};

}  // namespace tarvenix::testing
