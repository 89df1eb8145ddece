// A site with a logged-in administrator for the category, region,
// announcement and guestbook pages, and the members and notice helpers of
// the notice management tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pages/manage/manage_fixture.h"
#include "support/admin_login.h"

namespace tarvenix::testing {

// Sets up the site with a second browser logged in as administrator and offers helpers that write
// rows directly into the tables, past the pages under test. Each insert helper returns the new
// row's id for use in requests and checks. A test can then ask CountsAreFresh whether the stored
// counts still match the notices.
class ContentTest : public ManageTest {
 protected:
  void SetUp() override {
    ManageTest::SetUp();
    // Ends SetUp too when the login fails, which a plain call would not do.
    ASSERT_NO_FATAL_FAILURE(LogInAsAdministrator(admin));
  }

  PageResult AdminGet(std::string_view path) { return admin.Get(path).Send(); }

  // The table's name is also its name column, so it appears twice. Identifiers cannot be bound and
  // are joined into the SQL; the values are bound.
  int64_t InsertTop(std::string_view table, std::string_view name, int64_t paixu = 0) {
    Db().Execute("INSERT INTO [" + std::string(table) + "] (" + std::string(table) + ", paixu) VALUES (?, ?)",
                 {std::string(name), paixu});
    return Db().LastInsertId();
  }
  // InsertChild("shi", "sheng", 19, "南城") fills the columns sheng, shi and paixu of table shi.
  int64_t InsertChild(std::string_view table, std::string_view parent_column, int64_t parent,
                      std::string_view name, int64_t paixu = 0) {
    Db().Execute("INSERT INTO [" + std::string(table) + "] (" + std::string(parent_column) + ", " +
                     std::string(table) + ", paixu) VALUES (?, ?, ?)",
                 {parent, std::string(name), paixu});
    return Db().LastInsertId();
  }
  int64_t InsertItem(std::string_view biaoti, int64_t leixing, int64_t te = 0, std::string_view neirong = "内容") {
    Db().Execute("INSERT INTO gonggao (biaoti, neirong, te, data, leixing) VALUES (?, ?, ?, '2024-03-05 09:07:02', ?)",
                 {std::string(biaoti), std::string(neirong), te, leixing});
    return Db().LastInsertId();
  }
  int64_t InsertEntry(std::string_view question, int64_t lx = 0, int64_t hf = 0, std::string_view username = "") {
    Db().Execute("INSERT INTO gbook (username, lx, gbook1, fbsj, hf) VALUES (?, ?, ?, '2024-03-05 09:07:02', ?)",
                 {std::string(username), lx, std::string(question), hf});
    return Db().LastInsertId();
  }

  // The counts the database keeps equal a fresh count of the notices.
  bool CountsAreFresh() {
    const char* fresh =
        "SELECT yz, class1, class2, leixing, sheng, shi, COUNT(*) FROM xinxi "
        "GROUP BY yz, class1, class2, leixing, sheng, shi";
    const char* kept = "SELECT yz, class1, class2, leixing, sheng, shi, n FROM notice_counts";
    // EXCEPT finds rows missing on one side only, so the comparison runs both ways: two empty
    // results mean equal sets. The type counts are checked from the fresh side, against kept
    // counts above zero.
    return Count(std::string("SELECT COUNT(*) FROM (") + fresh + " EXCEPT " + kept + ")") == 0 &&
           Count(std::string("SELECT COUNT(*) FROM (") + kept + " EXCEPT " + fresh + ")") == 0 &&
           Count("SELECT COUNT(*) FROM (SELECT leixing, COUNT(*) FROM xinxi GROUP BY leixing EXCEPT "
                 "SELECT leixing, n FROM notice_type_counts WHERE n > 0)") == 0;
  }

  Browser admin = NewBrowser();
};

}  // namespace tarvenix::testing
