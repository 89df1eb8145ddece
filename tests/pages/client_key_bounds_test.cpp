// Every per-address bound of the pages counts the client by its key: the
// addresses of one IPv6 /64 network, and the spellings of one IPv4 address
// forwarded by a trusted proxy, are held to the bound of one address, while
// the pages store the address as it came.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "includes/request_guard.h"
#include "includes/view_flusher.h"
#include "pages/manage/manage_fixture.h"
#include "platform/db/recordset.h"
#include "support/smtp_listener.h"

namespace tarvenix {
namespace {

using testing::PageCall;

// One request's origin: the direct peer and, behind a proxy, what it forwards.
struct Origin {
  // The direct peer's address. In the proxy cases it is the proxy's own address, which must also
  // be in the group's trusted_proxies.
  std::string peer;
  std::string forwarded_for;  // "" for none
  // The address the pages store and show for it.
  std::string Address() const { return forwarded_for.empty() ? peer : forwarded_for; }
};

// A set of origins that must share one bound, and one origin close to them that must not. Every
// entry of one_client has to yield the same client key. If another_client yielded that key too,
// the last check of the test would fail.
struct AddressGroup {
  const char* name;
  const char* trusted_proxies;
  std::vector<Origin> one_client;
  Origin another_client;
  friend void PrintTo(const AddressGroup& g, std::ostream* os) { *os << g.name; }
};

const AddressGroup kGroups[] = {
    {"one_ipv6_network",
     "",
     {{"2001:db8:5:6::1", ""},
      {"2001:db8:5:6::2", ""},
      {"2001:db8:5:6:ffff:1:2:3", ""},
      {"2001:DB8:5:6::4", ""},
      {"2001:0db8:0005:0006:0000:0000:0000:0005", ""}},
     {"2001:db8:5:7::1", ""}},
    {"spellings_of_one_ipv4_address_behind_a_trusted_proxy",
     "10.0.0.100",
     {{"10.0.0.100", "10.9.9.9"},
      {"10.0.0.100", "010.9.9.9"},
      {"10.0.0.100", "::ffff:10.9.9.9"},
      {"10.0.0.100", "10.9.9.9:99"},
      {"10.0.0.100", "[::ffff:10.9.9.9]:80"},
      {"10.0.0.100", "010.009.009.009"}},
     {"10.0.0.100", "10.9.9.10"}},
};

// Declared ahead because the callbacks of BoundKind take the fixture by reference, while the
// fixture itself is parameterized with BoundKind and so needs that type complete.
class PerAddressBounds;

// A bound of the pages: how many requests of one client it lets through,
// one request `i` of the kind, and how many the site has taken so far.
struct BoundKind {
  const char* name;
  const char* method;
  const char* page;
  // The number of requests that must be let through before the bound holds. The test sends more
  // than this and expects taken() to stop exactly here.
  int per_client;
  // Prepares what the page needs before the first request. It may be null, and the test checks
  // that before calling it.
  std::function<void(PerAddressBounds&)> setup;
  // Fills in request i. Where a page could turn down a repeat for another reason, i makes the
  // name, text or member differ, so that only the address bound can stop the request.
  std::function<void(PerAddressBounds&, int i, PageCall&)> send;
  // An absolute count, not a difference, so whatever it counts has to stand at zero when the test
  // starts.
  std::function<int64_t(PerAddressBounds&)> taken;
  // The addresses the site stored for the taken requests, where it stores one.
  std::function<std::vector<std::string>(PerAddressBounds&)> stored_addresses;
  friend void PrintTo(const BoundKind& k, std::ostream* os) { *os << k.name; }
};

// Runs each kind of bound against each group of addresses. Its members are public because the
// callbacks in kKinds are free lambdas that read and fill them.
class PerAddressBounds : public testing::ManageTest,
                         public ::testing::WithParamInterface<std::tuple<BoundKind, AddressGroup>> {
 public:
  using ManageTest::InsertNotice;
  // Gives the call its origin. The X-Forwarded-For header is left out entirely when there is
  // nothing to forward, so a direct client does not send an empty one.
  PageCall From(PageCall call, const Origin& origin) {
    call.RemoteAddress(origin.peer);
    if (!origin.forwarded_for.empty()) call.Header("X-Forwarded-For", origin.forwarded_for);
    return call;
  }
  // Reads the first column of every row as text, in the order the query returns them. No rows give
  // an empty vector.
  std::vector<std::string> Column(const std::string& sql) {
    std::vector<std::string> values;
    Recordset rows;
    rows.Open(sql, Db());
    for (; !rows.Eof(); rows.MoveNext()) values.push_back(rows(0).Text());
    return values;
  }

  // Empty until the mail kind's setup starts it, so the other kinds run without a listener. It
  // lives in the fixture because the page delivers to it during the requests and taken() reads its
  // messages afterwards.
  std::optional<testing::SmtpListener> smtp;
  // Set by the setup of the kinds that need them and read again in their send and taken callbacks:
  // the id of the notice mailed about, and the ADID of the advertisement shown or clicked.
  std::string notice, adid;
  std::vector<std::string> buyers;  // the ids of members, one for each mail sent
};

// One entry for each bound. A null setup means that the page works on the fixture's data as it is,
// and a null stored_addresses skips the comparison of addresses.
const BoundKind kKinds[] = {
    {"registrations",
     "POST",
     "/regchk_2.asp",
     3,
     [](PerAddressBounds& t) {
       // Mail is pointed at a port of this machine taken from ClosedPort(), so a registration does
       // not depend on an outside mail server.
       t.Db().Execute("UPDATE mail SET mailsmtp = ?", {"127.0.0.1:" + std::to_string(testing::ClosedPort())});
     },
     [](PerAddressBounds&, int i, PageCall& call) {
       // A new name for each request keeps a duplicate user name from being the reason for a
       // refusal. The prefix is what taken() counts by, so both must change together.
       const std::string name = "flood" + std::to_string(i);
       call.Form("username", name).Form("password", "Pass word1").Form("name", "王小明")
           .Form("idcard", "110101199001011234").Form("Sex", "0").Form("dianhua", "0571-1234567")
           .Form("youbian", "310000").Form("email", name + "@example.com").Form("qq", "123456")
           .Form("dizhi", "澄岭市人民路1号").Form("I4", "下一步");
     },
     [](PerAddressBounds& t) { return t.Count("SELECT COUNT(*) FROM [user] WHERE username LIKE 'flood%'"); },
     nullptr},
    {"guestbook_entries",
     "POST",
     "/gbookchk.asp",
     1,
     nullptr,
     [](PerAddressBounds&, int i, PageCall& call) {
       // The text differs each time, so a repeated message cannot be what holds the entry back.
       call.Form("gbook", "0").Form("memo", "问题" + std::to_string(i));
     },
     [](PerAddressBounds& t) { return t.Count("SELECT COUNT(*) FROM gbook"); },
     nullptr},
    // Each from another member, so that only the address holds them.
    {"mails_to_one_recipient",
     "POST",
     "/xinxi_mailchk.asp",
     3,
     [](PerAddressBounds& t) {
       // The listener has to exist before the next statement asks it for its address.
       t.smtp.emplace();
       t.Db().Execute("UPDATE mail SET mailsmtp = ?, mailform = 'service@example.com'", {t.smtp->Server()});
       // The notice carries the same address as the emailto field sent below, so every mail goes
       // to one recipient.
       t.notice = std::to_string(t.InsertNotice("li", {{"email", "poster@example.com"}}));
       // Twenty members are enough for the largest run: 3 let through, plus 6 spellings, plus 1
       // request of the other client use indexes 0 to 9. A larger bound or group would need more,
       // since buyers.at(i) throws past the end.
       for (int i = 0; i < 20; ++i) {
         t.Db().Execute("INSERT INTO [user] (username, password) VALUES (?, 'secret')", {"buyer" + std::to_string(i)});
         t.buyers.push_back(std::to_string(t.Db().LastInsertId()));
       }
     },
     [](PerAddressBounds& t, int i, PageCall& call) {
       // The login pairs the name buyer<i> with the id at the same index, which holds because
       // setup inserts the members in that order.
       call.Query("id", t.notice).Form("mailbiaoti", "还在卖吗").Form("maildizhi", "buyer@example.com")
           .Form("emailto", "poster@example.com").Form("S1", "请回电").Form("B1", "提交")
           .MemberLogin("buyer" + std::to_string(i), t.buyers.at(i));
     },
     [](PerAddressBounds& t) { return static_cast<int64_t>(t.smtp->Messages().size()); },
     nullptr},
    {"guard_rows",
     "GET",
     "/conn.asp",
     static_cast<int>(kGuardRowsPerMinute),
     nullptr,
     [](PerAddressBounds&, int, PageCall& call) { call.RawQuery("id=1%27"); },
     [](PerAddressBounds& t) { return t.Count("SELECT COUNT(*) FROM SqlIn"); },
     [](PerAddressBounds& t) { return t.Column("SELECT Sqlin_IP FROM SqlIn ORDER BY id"); }},
    {"advertising_guard_rows",
     "GET",
     "/ads/openad.asp",
     static_cast<int>(kGuardRowsPerMinute),
     nullptr,
     [](PerAddressBounds&, int, PageCall& call) { call.RawQuery("adid=1%27"); },
     [](PerAddressBounds& t) { return t.Count("SELECT COUNT(*) FROM SqlIn"); },
     [](PerAddressBounds& t) { return t.Column("SELECT Sqlin_IP FROM SqlIn ORDER BY id"); }},
    {"advertisement_views",
     "GET",
     "/ads/ad.asp",
     1,
     [](PerAddressBounds& t) { t.adid = t.Scalar("SELECT ADID FROM ad ORDER BY id LIMIT 1").Text(); },
     [](PerAddressBounds& t, int, PageCall& call) { call.Query("adid", t.adid); },
     [](PerAddressBounds& t) {
       // Views are held back until they are stored, so without this call the number read from the
       // table would lag behind the requests.
       StorePendingViews();
       return t.Scalar("SELECT ADViews FROM ad WHERE ADID = ?", {t.adid}).Integer();
     },
     nullptr},
    {"advertisement_clicks",
     "GET",
     "/ads/openad.asp",
     1,
     [](PerAddressBounds& t) { t.adid = t.Scalar("SELECT ADID FROM ad ORDER BY id LIMIT 1").Text(); },
     [](PerAddressBounds& t, int, PageCall& call) { call.Query("adid", t.adid); },
     [](PerAddressBounds& t) {
       // Clicks are read the same way: pending ones are stored first, then ADHits is read.
       StorePendingViews();
       return t.Scalar("SELECT ADHits FROM ad WHERE ADID = ?", {t.adid}).Integer();
     },
     nullptr},
};

// Sends per_client requests plus one for each spelling, so that each address is tried again after
// the bound is reached. Registrations from the IPv6 group make 3 + 5 = 8 requests, of which 3 may
// count. A spelling that got a key of its own would raise the count.
TEST_P(PerAddressBounds, OneClientUnderManyAddressesIsHeldAsOne) {
  const auto& [kind, group] = GetParam();
  // Set before any request, because the forwarded address only stands for the client if the peer
  // is a trusted proxy. The IPv6 group names no proxy.
  SetInstallation("TrustedProxies", group.trusted_proxies);
  if (kind.setup) kind.setup(*this);
  // Past the bound, every spelling once more.
  const int requests = kind.per_client + static_cast<int>(group.one_client.size());
  std::vector<std::string> sent;
  for (int i = 0; i < requests; ++i) {
    // Goes round the spellings, so a bound above 1 is already filled by different ones: with 3
    // allowed, addresses 0, 1 and 2 are taken and the fourth request comes from address 3.
    const Origin& origin = group.one_client[i % group.one_client.size()];
    PageCall call = From(PageCall(*this, kind.method, kind.page), origin);
    kind.send(*this, i, call);
    const testing::PageResult r = call.Send();
    // Requests past the bound must be answered below 400 too. This also keeps a page that fails
    // outright from passing as one that holds its bound.
    ASSERT_LT(r.status, 400) << i << " " << r.body;
    // Only the first per_client requests are expected to be stored, each with its address in the
    // spelling it arrived in.
    if (i < kind.per_client) sent.push_back(origin.Address());
  }
  EXPECT_EQ(kind.taken(*this), kind.per_client);
  if (kind.stored_addresses) {
    // The order matters as well: the stored addresses are read by id and compared with the order
    // of sending.
    EXPECT_EQ(kind.stored_addresses(*this), sent) << "stored as they came";
  }

  PageCall call = From(PageCall(*this, kind.method, kind.page), group.another_client);
  // The index goes on from the last one used, so this request has a fresh name, text or member and
  // cannot be refused as a repeat.
  kind.send(*this, requests, call);
  call.Send();
  // Exactly one more is counted, though the first client's bound is used up. A bound shared by the
  // whole site would leave the count at per_client.
  EXPECT_EQ(kind.taken(*this), kind.per_client + 1) << "another client has its own bound";
}

INSTANTIATE_TEST_SUITE_P(Kinds, PerAddressBounds, ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::ValuesIn(kGroups)),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the name fields of both tables must keep to them and be
                           // unique within their table.
                           return std::string(std::get<0>(info.param).name) + "__" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace tarvenix
