// The HTTP server's shared state, between the server (accepting, stopping)
// and its connections (reading requests, writing answers). Internal to
// platform/host.
#pragma once

#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/error.hpp>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/host/accept_failures.h"
#include "platform/host/http_server.h"
#include "platform/host/page_placement.h"
#include "platform/host/page_pool.h"

namespace tarvenix::http_detail {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;

class HttpConnection;
using WorkGuard = asio::executor_work_guard<asio::io_context::executor_type>;

// The server's shared state; connections reach it by reference.
//
// Sockets are spread over one io_context per thread, so that reading and
// writing never wait for a lock shared by all threads. Static files and
// quick pages are answered on the I/O thread itself; pages that have shown
// to be slow run on a pool of their own, where they hold one page thread,
// never the sockets of an I/O thread.
struct ServerCore {
  ServerCore(Host& h, HttpServerConfig c);
  // Connections still queued in an io_context end while it is destroyed,
  // after this body: they must find the registry alive and not post.
  ~ServerCore();

  asio::io_context& AcceptContext() { return *contexts[0]; }
  void Accept();
  void OnAcceptFailure(const beast::error_code& ec);
  // Starts a connection for the accepted socket, or closes it at once when
  // its client holds its bound of connections already.
  void Admit(asio::io_context& context, tcp::socket socket);
  void BeginStop();
  void ConnectionEnded();

  // Whether the client `key` may hold one more connection (or request, from
  // a proxy); counts it when so. Every counted one is released once.
  bool TakeClientSlot(const std::string& key);
  void ReleaseClientSlot(const std::string& key);

  // Declared first, so that they outlive the io_contexts.
  std::mutex connections_mutex;
  std::unordered_set<HttpConnection*> connections;
  std::mutex clients_mutex;
  std::unordered_map<std::string, std::size_t> client_connections;
  std::atomic<bool> stopping{false};
  std::atomic<bool> closing{false};
  // Bytes of request bodies admitted and not yet answered, over all
  // connections (see HttpServerConfig::body_budget).
  std::atomic<std::size_t> body_bytes_in_flight{0};

  Host& host;
  HttpServerConfig config;
  int threads;
  PagePool pages;
  PagePlacement placement;
  std::vector<std::unique_ptr<asio::io_context>> contexts;
  std::vector<WorkGuard> guards;  // keep idle contexts running until Stop
  std::size_t next_context = 0;   // used on the accepting context only
  // The acceptor and its timers belong to the first context and are used
  // from its thread only.
  std::optional<tcp::acceptor> acceptor;
  std::optional<asio::steady_timer> grace_timer;
  std::optional<asio::steady_timer> retry_timer;
  AcceptFailures accept_failures;
  unsigned short port = 0;
};

// A line on the server's standard error.
void LogServerFailure(std::string_view what);
// An address as the pages see it (an IPv4 client of a dual-stack socket as
// IPv4).
std::string AddressText(const asio::ip::address& address);

// Starts serving `socket` on `context`; the connection keeps itself alive.
void StartConnection(ServerCore& server, asio::io_context& context, tcp::socket socket, std::string remote_address,
                     std::string client_key, bool from_proxy);
// From Stop: closes the connections waiting for their next request; those
// with a request in hand finish it and close afterwards. False when no
// connection is left.
bool StopIdleConnections(ServerCore& server);

}  // namespace tarvenix::http_detail
