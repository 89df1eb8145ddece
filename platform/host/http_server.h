// HTTP/1.1 over Boost.Beast: keep-alive on N threads, limits on header and
// body size and on slow clients. Malformed requests get 400 and never reach
// the host; bodies over the limit get 413, and large bodies past the budget
// of body bytes in flight 503.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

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
  std::chrono::seconds read_timeout{30};
  std::chrono::seconds idle_timeout{60};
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
