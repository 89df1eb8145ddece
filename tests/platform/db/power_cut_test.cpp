// A power cut in the middle of posting, registration, replies and stored
// views: what the disk holds afterwards, reopened through the data layer,
// is sound, and under FULL holds everything a page answered as stored
// before the cut. Under NORMAL answered commits can be gone: shown here,
// not hidden.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "includes/view_flusher.h"
#include "platform/db/connection.h"
#include "support/power_cut_vfs.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using testing::PageResult;

// What an answer said was stored, as a query that counts it.
struct Stored {
  std::string query;
  Params params;
  int64_t at_least = 1;
};

struct CutRound {
  uint32_t seed;
  int answers_before_cut;  // the cut comes once this many were answered as stored
};

// Cut points spread over a round's load; the seed also picks what a torn
// cut keeps.
const CutRound kRounds[] = {{1, 4}, {2, 9}, {3, 15}, {4, 22}, {5, 30}, {6, 6}, {7, 12}, {8, 26}};

class PowerCut : public testing::SiteTest {
 protected:
  void SetUp() override {
    // Before the site's files are made: every handle on them is the shim's.
    vfs_ = std::make_unique<testing::PowerCutVfs>();
    SiteTest::SetUp();
  }
  void TearDown() override {
    SiteTest::TearDown();
    vfs_.reset();
  }

  // One site, one load after the other, each cut at its own point.
  void RunRounds(const char* synchronous, bool torn) {
    SetInstallation("DatabaseSynchronous", synchronous);
    // The load registers many members from this one address.
    SetInstallation("RegistrationsPerAddressHour", "0");
    Db().Execute("UPDATE mail SET mailsmtp = '127.0.0.1:1'");  // no mail server: mails fail at once
    {
      Connection::Transaction rows(Db());
      Db().Execute(
          "INSERT INTO xinxi (username, class1, class2, biaoti, leixing, jiage, sheng, shi, memo, name, email, "
          "dianhua, yz, fbsj, dqsj) VALUES ('owner', 1, 2, '回复用的信息', 1, 0, '19', '245', 'm', 'n', 'e', 'd', 1, "
          "'2026-12-01 09:00:00', '2027-01-01 09:00:00')");
      notice_ = Db().LastInsertId();
      for (int i = 0; i < kMembers; ++i)
        members_.push_back(Db().Execute("INSERT INTO [user] (username, password) VALUES (?, 'x')",
                                        {"poster" + std::to_string(i)}) == 1
                               ? Db().LastInsertId()
                               : 0);
      rows.Commit();
    }
    testing::LiveServer server(host(), kClients);
    for (const CutRound& round : kRounds) {
      SCOPED_TRACE("seed " + std::to_string(round.seed));
      RunRound(server, round, torn);
      if (HasFatalFailure()) return;
    }
  }

