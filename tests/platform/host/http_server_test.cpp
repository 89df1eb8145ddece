/*
 * Runs HttpServer on a loopback port and speaks to it in raw bytes, so that framing, limits,
 * connection reuse and shutdown are tested as a client meets them. The fixture starts the server
 * and calls Run on a thread of its own; requests pass through Host to the fixture's Page, which
 * runs on the server's threads. Test and pages share flags guarded by mutex_ and signal through
 * changed_, which lets a test hold a page at a known point. Several tests depend on placement: a
 * page starts on the pool, moves to the I/O thread once it has proved quick, and goes back when it
 * turns slow. Stop has to come before the serving thread is joined, since Run returns only after
 * it.
 */
#include "platform/host/http_server.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "host_test_support.h"
#include "platform/host/page_placement.h"
#include "raw_http_client.h"

namespace tarvenix {
namespace {

using testing_host::RawAnswer;
using testing_host::RawConnection;

// Small enough that a test can send a body of exactly this size as well as one just above it.
constexpr std::size_t kBodyLimit = 4096;

// The real server on 127.0.0.1 with an ephemeral port, in front of a host
// whose pages are the test's own.
class HttpServerTest : public ::testing::Test {
 protected:
  // The host is made before the server that refers to it. Start comes before the serving thread,
  // so that the port is known and connections can be made as soon as a test begins.
  void SetUp() override {
    std::filesystem::create_directories(folder_.path() / "site");
    folder_.Write("site/css.CSS", "body{color:red}");
    HostConfig host_config;
    host_config.site_root = folder_.path() / "site";
    host_ = std::make_unique<Host>(host_config, [this](HostObjects& h) { return Page(h); });
    HttpServerConfig config;
    config.address = "127.0.0.1";
    // The system picks a free port, so parallel runs do not collide; tests ask Port() for the
    // number.
    config.port = 0;
    config.threads = 4;
    config.body_limit = body_limit_;
    config.body_budget = body_budget_;
    config.header_limit = 2048;
    server_ = std::make_unique<HttpServer>(*host_, config);
    server_->Start();
    serving_ = std::thread([this] { server_->Run(); });
  }

  void TearDown() override {
    // Tests that check the end of Run have already joined the thread, and joining it again would
    // throw. For the others this is required: destroying a std::thread that is still joinable ends
    // the program.
    if (serving_.joinable()) {
      server_->Stop();
      serving_.join();
    }
  }

