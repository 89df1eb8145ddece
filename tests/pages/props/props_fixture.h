// A site for the prop pages: zhang (the member who buys and spends) and li
// (another member), the notices of pages/manage, prices and rates set per
// test, and requests sent at once from several threads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "pages/manage/manage_fixture.h"

namespace tarvenix::testing {

class PropsTest : public ManageTest {
 protected:
  // The member's balance, points and four stocks.
  void SetMember(int64_t hb, int64_t jf, int64_t a, int64_t b, int64_t c, int64_t d, std::string_view who = "zhang") {
    Db().Execute("UPDATE [user] SET hb = ?, jf = ?, a = ?, b = ?, c = ?, d = ? WHERE username = ?",
                 {hb, jf, a, b, c, d, std::string(who)});
  }
  void SetPrices(int64_t g_a, int64_t g_b, int64_t g_c, int64_t g_d) {
    Db().Execute("UPDATE config SET g_a = ?, g_b = ?, g_c = ?, g_d = ?", {g_a, g_b, g_c, g_d});
  }
  void SetConfig(std::string_view column, int64_t value) {
    Db().Execute("UPDATE config SET " + std::string(column) + " = ?", {value});
  }
  int64_t Member(std::string_view column, std::string_view who = "zhang") {
    return Scalar("SELECT " + std::string(column) + " FROM [user] WHERE username = ?", {std::string(who)}).Integer();
  }
  // "hb jf a b c d" of a member, for one comparison.
  std::string Row(std::string_view who = "zhang") {
    return Scalar("SELECT hb || ' ' || jf || ' ' || a || ' ' || b || ' ' || c || ' ' || d FROM [user] WHERE username = ?",
                  {std::string(who)})
        .Text();
  }
  PageCall AsZhang(PageCall call) { return std::move(call.MemberLogin("zhang", zhang_id)); }

  // Sends every request at the same time; the answers in request order.
  std::vector<PageResult> AllAtOnce(const std::vector<HttpRequest>& requests) {
    std::vector<PageResult> answers(requests.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < requests.size(); ++i) threads.emplace_back([&, i] { answers[i] = Send(requests[i]); });
    for (std::thread& t : threads) t.join();
    return answers;
  }
};

inline size_t Occurrences(const std::string& text, std::string_view part) {
  size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

inline std::string Alert(std::string_view message, std::string_view page) {
  return "<script language=JavaScript>\ralert('" + std::string(message) + "');window.location='" + std::string(page) +
         "'</script>";
}

}  // namespace tarvenix::testing
