// The web directory's administration pages under test: a logged-in
// administrator's browser over a site whose directory starts empty, and rows
// added straight to the database.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "support/admin_login.h"
#include "support/site_fixture.h"

namespace tarvenix::testing {

class DirectoryTest : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    Db().Execute("delete from feilei");
    ASSERT_NO_FATAL_FAILURE(LogInAsAdministrator(admin));
  }

 public:
  int64_t AddCategory(std::string_view name, int64_t topclass = 0, int64_t verity = 1, int64_t level = 1) {
    Db().Execute("insert into feilei (classname, topclass, level, verity) values (?, ?, ?, ?)",
                 {name, topclass, level, verity});
    return Db().LastInsertId();
  }
  int64_t AddSite(std::string_view title, int64_t classid = 0, int64_t verity = 0, std::string_view url = "http://a.cn/") {
    Db().Execute("insert into detail (title, url, classid, email, memo, verity) values (?, ?, ?, 'a@b.cn', 'm', ?)",
                 {title, url, classid, verity});
    return Db().LastInsertId();
  }
  static bool Has(const PageResult& r, std::string_view text) { return r.body.find(text) != std::string::npos; }
  // How many times `text` stands in the answer.
  static int Times(const PageResult& r, std::string_view text) {
    int n = 0;
    for (size_t at = r.body.find(text); at != std::string::npos; at = r.body.find(text, at + text.size())) ++n;
    return n;
  }

  Browser admin = NewBrowser();
};

}  // namespace tarvenix::testing