  // May run on several server threads at once, so the counter is atomic and the remaining shared
  // state is touched under mutex_. False tells the host that there is no such page.
  bool Page(HostObjects& h) {
    ++pages_run_;
    if (h.address == "echo") {
      h.response.Write(h.request.ServerVariables("REQUEST_METHOD") + " " + h.request.ServerVariables("REMOTE_ADDR") +
                       " " + std::to_string(h.request.TotalBytes()) + " " + h.request.Form("a"));
      return true;
    }
    if (h.address == "where") {
      std::lock_guard lock(mutex_);
      page_threads_.push_back(std::this_thread::get_id());
      errno = 0;
      // On Linux, niceness belongs to the thread, and a thread id is accepted here, so pool and
      // I/O threads of one process can give different values.
      page_niceness_.push_back(::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid())));
      h.response.Write("here");
      return true;
    }
    if (h.address == "gate") {
      // Quick until the test closes the gate; then it waits like "slow".
      std::unique_lock lock(mutex_);
      if (gate_closed_) {
        // Tells the test that the page is now inside the server and held. The wait gives up
        // mutex_, without which OpenGate could not get in.
        gate_waiting_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return !gate_closed_; });
      }
      h.response.Write("through");
      return true;
    }
    if (h.address == "download") {
      // A page that names its length (and a date) itself.
      h.response.AddHeader("Content-Disposition", "attachment;filename=a.txt");
      // The server must replace this with the real length, 5, and the lower-case "date" below with
      // its own, so header names have to match in any letter case.
      h.response.AddHeader("Content-Length", "999");
      h.response.AddHeader("date", "yesterday");
      h.response.BinaryWrite("12345");
      return true;
    }
    if (h.address == "fails") throw std::runtime_error("broken page");
    if (h.address == "slow") {
      {
        // The inner block frees the mutex before the answer is written. Once released, the page
        // stays released: slow_released_ is not set back, so a later run would pass straight
        // through.
        std::unique_lock lock(mutex_);
        slow_started_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return slow_released_; });
      }
      h.response.Write("finished");
      return true;
    }
    return false;
  }

  // Read by SetUp, so a derived fixture can change both limits in its constructor.
  std::size_t body_limit_ = kBodyLimit;
  std::size_t body_budget_ = HttpServerConfig{}.body_budget;
  testing_host::TempFolder folder_;
  std::unique_ptr<Host> host_;
  std::unique_ptr<HttpServer> server_;
  std::thread serving_;
  std::atomic<int> pages_run_{0};

  // Guards the flags and vectors below; each change that a thread waits for is followed by a
  // notify on changed_.
  std::mutex mutex_;
  std::condition_variable changed_;
  bool slow_started_ = false;
  bool slow_released_ = false;
  std::vector<std::thread::id> page_threads_;
  std::vector<int> page_niceness_;
  bool gate_closed_ = false;
  bool gate_waiting_ = false;

  // Until the gate page waits behind the closed gate.
  void AwaitGateWaiting() {
    // Relies on CloseGate having cleared the flag. OpenGate leaves it set, so without a new
    // CloseGate this would return at once on account of an earlier wait.
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return gate_waiting_; });
  }
  void OpenGate() {
    std::lock_guard lock(mutex_);
    gate_closed_ = false;
    changed_.notify_all();
  }
  // Sets both flags under one lock, so a page that arrives sees either the open gate or the closed
  // one with its waiting mark cleared.
  void CloseGate() {
    std::lock_guard lock(mutex_);
    gate_closed_ = true;
    gate_waiting_ = false;
  }
};

// A server of one I/O thread (and one page thread) on the test's host; Run
// on a thread of its own.
class SingleThreadServer {
 public:
  explicit SingleThreadServer(Host& host) : server_(host, Config()) {
    server_.Start();
    serving_ = std::thread([this] { server_.Run(); });
  }
  // Stop makes Run return, and the join must be over before the members go, as the thread still
  // uses server_ until then.
  ~SingleThreadServer() {
    server_.Stop();
    serving_.join();
  }
  unsigned short Port() const { return server_.Port(); }
  // The I/O thread: the one that called Run.
  std::thread::id IoThread() const { return serving_.get_id(); }
  void Stop() { server_.Stop(); }

 private:
  static HttpServerConfig Config() {
    HttpServerConfig config;
    config.address = "127.0.0.1";
    config.port = 0;
    // With a single I/O thread, a page that blocks it holds up every connection, which makes the
    // placement of pages visible to the tests.
    config.threads = 1;
    return config;
  }
  HttpServer server_;
  std::thread serving_;
};

// Runs a page often enough, quickly, that it comes to run on the I/O thread.
void MakeQuick(RawConnection& connection, const std::string& target) {
  // Each answer is read before the next request goes out, so the runs do not queue behind one
  // another. A failed ASSERT leaves this helper only, not the test that called it.
  for (int run = 0; run < 3 * PagePlacement::kAveraging; ++run) {
    connection.Send("GET " + target + " HTTP/1.1\r\nHost: a\r\n\r\n");
    ASSERT_EQ(connection.Read().status, 200);
  }
}

