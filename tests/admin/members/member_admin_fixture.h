// A site with a logged-in administrator, for the pages of the member and
// order administration: helpers to add notices, favourites, replies,
// guestbook entries and payment confirmations, and to point the mail row at
// a server.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "support/admin_login.h"
#include "support/site_fixture.h"
#include "support/smtp_listener.h"

namespace tarvenix::testing {

class MemberAdminTest : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    // Mail goes nowhere unless a test starts a listener.
    SetMailServer("127.0.0.1:" + std::to_string(ClosedPort()));
    admin_ = std::make_unique<Browser>(NewBrowser());
    ASSERT_NO_FATAL_FAILURE(LogInAsAdministrator(*admin_));
  }

  Browser& Admin() { return *admin_; }

  void SetMailServer(const std::string& server) { Db().Execute("UPDATE mail SET mailsmtp = ?", {server}); }

  int64_t InsertNotice(std::string_view owner, int yz = 1) {
    Db().Execute(
        "INSERT INTO xinxi (username, class1, class2, biaoti, leixing, jiage, sheng, shi, memo, name, email, "
        "dianhua, yz, fbsj, dqsj) VALUES (?, 1, 1, '二手电脑', 1, 100, '19', '245', '九成新', '张三', 'z@a.com', "
        "'13800000000', ?, '2024-03-05 09:07:02', '2024-04-04 09:07:02')",
        {std::string(owner), yz});
    return Db().LastInsertId();
  }
  void InsertFavourite(std::string_view owner, int64_t notice) {
    Db().Execute("INSERT INTO shoucang (username, scid) VALUES (?, ?)", {std::string(owner), std::to_string(notice)});
  }
  void InsertReply(std::string_view writer, int64_t notice) {
    Db().Execute("INSERT INTO hf (username, xxid, neirong) VALUES (?, ?, '好的')",
                 {std::string(writer), std::to_string(notice)});
  }
  void InsertGuestbookEntry(std::string_view writer) {
    Db().Execute("INSERT INTO gbook (username, lx, gbook1, fbsj) VALUES (?, 0, '问题', '2024-01-01 00:00:00')",
                 {std::string(writer)});
  }
  int64_t InsertOrder(std::string_view owner, std::string_view ddhm, int admincl = 0, int zffs = 1) {
    Db().Execute(
        "INSERT INTO dingdan (username, zffs, ddhm, cash, data, admincl) VALUES (?, ?, ?, '100', "
        "'2024-01-02 03:04:05', ?)",
        {std::string(owner), zffs, std::string(ddhm), admincl});
    return Db().LastInsertId();
  }

 private:
  std::unique_ptr<Browser> admin_;
};

inline bool Has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

}  // namespace tarvenix::testing