  void RunRound(testing::LiveServer& server, const CutRound& round, bool torn) {
    std::mutex mutex;
    std::condition_variable answered_signal;
    std::vector<Stored> answered;
    std::atomic<bool> stop{false};
    std::atomic<int> views_answered{0};
    auto note = [&](Stored stored) {
      std::lock_guard lock(mutex);
      answered.push_back(std::move(stored));
      answered_signal.notify_all();
    };
    const std::string round_tag = std::to_string(round.seed);
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
      clients.emplace_back([&, c] {
        for (int i = 0; !stop; ++i) {
          const std::string tag = round_tag + "-" + std::to_string(c) + "-" + std::to_string(i);
          switch ((c + i) % 4) {
            case 0: {  // a notice, by a member who has not posted yet
              const size_t member = next_member_++;
              if (member >= members_.size()) break;
              const std::string username = "poster" + std::to_string(member);
              const std::string title = "断电" + tag;
              testing::PageCall call = Post("/addxinxichk.asp").MemberLogin(username, std::to_string(members_[member]));
              for (const auto& [key, value] : PostFields(title)) call.Form(key, value);
              if (call.SendOverHttp(server).body.find("信息发布成功") != std::string::npos)
                note({"SELECT COUNT(*) FROM xinxi WHERE biaoti = ? AND username = ?", {title, username}});
              break;
            }
            case 1: {
              const std::string username = "reg" + tag;
              const PageResult r = Post("/regchk_2.asp")
                                       .Form("username", username)
                                       .Form("password", "pw")
                                       .Form("name", "王小明")
                                       .Form("idcard", "110101199001011234")
                                       .Form("dianhua", "0571-1234567")
                                       .Form("youbian", "310000")
                                       .Form("email", "a@example.com")
                                       .Form("dizhi", "人民路1号")
                                       .Form("I4", "下一步")
                                       .SendOverHttp(server);
              if (r.body.find("注册成功了") != std::string::npos)
                note({"SELECT COUNT(*) FROM [user] WHERE username = ?", {username}});
              break;
            }
            case 2: {
              const std::string text = "回复" + tag;
              const PageResult r = Post("/xinxi_hf.asp")
                                       .Query("id", std::to_string(notice_))
                                       .Query("dick", "chk")
                                       .Form("neirong", text)
                                       .MemberLogin("poster0", std::to_string(members_[0]))
                                       .SendOverHttp(server);
              if (r.body.find("回复成功") != std::string::npos)
                note({"SELECT COUNT(*) FROM hf WHERE neirong = ?", {text}});
              break;
            }
            default:
              if (Get("/xinfo.asp").Query("dick", std::to_string(notice_)).SendOverHttp(server).status == 200)
                ++views_answered;
          }
        }
      });
    }
    // The views answered before a store began are on disk once it returns.
    std::thread flusher([&] {
      while (!stop) {
        const int views = views_answered.load() + views_before_;
        StorePendingViews();
        note({"SELECT COUNT(*) FROM xinxi WHERE id = ? AND llcs >= ?", {notice_, views}});
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    });

    std::vector<Stored> before_cut;
    const std::filesystem::path cut = TempFolder() / ("cut-" + round_tag);
    {
      std::unique_lock lock(mutex);
      answered_signal.wait(lock, [&] { return static_cast<int>(answered.size()) >= round.answers_before_cut; });
    }
    vfs_->Cut({DatabaseFile(), DatabaseFile().string() + "-wal"}, cut, torn, round.seed, [&] {
      std::lock_guard lock(mutex);
      before_cut = answered;
    });
    stop = true;
    for (std::thread& client : clients) client.join();
    flusher.join();
    StorePendingViews();
    views_before_ += views_answered.load();

    Connection after;
    after.Open((cut / DatabaseFile().filename()).string());
    ASSERT_EQ(after.Scalar("PRAGMA integrity_check").Text(), "ok");
    for (const Stored& stored : before_cut) {
      ++answered_total_;
      if (after.Scalar(stored.query, stored.params).Integer() < stored.at_least) ++lost_;
    }
  }

  static std::vector<std::pair<std::string, std::string>> PostFields(const std::string& title) {
    return {{"class1", "1"},   {"class2", "2"},      {"biaoti", title},    {"leixing", "1"},  {"jiage", "1500"},
            {"sheng", "19"},   {"shi", "245"},       {"dizhi", "澄岭路1号"}, {"qq", "123456"}, {"memo", "九成新。"},
            {"name", "张三"},  {"email", "z@example.com"}, {"dianhua", "13800000000"}, {"days", "7"},
            {"yzm", "4321"},   {"yzm1", "4321"},     {"I1", "提交发布"}};
  }

  static constexpr int kClients = 6;
  static constexpr int kMembers = 400;
  std::unique_ptr<testing::PowerCutVfs> vfs_;
  int64_t notice_ = 0;
  std::vector<int64_t> members_;
  std::atomic<size_t> next_member_{0};
  int views_before_ = 0;
  int answered_total_ = 0;
  int lost_ = 0;
};

TEST_F(PowerCut, UnderFullNothingAnsweredAsStoredIsLost) {
  RunRounds("FULL", false);
  EXPECT_GT(answered_total_, 0);
  EXPECT_EQ(lost_, 0) << lost_ << " of " << answered_total_ << " answers lost";
}

TEST_F(PowerCut, UnderFullTornWritesLoseNothingAnsweredEither) {
  RunRounds("FULL", true);
  EXPECT_GT(answered_total_, 0);
  EXPECT_EQ(lost_, 0) << lost_ << " of " << answered_total_ << " answers lost";
}

// NORMAL flushes the log at checkpoints only: the file stays sound, but
// commits whose pages already answered success are gone after the cut.
TEST_F(PowerCut, UnderNormalAnsweredCommitsAreLostThoughTheFileStaysSound) {
  RunRounds("NORMAL", false);
  EXPECT_GT(answered_total_, 0);
  EXPECT_GT(lost_, 0) << "NORMAL is expected to lose answered commits on a power cut";
}

}  // namespace
}  // namespace tarvenix