TEST_F(HttpServerTest, KeepAliveServesSeveralRequestsOnOneConnection) {
  RawConnection connection(server_->Port());
  ASSERT_TRUE(connection.Connected());
  connection.Send("GET /echo.asp HTTP/1.1\r\nHost: a\r\n\r\n");
  RawAnswer first = connection.Read();
  // One write carries two requests. The length of 3 ends the body after "a=1", and the GET that
  // follows without a break must be taken as the next request, not as form data.
  connection.Send("POST /echo HTTP/1.1\r\nHost: a\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                  "Content-Length: 3\r\n\r\na=1GET /CSS.css HTTP/1.1\r\nHost: a\r\n\r\n");
  RawAnswer second = connection.Read();
  RawAnswer third = connection.Read();
  EXPECT_EQ(first.status, 200);
  EXPECT_EQ(first.body, "GET 127.0.0.1 0 ");
  EXPECT_EQ(second.body, "POST 127.0.0.1 3 1");
  EXPECT_EQ(third.body, "body{color:red}");
  EXPECT_EQ(third.headers["x-content-type-options"], "nosniff");
  EXPECT_FALSE(first.headers["date"].empty());
}

TEST_F(HttpServerTest, ClientThatAsksForCloseIsClosed) {
  RawConnection connection(server_->Port());
  connection.Send("GET /echo.asp HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(connection.Read().status, 200);
  // HTTP/1.1 keeps connections open by default, so the close must come from the request's own
  // header.
  EXPECT_TRUE(connection.ClosedByServer());
}

TEST_F(HttpServerTest, HeadSendsTheHeadersOfGetWithoutTheBody) {
  RawConnection connection(server_->Port());
  connection.Send("HEAD /css.css HTTP/1.1\r\nHost: a\r\n\r\nGET /echo.asp HTTP/1.1\r\nHost: a\r\n\r\n");
  // The argument tells the client that no body follows the header. Otherwise it would wait for the
  // 15 announced bytes, the length of "body{color:red}", and swallow the start of the next answer.
  RawAnswer head = connection.Read(true);
  EXPECT_EQ(head.status, 200);
  EXPECT_EQ(head.headers["content-length"], "15");
  EXPECT_EQ(head.headers["content-type"], "text/css");
  // The next answer follows the header at once: no body bytes came between.
  RawAnswer next = connection.Read();
  EXPECT_EQ(next.status, 200);
  EXPECT_EQ(next.body, "GET 127.0.0.1 0 ");
}

// The header block: the answer's own fields in their order, then one Date,
// one Content-Length (the body's) and Connection as the version calls for.
TEST_F(HttpServerTest, TheHeaderBlockNamesTheLengthAndTheConnectionOnce) {
  struct Case {
    std::string request;
    std::string status_line;
    std::string connection;  // the Connection line sent, "" for none
  };
  // The two versions have opposite defaults: 1.1 stays open, so only "close" is announced, while
  // 1.0 closes, so only "keep-alive" is.
  const Case cases[] = {
      {"GET /download.asp HTTP/1.1\r\nHost: a\r\n\r\n", "HTTP/1.1 200 OK", ""},
      {"GET /download.asp HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n", "HTTP/1.1 200 OK",
       "Connection: close"},
      {"GET /download.asp HTTP/1.0\r\n\r\n", "HTTP/1.0 200 OK", ""},
      {"GET /download.asp HTTP/1.0\r\nConnection: keep-alive\r\n\r\n", "HTTP/1.0 200 OK",
       "Connection: keep-alive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    RawConnection connection(server_->Port());
    connection.Send(c.request);
    const RawAnswer answer = connection.Read();
    EXPECT_EQ(answer.body, "12345");
    const std::string& head = answer.head;
    EXPECT_EQ(head.substr(0, head.find("\r\n")), c.status_line);
    const size_t disposition = head.find("\r\nContent-Disposition: attachment;filename=a.txt\r\n");
    const size_t date = head.find("\r\nDate: ");
    const size_t length = head.find("\r\nContent-Length: 5");
    // A missing disposition or date line gives npos, the largest size_t, which is less than
    // nothing, so these two checks fail in that case too.
    EXPECT_LT(disposition, date);
    EXPECT_LT(date, length);
    EXPECT_EQ(head.find("999"), std::string::npos);
    EXPECT_EQ(head.find("yesterday"), std::string::npos);
    // The match starts at the line break, with the name two characters on. Starting at length + 3
    // is one past its first letter, so only a second Content-Length would be found.
    EXPECT_EQ(head.find("Content-Length", length + 3), std::string::npos);
    // Compares two truths: the header is absent exactly when the case expects none.
    EXPECT_EQ(head.find("Connection") == std::string::npos, c.connection.empty());
    if (!c.connection.empty()) {
      EXPECT_NE(head.find("\r\n" + c.connection), std::string::npos);
    }
  }
}

TEST_F(HttpServerTest, RemoteAddrIsTheDirectPeerWhateverTheHeadersSay) {
  RawConnection connection(server_->Port());
  connection.Send("GET /echo.asp HTTP/1.1\r\nHost: a\r\nX-Forwarded-For: 203.0.113.9\r\n\r\n");
  // The forwarded address is a claim of the client's; pages are to see the socket's peer.
  EXPECT_EQ(connection.Read().body, "GET 127.0.0.1 0 ");
}

TEST_F(HttpServerTest, MalformedRequestsGet400AndNeverReachAPage) {
  // Among the cases are a missing version, a header without a colon, a length that is no number, a
  // chunk size that is not hexadecimal, a space inside the target, and a Host header that is
  // absent or given twice.
  for (const char* bytes : {
           "GARBAGE\r\n\r\n",
           "GET /echo.asp HTTP/1.1\r\nHost: a\r\nNo colon here\r\n\r\n",
           "GET /echo.asp HTTP/7.0\r\nHost: a\r\n\r\n",
           "GET /echo.asp HTTP/1.1\r\nHost: a\r\nContent-Length: 12x\r\n\r\n",
           "GET /echo.asp HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
           "GET /echo .asp HTTP/1.1\r\nHost: a\r\n\r\n",
           // Framings we do not read, each hiding a second request in its body.
           "POST /echo.asp HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: xchunked\r\n\r\nGET /echo.asp HTTP/1.1\r\nHost: a\r\n\r\n",
           "POST /echo.asp HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked, identity\r\n\r\nGET /echo.asp HTTP/1.1\r\nHost: a\r\n\r\n",
           "POST /echo.asp HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
           "GET /echo.asp HTTP/1.1\r\n\r\n",
           "GET /echo.asp HTTP/1.1\r\nHost: a\r\nHost: b\r\n\r\n",
       }) {
    // Each case needs its own connection, as the server closes it after a 400: where the bad
    // request ends is unknown, so the bytes after it cannot be read as another one.
    RawConnection connection(server_->Port());
    connection.Send(bytes);
    RawAnswer answer = connection.Read();
    EXPECT_EQ(answer.status, 400) << bytes;
    EXPECT_EQ(answer.headers["connection"], "close") << bytes;
  }
  // Also covers the requests hidden in the bodies above: had one been taken for a request of its
  // own, the echo page would have been counted.
  EXPECT_EQ(pages_run_, 0);
}

TEST_F(HttpServerTest, BodiesOverTheLimitGet413) {
  {
    RawConnection connection(server_->Port());
    // Announces 4097 bytes but sends 1000, so the refusal has to come from the length alone,
    // without waiting for the rest.
    connection.Send("POST /echo.asp HTTP/1.1\r\nHost: a\r\nContent-Length: " + std::to_string(kBodyLimit + 1) +
                    "\r\n\r\n" + std::string(1000, 'x'));
    EXPECT_EQ(connection.Read().status, 413);
  }
  {
    RawConnection connection(server_->Port());
    std::string chunk(3000, 'y');
    // bb8 is 3000 in hexadecimal. One chunk fits the limit of 4096, both together make 6000, so
    // the limit must apply to the sum and not to each chunk.
    connection.Send("POST /echo.asp HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\nbb8\r\n" + chunk +
                    "\r\nbb8\r\n" + chunk + "\r\n0\r\n\r\n");
    EXPECT_EQ(connection.Read().status, 413);
  }
  EXPECT_EQ(pages_run_, 0);

  // A body of exactly the limit is still accepted: the bound is inclusive.
  RawConnection at_limit(server_->Port());
  at_limit.Send("POST /echo.asp HTTP/1.1\r\nHost: a\r\nContent-Length: " + std::to_string(kBodyLimit) + "\r\n\r\n" +
                std::string(kBodyLimit, 'z'));
  RawAnswer answer = at_limit.Read();
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body, "POST 127.0.0.1 " + std::to_string(kBodyLimit) + " ");
}

TEST_F(HttpServerTest, HeadersOverTheLimitAreRefused) {
  RawConnection connection(server_->Port());
  // The cookie alone, at 4000 bytes, exceeds the header limit of 2048 set in SetUp.
  connection.Send("GET /echo.asp HTTP/1.1\r\nHost: a\r\nCookie: " + std::string(4000, 'c') + "\r\n\r\n");
  EXPECT_EQ(connection.Read().status, 431);
  EXPECT_EQ(pages_run_, 0);
}

TEST_F(HttpServerTest, ExpectContinueIsAnswered) {
  RawConnection connection(server_->Port());
  connection.Send("POST /echo.asp HTTP/1.1\r\nHost: a\r\nExpect: 100-continue\r\n"
                  "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 3\r\n\r\n");
  // The interim answer must arrive while the body is still unsent; a server that waited for the
  // body first would leave both sides waiting.
  EXPECT_EQ(connection.Read().status, 100);
  connection.Send("a=7");
  EXPECT_EQ(connection.Read().body, "POST 127.0.0.1 3 7");
}

// Two large bodies fit the budget at once, a third does not.
class BodyBudget : public HttpServerTest {
 protected:
  // Runs before SetUp copies the values into the configuration. The budget is 204800 bytes, so a
  // third body of 102400 goes past it, while the limit of 1 MiB keeps any single one from being
  // refused for its own size.
  BodyBudget() {
    body_limit_ = 1024 * 1024;
    body_budget_ = 2 * kLarge;
  }
  static constexpr std::size_t kLarge = 100 * 1024;
  // Expect makes the decision visible before any body byte is sent: 100 means admitted, 503
  // refused.
  static std::string Header(std::size_t length) {
    return "POST /echo.asp HTTP/1.1\r\nHost: a\r\nExpect: 100-continue\r\nContent-Length: " +
           std::to_string(length) + "\r\n\r\n";
  }
};

TEST_F(BodyBudget, ALargeBodyPastTheBudgetGets503BeforeItIsRead) {
  // Two large bodies admitted and held half-sent.
  RawConnection first(server_->Port()), second(server_->Port());
  for (RawConnection* held : {&first, &second}) {
    held->Send(Header(kLarge));
    ASSERT_EQ(held->Read().status, 100);
  }
  RawConnection third(server_->Port());
  third.Send(Header(kLarge));
  RawAnswer refused = third.Read();
  EXPECT_EQ(refused.status, 503);
  EXPECT_EQ(refused.headers["connection"], "close");
  // Small bodies still pass meanwhile.
  RawConnection small(server_->Port());
  small.Send("POST /echo.asp HTTP/1.1\r\nHost: a\r\nContent-Type: application/x-www-form-urlencoded\r\n"
             "Content-Length: 3\r\n\r\na=1");
  EXPECT_EQ(small.Read().body, "POST 127.0.0.1 3 1");

  // Once a held body is answered, its share is free again.
  first.Send(std::string(kLarge, 'x'));
  EXPECT_EQ(first.Read().body, "POST 127.0.0.1 " + std::to_string(kLarge) + " ");
  // A new connection, because the refused one was closed. Its 100 shows that the first body's
  // share was given back while the second is still held.
  RawConnection again(server_->Port());
  again.Send(Header(kLarge));
  EXPECT_EQ(again.Read().status, 100);
  // The small request and the first large one. The second and the last are still without their
  // bodies, and the third was refused, so none of these has reached the page.
  EXPECT_EQ(pages_run_, 2);
}

TEST_F(HttpServerTest, StopFinishesTheRequestInFlightThenRunReturns) {
  RawConnection idle(server_->Port());  // connected, never sends
  RawConnection busy(server_->Port());
  busy.Send("GET /slow.asp HTTP/1.1\r\nHost: a\r\n\r\n");
  {
    std::unique_lock lock(mutex_);
    // Without this wait, Stop could come before the request was read, and there would be nothing
    // in flight to finish.
    changed_.wait(lock, [this] { return slow_started_; });
  }
  // Returns while the page is still held; if it waited for the page, the release further down
  // would never be reached.
  server_->Stop();
  // The idle connection is closed at once, not after the busy one is done.
  EXPECT_TRUE(idle.ClosedByServer());
  {
    std::lock_guard lock(mutex_);
    slow_released_ = true;
    changed_.notify_all();
  }
  RawAnswer answer = busy.Read();
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body, "finished");
  EXPECT_EQ(answer.headers["connection"], "close");
  // Returns only when Run has, which is part of what is tested. TearDown then finds the thread
  // joined and leaves it alone.
  serving_.join();
  // The server object still exists and knows its port, but it no longer listens there.
  EXPECT_FALSE(RawConnection(server_->Port()).Connected());
}

TEST_F(HttpServerTest, SlowPageDoesNotHoldUpOtherRequests) {
  HttpServerConfig config;
  config.address = "127.0.0.1";
  config.port = 0;
  config.threads = 1;  // one thread for the sockets, one for pages
  // A second server in front of the same host; the fixture's own runs on beside it without
  // requests.
  HttpServer single(*host_, config);
  single.Start();
  std::thread serving([&] { single.Run(); });

  RawConnection slow(single.Port());
  slow.Send("GET /slow.asp HTTP/1.1\r\nHost: a\r\n\r\n");
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return slow_started_; });
  }
  RawConnection other(single.Port());
  other.Send("GET /css.css HTTP/1.1\r\nHost: a\r\n\r\n");
  // Read while the slow page still occupies the only page thread, so the file must have been
  // served elsewhere.
  EXPECT_EQ(other.Read().body, "body{color:red}");
  {
    std::lock_guard lock(mutex_);
    slow_released_ = true;
    changed_.notify_all();
  }
  EXPECT_EQ(slow.Read().body, "finished");
  // Both locals are about to be destroyed, so the server has to stop and the thread be joined
  // first, in this order.
  single.Stop();
  serving.join();
}

