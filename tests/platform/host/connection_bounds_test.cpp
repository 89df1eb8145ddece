// What one client can hold of the server: a client that does not take its
// answer is cut, and one address holds a bounded number of connections
// (behind a trusted proxy, one forwarded client a bounded number of
// requests). Over real HTTP on 127.0.0.1 with the bounds lowered.
#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

#include "host_test_support.h"
#include "platform/host/http_server.h"
#include "raw_http_client.h"

namespace tarvenix {
namespace {

using testing_host::RawAnswer;
using testing_host::RawConnection;

// Far more than the socket buffers of both ends hold.
constexpr std::size_t kLargeAnswer = 16 * 1024 * 1024;

// A file of the site root larger than the server's send buffer grows to (at
// most 4 MiB by default), so that its writing waits on the client.
constexpr std::size_t kLargeFile = 4 * 1024 * 1024 + 512 * 1024;

std::string Request(std::string_view target, std::string_view forwarded_for = {}) {
  std::string request = "GET " + std::string(target) + " HTTP/1.1\r\nHost: a\r\n";
  if (!forwarded_for.empty()) request += "X-Forwarded-For: " + std::string(forwarded_for) + "\r\n";
  return request + "\r\n";
}

// Whether the server has ended the connection, without reading from it: an
// end the client sees only by polling, since it never reads. The wait is a
// safety net against a hanging test, not a measure of speed.
bool EndedWithoutReading(RawConnection& connection) {
  for (int tries = 0; tries < 200; ++tries) {
    pollfd ended{connection.Descriptor(), 0, 0};
    if (::poll(&ended, 1, 100) > 0 && (ended.revents & (POLLHUP | POLLERR))) return true;
  }
  return false;
}

class ConnectionBounds : public ::testing::Test {
 protected:
  void SetUp() override {
    HostConfig host_config;
    host_config.site_root = folder_.path();
    host_ = std::make_unique<Host>(host_config, [this](HostObjects& h) { return Page(h); });
  }

  void Start(HttpServerConfig config) {
    config.address = "127.0.0.1";
    config.port = 0;
    config.threads = 4;
    server_ = std::make_unique<HttpServer>(*host_, config);
    server_->Start();
    serving_ = std::thread([this] { server_->Run(); });
  }

  void TearDown() override {
    OpenGate();
    if (serving_.joinable()) {
      server_->Stop();
      serving_.join();
    }
  }

  bool Page(HostObjects& h) {
    if (h.address == "echo") {
      h.response.Write(h.request.ServerVariables("REMOTE_ADDR") + " " +
                       h.request.ServerVariables("HTTP_X_FORWARDED_FOR"));
      return true;
    }
    if (h.address == "large") {
      h.response.BinaryWrite(std::string(kLargeAnswer, 'x'));
      return true;
    }
    if (h.address == "gate") {
      std::unique_lock lock(mutex_);
      ++gate_waiters_;
      changed_.notify_all();
      changed_.wait(lock, [this] { return !gate_closed_; });
      h.response.Write("through");
      return true;
    }
    return false;
  }

  void AwaitGateWaiters(int count) {
    std::unique_lock lock(mutex_);
    ASSERT_TRUE(changed_.wait_for(lock, std::chrono::seconds(20), [&] { return gate_waiters_ >= count; }));
  }
  void OpenGate() {
    std::lock_guard lock(mutex_);
    gate_closed_ = false;
    changed_.notify_all();
  }

  unsigned short Port() const { return server_->Port(); }

  testing_host::TempFolder folder_;
  std::unique_ptr<Host> host_;
  std::unique_ptr<HttpServer> server_;
  std::thread serving_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool gate_closed_ = true;
  int gate_waiters_ = 0;
};

TEST_F(ConnectionBounds, AClientThatDoesNotTakeItsAnswerIsCutAndOneThatReadsIsNot) {
  HttpServerConfig config;
  config.answer_read_time = std::chrono::seconds(1);
  config.answer_read_rate = 256 * 1024;
  Start(config);

  // A receive buffer of a few KiB that the client never empties: once the
  // server's send buffer is full, nothing more of the answer is taken.
  RawConnection stalled(Port(), nullptr, 4096);
  stalled.Send(Request("/large.asp"));
  EXPECT_TRUE(EndedWithoutReading(stalled));

  // A client that reads takes the whole answer on the same bounds.
  RawConnection reader(Port());
  reader.Send(Request("/large.asp"));
  const RawAnswer answer = reader.Read();
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body.size(), kLargeAnswer);
}

TEST_F(ConnectionBounds, ASteadyReaderAboveTheRateTakesALargeFileToItsEndAndOneBelowIsCut) {
  HttpServerConfig config;
  config.answer_read_time = std::chrono::seconds(1);
  config.answer_read_rate = 256 * 1024;
  Start(config);
  std::string file(kLargeFile, '\0');
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<char>(i % 251);
  std::ofstream(folder_.path() / "large.bin", std::ios::binary) << file;

  // Small receive buffers, so that the clients' kernels take hardly more
  // than the clients read; the server's send buffer still takes megabytes
  // at once, many windows' shares, and is emptied at the client's pace.
  constexpr int kReceiveBuffer = 16 * 1024;
  RawConnection too_slow(Port(), nullptr, kReceiveBuffer);
  too_slow.Send(Request("/large.bin"));
  EXPECT_LT(too_slow.ReadSteadily(config.answer_read_rate / 4).body.size(), kLargeFile);
  EXPECT_TRUE(too_slow.ClosedByServer());

  // Three times the rate: a margin for a busy machine. The connection stays
  // for the next request.
  RawConnection steady(Port(), nullptr, kReceiveBuffer);
  steady.Send(Request("/large.bin"));
  const RawAnswer answer = steady.ReadSteadily(3 * config.answer_read_rate);
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body.size(), kLargeFile);
  EXPECT_TRUE(answer.body == file);
  steady.Send(Request("/echo.asp"));
  EXPECT_EQ(steady.Read().body, "127.0.0.1 ");
}

