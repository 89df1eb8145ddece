#include "platform/host/session.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "platform/host/response.h"

namespace tarvenix {
namespace {

TEST(SessionStore, IdsAreFreshRandomAndFound) {
  SessionStore store;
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
  SessionStore store(std::chrono::seconds(0));
  auto [id, data] = store.Create();
  store.Create();
  EXPECT_EQ(store.Find(id), nullptr);
  store.Sweep();
  EXPECT_EQ(store.Size(), 0u);
}

TEST(Session, ValuesByKeyIgnoringCaseCreatedOnFirstSet) {
  SessionStore store;
  Response response;
  Session session(store, "", response);
  EXPECT_TRUE(session.Get("addxinxi").IsEmpty());
  EXPECT_EQ(store.Size(), 0u);
  EXPECT_TRUE(response.Finish().Headers("Set-Cookie").empty());

  session.Set("AddXinxi", Variant(DateTime{2024, 5, 3, 9, 7, 2}));
  EXPECT_EQ(session.Get("addxinxi").Text(), "2024-05-03 09:07:02");
  EXPECT_EQ(store.Size(), 1u);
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
    threads.emplace_back([&, t] {
      for (int i = 0; i < 500; ++i) {
        Response response;
        Session session(store, ids[(t + i) % ids.size()], response);
        Variant count = session.Get("count");
        session.Set("count", Variant(count.IsEmpty() ? 1 : count.Integer() + 1));
        Session fresh(store, "", response);
        if (i % 50 == 0) fresh.Set("x", Variant(i));
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // Increments of one session by several threads may overlap (the pages'
  // own values are not transactions); the sessions must all be intact.
  for (const auto& id : ids) EXPECT_NE(store.Find(id), nullptr);
  EXPECT_EQ(store.Size(), ids.size() + 8 * 10);
}

}  // namespace
}  // namespace tarvenix