TEST_F(HttpServerTest, QuickPagesComeToRunOnTheThreadThatReadTheRequest) {
  SingleThreadServer single(*host_);
  RawConnection connection(single.Port());
  MakeQuick(connection, "/where.asp");
  connection.Send("GET /where.asp HTTP/1.1\r\nHost: a\r\n\r\n");
  EXPECT_EQ(connection.Read().body, "here");
  // The vectors hold one entry per run, in order: the front is the very first run, the back the
  // request sent after MakeQuick.
  std::lock_guard lock(mutex_);
  ASSERT_FALSE(page_threads_.empty());
  EXPECT_NE(page_threads_.front(), single.IoThread());  // not seen yet: on the pool
  EXPECT_EQ(page_threads_.back(), single.IoThread());
  // The pool runs at a lower priority than the I/O thread.
  EXPECT_GT(page_niceness_.front(), page_niceness_.back());
}

TEST_F(HttpServerTest, PagesOnTheIoThreadKeepTheConnectionsBehaviour) {
  RawConnection connection(server_->Port());
  MakeQuick(connection, "/echo.asp");
  // A form, HEAD, a static file and a failing page, pipelined on one
  // connection: each answered in order, the connection kept.
  connection.Send(
      "POST /echo.asp HTTP/1.1\r\nHost: a\r\nContent-Type: application/x-www-form-urlencoded\r\n"
      "Content-Length: 3\r\n\r\na=5"
      "HEAD /echo.asp HTTP/1.1\r\nHost: a\r\n\r\n"
      "GET /fails.asp HTTP/1.1\r\nHost: a\r\n\r\n"
      "GET /css.css HTTP/1.1\r\nHost: a\r\n\r\n"
      "GET /echo.asp HTTP/1.0\r\nHost: a\r\n\r\n");
  // The echo page is quick by now, whereas "fails" has not been seen and starts on the pool. The
  // answers must still come in the order of the requests, whichever thread made them.
  RawAnswer post = connection.Read();
  RawAnswer head = connection.Read(true);
  RawAnswer failed = connection.Read();
  RawAnswer file = connection.Read();
  RawAnswer last = connection.Read();
  EXPECT_EQ(post.body, "POST 127.0.0.1 3 5");
  EXPECT_EQ(head.status, 200);
  EXPECT_EQ(head.headers["content-length"], "17");  // "HEAD 127.0.0.1 0 "
  // A page that throws costs its own request a 500 but not the connection: the two requests behind
  // it are still answered.
  EXPECT_EQ(failed.status, 500);
  EXPECT_EQ(file.body, "body{color:red}");
  EXPECT_EQ(last.body, "GET 127.0.0.1 0 ");
  EXPECT_TRUE(connection.ClosedByServer());  // HTTP/1.0 without keep-alive
}

