// HTTP/1.1 over Boost.Beast: keep-alive on N threads, limits on header and
// body size and on slow clients. Malformed requests get 400 and never reach
// the host; bodies over the limit get 413, and large bodies past the budget
// of body bytes in flight 503. A client that does not take its answers is
// cut, and one client holds a bounded number of connections.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/host/host.h"

namespace tarvenix {

// Bodies smaller than this are never refused for the budget.
inline constexpr std::size_t kSmallBody = 64 * 1024;

struct HttpServerConfig {
  std::string address = "127.0.0.1";
  unsigned short port = 8080;  // 0: any free port (see Port())
  int threads = 0;             // I/O threads and page threads each; 0: one per core
  std::size_t header_limit = 16 * 1024;
  std::size_t body_limit = 8 * 1024 * 1024;
  // Bytes of large request bodies (kSmallBody and more) read or being read
  // at once, over all connections; a body past it gets 503 before it is
  // read. Zero: no budget.
  std::size_t body_budget = 256 * 1024 * 1024;
  // A request's header is read within read_timeout (a later one on a kept
  // connection: idle_timeout, after which the connection is closed), its
  // body within read_timeout more.
  std::chrono::seconds read_timeout{30};
  std::chrono::seconds idle_timeout{60};
  // An answer the client does not take: within every answer_read_time of
  // writing it, the client must take answer_read_rate bytes a second (or
  // the rest of the answer, when less), else the connection is cut. A
  // client that reads a large answer slowly holds its memory and a
  // descriptor. Taken is what the client acknowledged, not what the send
  // buffer swallowed. Zero time: no bound.
  std::chrono::seconds answer_read_time{30};
  std::size_t answer_read_rate = 1024;
  // Connections one client holds at once, counted by its address (an IPv6
  // address by its /64 network, as sessions are); a connection past it is
  // closed as soon as it is accepted. Zero: no bound.
  std::size_t connections_per_client = 100;
  // Peers whose X-Forwarded-For is believed. Their own connections are not
  // held to the bound above; each of their requests counts, while it is
  // read and answered, for the client forwarded_client names (given the
  // peer and the header's values, joined by ", "), and one past that
  // client's bound gets 503. Empty: no peer is a proxy.
  std::function<bool(std::string_view peer)> trusted_proxy;
  std::function<std::string(std::string_view peer, std::string_view forwarded_for)> forwarded_client;
  // A page that has run within this time runs on the I/O thread that read
  // its request; slower ones run on the page pool (see PagePlacement). Zero:
  // every page on the pool.
  std::chrono::microseconds inline_page_limit{1000};
  // How much lower the page threads' CPU priority is than the I/O threads'
  // (Linux niceness, 0 to 19): slow pages take the processor only after
  // static files and quick pages.
  int page_thread_niceness = 5;
};

class HttpServer {
 public:
  HttpServer(Host& host, HttpServerConfig config);
  ~HttpServer();

  // Binds and listens; throws when the address cannot be bound.
  void Start();
  unsigned short Port() const;
  // Blocks until Stop(): serves on the configured threads.
  void Run();
  // Stops accepting, lets the requests in flight finish, then Run returns.
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tarvenix
