// A site with an administrator logged in and notices as plain rows, for the
// administrators' notice pages.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/admin_login.h"
#include "support/site_fixture.h"

namespace tarvenix::testing {

// Gives the notice tests a fresh site, a browser already logged in as administrator, and helpers
// that write rows straight into the tables. Because the helpers bypass the pages, they apply none
// of the pages' rules: `AddReply`, for one, leaves the counter `hfcs` alone, and a test that needs
// it must set it itself. Tests usually create a notice, keep `Row` as a snapshot, send a request
// through `admin` and compare.
class AdminNoticesTest : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    // A failed login is fatal here, and gtest then skips the test body, so tests never run with a
    // browser that is not logged in.
    ASSERT_NO_FATAL_FAILURE(LogInAsAdministrator(admin));
  }

  // A notice with plain values; `columns` replace any of them.
  int64_t InsertNotice(std::initializer_list<std::pair<std::string_view, Variant>> columns = {}) {
    std::vector<std::pair<std::string, Variant>> values = {
        {"username", "zhang"}, {"class1", 1},          {"class2", 1},
        {"biaoti", "二手电脑"}, {"leixing", 1},        {"jiage", 100},
        {"sheng", "19"},       {"shi", "245"},         {"memo", "九成新"},
        {"name", "张三"},      {"email", "z@a.com"},  {"dianhua", "13800000000"},
        {"fbsj", "2024-03-05 09:07:02"}, {"dqsj", "2024-04-04 09:07:02"}};
    for (const auto& [column, value] : columns) {
      // Replacing a default in place keeps a column from appearing twice in the INSERT. If the
      // caller names a column twice, the later value wins.
      auto known = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == column; });
      if (known != values.end()) {
        known->second = value;
      } else {
        // Columns without a default, such as `hfcs` or `yz`, are added at the end.
        values.emplace_back(std::string(column), value);
      }
    }
    // The three grow in step, so the nth mark belongs to the nth column: two columns give "a, b"
    // and "?, ?".
    std::string names, marks;
    Params params;
    for (const auto& [column, value] : values) {
      names += (names.empty() ? "" : ", ") + column;
      marks += marks.empty() ? "?" : ", ?";
      params.push_back(value);
    }
    // Values are bound, but column names become part of the statement, so they must be real column
    // names written in the test.
    Db().Execute("INSERT INTO xinxi (" + names + ") VALUES (" + marks + ")", params);
    // Must follow the INSERT directly, as another insert would change the answer.
    return Db().LastInsertId();
  }
  std::string NewNotice(std::initializer_list<std::pair<std::string_view, Variant>> columns = {}) {
    return std::to_string(InsertNotice(columns));
  }
  void AddReply(const std::string& notice, std::string_view text = "还在吗？") {
    Db().Execute("INSERT INTO hf (xxid, username, neirong) VALUES (?, 'li', ?)", {notice, std::string(text)});
  }
  void AddFavourite(const std::string& notice) {
    Db().Execute("INSERT INTO shoucang (username, scid) VALUES ('li', ?)", {notice});
  }
  int64_t Replies(const std::string& notice) { return Count("SELECT COUNT(*) FROM hf WHERE xxid = ?", {notice}); }
  int64_t Notices() { return Count("SELECT COUNT(*) FROM xinxi"); }
  // Every row of the notice, to show that a refused request changed nothing.
  std::string Row(const std::string& notice) {
    // `quote` turns NULL into the word NULL, so one empty column cannot blank out the whole
    // string, and it keeps the text '1' distinct from the number 1.
    return Scalar("SELECT quote(class1)||quote(class2)||quote(biaoti)||quote(leixing)||quote(jiage)||quote(sheng)||"
                  "quote(shi)||quote(memo)||quote(name)||quote(email)||quote(dianhua)||quote(b)||quote(zt)||"
                  "quote(fbsj)||quote(yz)||quote(tj)||quote(diqu)||quote(hfcs) FROM xinxi WHERE id = ?",
                  {notice})
        .Text();
  }

  std::filesystem::path Pictures() const { return SiteRoot() / "uptupian"; }
  void AddPicture(std::string_view name) const {
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    // A stream creates no folders; `uptupian` must already exist.
    std::ofstream(Pictures() / std::string(name), std::ios::binary) << "GIF89a";
  }

  // The administrator's browser (signed ershou and the session).
  Browser admin = NewBrowser();
};

inline bool Has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

}  // namespace tarvenix::testing
