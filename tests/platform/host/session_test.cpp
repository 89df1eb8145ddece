/*
 * Exercises the session store and the per-request Session that reads and writes through it. A
 * Session built with an empty id stores nothing until its first write or renewal, which creates
 * the stored session and puts its id in a cookie on the Response; a later request comes back with
 * that id. Where exact spans matter, the store gets a clock moved by hand. A lookup with Find
 * counts as use and restarts the idle time, so the lookups made by the checks are part of each
 * timeline. A bound of zero means no bound, and a refused session shows as an empty id.
 */
#include "platform/host/session.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>
#include <thread>

#include "platform/host/response.h"

namespace tarvenix {
namespace {

TEST(SessionStore, IdsAreFreshRandomAndFound) {
  // Zero lifts the bound per owner, so that 200 sessions can be alive at once.
  SessionStore store(SessionBounds{.per_owner = 0});
  std::set<std::string> ids;
  for (int i = 0; i < 200; ++i) {
    auto [id, data] = store.Create();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(store.Find(id), data);
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 200u);
  EXPECT_EQ(store.Size(), 200u);
  EXPECT_EQ(store.Find("not-an-issued-id"), nullptr);
  EXPECT_EQ(store.Find(""), nullptr);
}

TEST(SessionStore, ExpiredSessionsAreDropped) {
  // With an idle time of zero a session has expired as soon as it is made.
  SessionStore store(std::chrono::seconds(0));
  auto [id, data] = store.Create();
  // Never looked up, so only Sweep can drop it. The first one is already refused by Find before
  // any sweep has run.
  store.Create();
  EXPECT_EQ(store.Find(id), nullptr);
  store.Sweep();
  EXPECT_EQ(store.Size(), 0u);
}

// A clock the test moves by hand.
struct TestClock {
  SessionStore::Clock::time_point at{std::chrono::hours(1000)};
  // The returned function reads this object through its pointer, so a store sees each later Pass.
  // The clock must therefore outlive the store and stay where it is; the tests declare it first.
  std::function<SessionStore::Clock::time_point()> Now() {
    return [this] { return at; };
  }
  void Pass(std::chrono::seconds span) { at += span; }
};

// A session of `owner` holding one value, lasting or short-lived.
std::string SessionWith(SessionStore& store, const std::string& owner, bool short_lived) {
  Response response;
  // The empty id makes this a visitor's first request. The write below creates the stored session,
  // and which setter is used decides how long it lives. When the store refuses, the id returned is
  // empty.
  Session session(store, "", response, [&] { return owner; });
  if (short_lived)
    session.SetShortLived("CheckCode", Variant(1234));
  else
    session.Set("admin_dick", Variant("x"));
  return session.SessionID();
}

// At an address's bound, the sessions it holds stay for as long as they
// live, a captcha shown a moment ago included; new ones get none until an
// old one expires.
TEST(SessionStore, AnAddressAtItsBoundGivesNewRequestsNoSessionAndKeepsItsOwn) {
  TestClock clock;
  SessionStore store(SessionBounds{.short_idle = std::chrono::minutes(5), .per_owner = 3}, clock.Now());
  const std::string other = SessionWith(store, "10.0.0.2", true);
  std::vector<std::string> mine;
  // The three sessions start at minutes 0, 1 and 2, and the clock stands at minute 3 after the
  // loop.
  for (int i = 0; i < 3; ++i) {
    mine.push_back(SessionWith(store, "10.0.0.1", true));
    clock.Pass(std::chrono::minutes(1));
  }
  for (int i = 0; i < 200; ++i) {
    Response response;
    Session session(store, "", response, [] { return std::string("10.0.0.1"); });
    session.SetShortLived("CheckCode", Variant(1234));
    // A refused session fails silently: there is no id, and the value just set is not kept even
    // for the rest of the request.
    EXPECT_EQ(session.SessionID(), "");
    EXPECT_EQ(session.Get("CheckCode").Text(), "");
  }
  EXPECT_EQ(store.SizeOf("10.0.0.1"), 3u);
  // The three of the full address and the one of the other address, which the bound does not
  // touch.
  EXPECT_EQ(store.Size(), 4u);
  // These lookups also restart the idle time of all four at minute 3. Without that, the first
  // session would have expired at minute 5 and the refusal checked below would not happen.
  for (const std::string& id : {mine[0], mine[1], mine[2], other}) EXPECT_NE(store.Find(id), nullptr);
  // Once one goes (five minutes without a request), there is room.
  clock.Pass(std::chrono::minutes(4));
  // Used at minute 7, the second and third live on to minute 12, while the first was last used at
  // minute 3.
  ASSERT_NE(store.Find(mine[1]), nullptr);
  ASSERT_NE(store.Find(mine[2]), nullptr);
  // Minute 7:59: the first session has been idle for 4:59, one second short of its limit.
  clock.Pass(std::chrono::seconds(59));
  EXPECT_EQ(SessionWith(store, "10.0.0.1", true), "") << "none expired yet";
  // Minute 8:00: idle for exactly five minutes counts as expired, and creating a session makes use
  // of the freed place without a call to Sweep.
  clock.Pass(std::chrono::seconds(1));
  const std::string next = SessionWith(store, "10.0.0.1", true);
  EXPECT_NE(next, "");
  EXPECT_EQ(store.Find(mine[0]), nullptr);
  for (const std::string& id : {mine[1], mine[2], next}) EXPECT_NE(store.Find(id), nullptr);
  EXPECT_EQ(store.SizeOf("10.0.0.1"), 3u);
}

TEST(SessionStore, AFullStoreGivesNewRequestsNoSessionAndKeepsItsOwn) {
  TestClock clock;
  SessionStore store(SessionBounds{.short_idle = std::chrono::minutes(5), .total = 32, .per_owner = 0},
                     clock.Now());
  const std::string login = SessionWith(store, "10.0.0.1", false);
  const std::string captcha = SessionWith(store, "10.0.0.1", true);
  clock.Pass(std::chrono::seconds(1));
  // From many addresses: no bound of one address helps here.
  std::size_t given = 0;
  for (int i = 0; i < 1000; ++i) {
    if (!SessionWith(store, "10.1." + std::to_string(i / 250) + "." + std::to_string(i % 250), true).empty()) ++given;
    // Ten steps of 20 seconds make 200 in all, below the five minutes of a short-lived session.
    // Nothing expires during the loop, so no place comes free.
    if (i % 100 == 0) clock.Pass(std::chrono::seconds(20));
  }
  // 32 places less the login and the captcha made before the loop.
  EXPECT_EQ(given, 30u);
  EXPECT_EQ(store.Size(), 32u);
  EXPECT_NE(store.Find(login), nullptr);
  EXPECT_NE(store.Find(captcha), nullptr);
  // Sessions that expired make room again.
  clock.Pass(std::chrono::minutes(5));
  // The short-lived sessions have now been idle for at least five minutes. The login holds a
  // lasting value and outlives them.
  EXPECT_NE(SessionWith(store, "10.2.0.1", true), "");
  EXPECT_EQ(store.Find(captcha), nullptr);
  EXPECT_NE(store.Find(login), nullptr);
}

// An administrator logging in at a bound still gets a session: it takes
// the place of the newest short-lived one, not of a visitor further into a
// login, nor of another login.
TEST(SessionStore, ALoginAtABoundTakesThePlaceOfTheNewestShortLivedSession) {
  // The same story runs once against the bound of an address and once against the bound of the
  // whole store, with the other one switched off by zero.
  for (const SessionBounds bounds : {SessionBounds{.total = 0, .per_owner = 4}, SessionBounds{.total = 4, .per_owner = 0}}) {
    SCOPED_TRACE(bounds.total);
    TestClock clock;
    SessionStore store(bounds, clock.Now());
    const std::string earlier_login = SessionWith(store, "10.0.0.1", false);
    std::vector<std::string> codes;
    for (int i = 0; i < 3; ++i) {
      codes.push_back(SessionWith(store, "10.0.0.1", true));
      clock.Pass(std::chrono::seconds(1));
    }
    // Used again, the second is now the newest.
    ASSERT_NE(store.Find(codes[1]), nullptr);
    // One login and three codes fill the four places, and a short-lived session may not push out
    // another.
    EXPECT_EQ(SessionWith(store, "10.0.0.1", true), "");
    const std::string login = SessionWith(store, "10.0.0.1", false);
    EXPECT_NE(login, "");
    EXPECT_EQ(store.Find(codes[1]), nullptr);
    for (const std::string& id : {earlier_login, codes[0], codes[2], login}) EXPECT_NE(store.Find(id), nullptr);
    // Logins alone: the next one gets none.
    EXPECT_NE(SessionWith(store, "10.0.0.1", false), "");
    EXPECT_NE(SessionWith(store, "10.0.0.1", false), "");
    EXPECT_EQ(SessionWith(store, "10.0.0.1", false), "");
    EXPECT_NE(store.Find(earlier_login), nullptr);
    EXPECT_NE(store.Find(login), nullptr);
    EXPECT_EQ(store.Size(), 4u);
  }
}

TEST(SessionStore, ASessionHoldingOnlyShortLivedValuesExpiresSooner) {
  TestClock clock;
  SessionStore store(SessionBounds{.idle = std::chrono::minutes(20), .short_idle = std::chrono::minutes(5)},
                     clock.Now());
  const std::string code = SessionWith(store, "10.0.0.1", true);
  const std::string login = SessionWith(store, "10.0.0.1", false);
  // A short-lived value beside a lasting one keeps the full time.
  std::string both;
  {
    Response response;
    Session session(store, "", response, [] { return std::string("10.0.0.1"); });
    session.SetShortLived("CheckCode", Variant(1234));
    // The order matters here: the lasting value comes second and must lengthen a session that
    // began as short-lived.
    session.Set("admin_dick", Variant("x"));
    both = session.SessionID();
  }
  // An empty one (a session started to count a visitor's writes) is short.
  std::string empty;
  {
    Response response;
    Session session(store, "", response, [] { return std::string("10.0.0.1"); });
    session.Renew();
    empty = session.SessionID();
  }
  clock.Pass(std::chrono::minutes(5));
  EXPECT_EQ(store.Find(code), nullptr);
  EXPECT_EQ(store.Find(empty), nullptr);
  // Found at minute 5, so the idle time of this session and of the next one starts again from
  // there.
  EXPECT_NE(store.Find(login), nullptr);
  EXPECT_NE(store.Find(both), nullptr);
  store.Sweep();
  EXPECT_EQ(store.Size(), 2u);
  // Once the lasting value goes, so does the longer life.
  {
    Response response;
    // A new request by id. Removing the lasting value leaves only the short-lived one, so the
    // five-minute limit applies again.
    Session session(store, both, response);
    session.Remove("admin_dick");
  }
  clock.Pass(std::chrono::minutes(5));
  EXPECT_EQ(store.Find(both), nullptr);
  clock.Pass(std::chrono::minutes(10));
  // Minute 20: idle for 15 minutes since minute 5, still below 20. This lookup restarts the time,
  // so the session ends at minute 40.
  EXPECT_NE(store.Find(login), nullptr);
  clock.Pass(std::chrono::minutes(20));
  EXPECT_EQ(store.Find(login), nullptr);
}

TEST(SessionStore, ARenewedSessionDroppedMeanwhileIsStoredAgain) {
  SessionStore store(SessionBounds{.per_owner = 1});
  Response response;
  Session session(store, "", response, [] { return std::string("10.0.0.1"); });
  session.Set("admin_dick", Variant("x"));
  const std::string old_id = session.SessionID();
  // The store forgets the session while the request still holds its values. Renew must put those
  // values back under an id that can be found.
  store.Remove(old_id);
  EXPECT_EQ(store.Find(old_id), nullptr);
  session.Renew();
  EXPECT_NE(store.Find(session.SessionID()), nullptr);
  EXPECT_EQ(session.Get("admin_dick").Text(), "x");
  // The removal gave back the address's only place, and the renewal took it once.
  EXPECT_EQ(store.SizeOf("10.0.0.1"), 1u);
}

TEST(Session, ValuesByKeyIgnoringCaseCreatedOnFirstSet) {
  SessionStore store;
  Response response;
  Session session(store, "", response);
  EXPECT_TRUE(session.Get("addxinxi").IsEmpty());
  // Reading a missing value must not create a session or send a cookie.
  EXPECT_EQ(store.Size(), 0u);
  EXPECT_TRUE(response.Finish().Headers("Set-Cookie").empty());

  session.Set("AddXinxi", Variant(DateTime{2024, 5, 3, 9, 7, 2}));
  EXPECT_EQ(session.Get("addxinxi").Text(), "2024-05-03 09:07:02");
  EXPECT_EQ(store.Size(), 1u);
  // Finish is called a second time on the same response and now shows the cookie added by the
  // first write.
  ASSERT_EQ(response.Finish().Headers("Set-Cookie").size(), 1u);

  Response next_response;
  Session next(store, session.SessionID(), next_response);
  EXPECT_EQ(next.Get("ADDXINXI").Text(), "2024-05-03 09:07:02");
  next.Remove("addxinxi");
  EXPECT_TRUE(next.Get("addxinxi").IsEmpty());
}

TEST(Session, AbandonDropsTheSessionAfterThisRequest) {
  SessionStore store;
  Response response;
  Session session(store, "", response);
  session.Set("admin_dick", Variant("x"));
  std::string id = session.SessionID();
  session.Abandon();
  // The store drops the session at once, but the running request keeps its values to the end.
  EXPECT_EQ(session.Get("admin_dick").Text(), "x");
  EXPECT_EQ(store.Find(id), nullptr);

  Response later_response;
  Session later(store, id, later_response);
  EXPECT_TRUE(later.Get("admin_dick").IsEmpty());
}

TEST(Session, RenewMovesTheValuesToAFreshId) {
  SessionStore store;
  Response first;
  Session session(store, "", first);
  session.Set("kept", Variant("v"));
  const std::string old_id = session.SessionID();

  Response response;
  Session again(store, old_id, response);
  again.Renew();
  EXPECT_NE(again.SessionID(), old_id);
  EXPECT_EQ(again.Get("kept").Text(), "v");
  // The old id must open nothing after the renewal; the values have moved and are not copied, so
  // the store still holds one session.
  EXPECT_EQ(store.Find(old_id), nullptr);
  EXPECT_NE(store.Find(again.SessionID()), nullptr);
  EXPECT_EQ(store.Size(), 1u);
  const auto cookies = response.Finish().Headers("Set-Cookie");
  ASSERT_EQ(cookies.size(), 1u);
  EXPECT_NE(cookies[0].find(again.SessionID()), std::string::npos);

  // Without a session it starts one.
  Response fresh_response;
  Session fresh(store, "", fresh_response);
  fresh.Renew();
  EXPECT_NE(store.Find(fresh.SessionID()), nullptr);
}

TEST(Session, ManyThreadsOfManyVisitors) {
  SessionStore store;
  std::vector<std::string> ids(8);
  for (auto& id : ids) id = store.Create().first;

  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    // t is captured by value because the loop goes on changing it. The rest is shared by reference
    // and must outlive the threads, which the joins ensure.
    threads.emplace_back([&, t] {
      for (int i = 0; i < 500; ++i) {
        Response response;
        // Each thread walks through all eight ids, starting at a different one, so every session
        // is used by several threads.
        Session session(store, ids[(t + i) % ids.size()], response);
        Variant count = session.Get("count");
        session.Set("count", Variant(count.IsEmpty() ? 1 : count.Integer() + 1));
        Session fresh(store, "", response);
        // Written for i = 0, 50, ..., 450, ten times per thread. The other fresh sessions are
        // never written to and leave nothing in the store.
        if (i % 50 == 0) fresh.Set("x", Variant(i));
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // Increments of one session by several threads may overlap (the pages'
  // own values are not transactions); the sessions must all be intact.
  for (const auto& id : ids) EXPECT_NE(store.Find(id), nullptr);
  // 8 shared sessions and 8 * 10 fresh ones make 88.
  EXPECT_EQ(store.Size(), ids.size() + 8 * 10);
}

}  // namespace
}  // namespace tarvenix