TEST_F(HttpServerTest, APageThatTurnedSlowNoLongerHoldsUpOtherRequests) {
  SingleThreadServer single(*host_);
  RawConnection first(single.Port());
  RawConnection other(single.Port());
  // Both pages have to be quick beforehand: "gate" so that its next run lands on the I/O thread,
  // "echo" so that it can show later that this thread is free.
  MakeQuick(first, "/gate.asp");
  MakeQuick(other, "/echo.asp");

  // One long run on the I/O thread: it holds that thread this once.
  CloseGate();
  first.Send("GET /gate.asp HTTP/1.1\r\nHost: a\r\n\r\n");
  AwaitGateWaiting();
  // Makes this one run far longer than the quick ones before it, enough for the page to lose its
  // place on the I/O thread.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  OpenGate();
  EXPECT_EQ(first.Read().body, "through");

  // From now on it waits on the pool, and the I/O thread serves static
  // files and the quick pages.
  CloseGate();
  first.Send("GET /gate.asp HTTP/1.1\r\nHost: a\r\n\r\n");
  AwaitGateWaiting();
  // Sent while the gate is shut. If its page were on the single I/O thread again, neither of these
  // answers could arrive before OpenGate, and the reads below would block.
  other.Send("GET /css.css HTTP/1.1\r\nHost: a\r\n\r\nGET /echo.asp HTTP/1.1\r\nHost: a\r\n\r\n");
  EXPECT_EQ(other.Read().body, "body{color:red}");
  EXPECT_EQ(other.Read().body, "GET 127.0.0.1 0 ");
  OpenGate();
  EXPECT_EQ(first.Read().body, "through");
}

TEST_F(HttpServerTest, StopFinishesAPageRunningOnTheIoThread) {
  RawConnection busy(server_->Port());
  // Puts the page on an I/O thread, so that Stop meets a request running there and not on the pool
  // as in the earlier test.
  MakeQuick(busy, "/gate.asp");
  CloseGate();
  busy.Send("GET /gate.asp HTTP/1.1\r\nHost: a\r\n\r\n");
  AwaitGateWaiting();
  // Must return although the page is blocked, since the gate is opened only afterwards.
  server_->Stop();
  OpenGate();
  RawAnswer answer = busy.Read();
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body, "through");
  // The request did not ask for a close; the header tells the client that the stopping server will
  // take no more on this connection.
  EXPECT_EQ(answer.headers["connection"], "close");
  EXPECT_TRUE(busy.ClosedByServer());
  serving_.join();
  EXPECT_FALSE(RawConnection(server_->Port()).Connected());
}

}  // namespace
}  // namespace tarvenix