TEST_F(ConnectionBounds, OneAddressHoldsAtMostTheBoundAndAnotherIsStillServed) {
  HttpServerConfig config;
  config.connections_per_client = 3;
  Start(config);

  std::vector<std::unique_ptr<RawConnection>> held;
  for (int i = 0; i < 3; ++i) {
    held.push_back(std::make_unique<RawConnection>(Port()));
    held.back()->Send(Request("/echo.asp"));
    ASSERT_EQ(held.back()->Read().status, 200);
  }
  RawConnection past_the_bound(Port());
  past_the_bound.Send(Request("/echo.asp"));
  EXPECT_EQ(past_the_bound.Read().status, 0);
  EXPECT_TRUE(past_the_bound.ClosedByServer());

  RawConnection other_address(Port(), "127.0.0.2");
  other_address.Send(Request("/echo.asp"));
  EXPECT_EQ(other_address.Read().body, "127.0.0.2 ");

  // The held ones are served on, and once one ends its place is free. The
  // server sees the end a moment later: a few tries.
  held[0]->Send(Request("/echo.asp"));
  EXPECT_EQ(held[0]->Read().body, "127.0.0.1 ");
  held.pop_back();
  int status = 0;
  for (int tries = 0; tries < 100 && status != 200; ++tries) {
    RawConnection again(Port());
    again.Send(Request("/echo.asp"));
    status = again.Read().status;
    if (status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(status, 200);
}

TEST_F(ConnectionBounds, BehindATrustedProxyEachForwardedClientIsHeldToTheBound) {
  HttpServerConfig config;
  config.connections_per_client = 2;
  config.trusted_proxy = [](std::string_view peer) { return peer == "127.0.0.1"; };
  config.forwarded_client = [](std::string_view peer, std::string_view forwarded_for) {
    return forwarded_for.empty() ? std::string(peer) : std::string(forwarded_for);
  };
  Start(config);

  // The proxy's own connections are not held to the bound.
  std::vector<std::unique_ptr<RawConnection>> proxy;
  for (int i = 0; i < 5; ++i) {
    proxy.push_back(std::make_unique<RawConnection>(Port()));
    proxy.back()->Send(Request("/echo.asp", "10.0.0.1"));
    ASSERT_EQ(proxy.back()->Read().body, "127.0.0.1 10.0.0.1") << i;
  }

  // Two requests of one client in hand: its third is refused, another
  // client's goes through.
  proxy[0]->Send(Request("/gate.asp", "10.0.0.1"));
  proxy[1]->Send(Request("/gate.asp", "10.0.0.1"));
  AwaitGateWaiters(2);
  proxy[2]->Send(Request("/echo.asp", "10.0.0.1"));
  EXPECT_EQ(proxy[2]->Read().status, 503);
  proxy[3]->Send(Request("/echo.asp", "10.0.0.2"));
  EXPECT_EQ(proxy[3]->Read().body, "127.0.0.1 10.0.0.2");

  // Once answered, its requests count no more, though the connections stay.
  OpenGate();
  EXPECT_EQ(proxy[0]->Read().body, "through");
  EXPECT_EQ(proxy[1]->Read().body, "through");
  proxy[4]->Send(Request("/echo.asp", "10.0.0.1"));
  EXPECT_EQ(proxy[4]->Read().body, "127.0.0.1 10.0.0.1");
  proxy[0]->Send(Request("/echo.asp", "10.0.0.1"));
  EXPECT_EQ(proxy[0]->Read().body, "127.0.0.1 10.0.0.1");
}

// The forwarded client is counted as the address it names however the
// header writes it; values that name no address count as one client.
TEST_F(ConnectionBounds, SpellingsOfOneForwardedClientShareItsBound) {
  HttpServerConfig config;
  config.connections_per_client = 2;
  config.trusted_proxy = [](std::string_view peer) { return peer == "127.0.0.1"; };
  config.forwarded_client = [](std::string_view, std::string_view forwarded_for) {
    return std::string(forwarded_for);
  };
  Start(config);

  const std::vector<std::vector<std::string>> clients = {
      {"10.0.0.1", "::ffff:10.0.0.1", "010.000.000.001"},
      {"[2001:db8:7::1]:8443", "2001:DB8:7:0::2", "2001:db8:7::3"},
      {"unknown", "[nowhere]", "-"},
  };
  for (const auto& spellings : clients) {
    SCOPED_TRACE(spellings.front());
    {
      std::lock_guard lock(mutex_);
      gate_closed_ = true;
      gate_waiters_ = 0;
    }
    RawConnection first(Port()), second(Port()), third(Port());
    first.Send(Request("/gate.asp", spellings[0]));
    second.Send(Request("/gate.asp", spellings[1]));
    AwaitGateWaiters(2);
    third.Send(Request("/echo.asp", spellings[2]));
    EXPECT_EQ(third.Read().status, 503);
    OpenGate();
    EXPECT_EQ(first.Read().body, "through");
    EXPECT_EQ(second.Read().body, "through");
  }
}

}  // namespace
}  // namespace tarvenix
