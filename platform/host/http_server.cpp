#include "platform/host/http_server.h"

#include <array>
#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_set>
#include <vector>

#include "platform/host/ascii.h"
#include "platform/host/http_date.h"

namespace tarvenix {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// How long a connection that answered with an error keeps reading what the
// client still sends, so that the answer is not lost to a reset.
constexpr auto kLingerTime = std::chrono::seconds(2);
constexpr std::size_t kLingerBytes = 1024 * 1024;
// How long Stop waits for requests in flight before giving up on them.
constexpr auto kStopGrace = std::chrono::seconds(30);

void LogServerFailure(std::string_view what) {
  std::string line = "tarvenix: " + std::string(what) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

// The Date header, formatted once a second per thread rather than per answer.
const std::string& CurrentHttpDate() {
  thread_local std::time_t second = 0;
  thread_local std::string text;
  std::time_t now = std::time(nullptr);
  if (now != second) {
    second = now;
    text = HttpDate(now);
  }
  return text;
}

std::string_view View(beast::string_view s) { return {s.data(), s.size()}; }

std::string AddressText(const asio::ip::address& address) {
  if (address.is_v6() && address.to_v6().is_v4_mapped())
    return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string();
  return address.to_string();
}

class HttpConnection;

// The server's shared state; connections reach it by reference.
struct ServerCore {
  ServerCore(Host& h, HttpServerConfig c)
      : host(h),
        config(std::move(c)),
        strand(asio::make_strand(ioc)),
        acceptor(strand),
        grace_timer(strand),
        retry_timer(strand) {}
  // Connections still queued in the io_context end while it is destroyed,
  // after this body: they must find the registry alive and not post.
  ~ServerCore() { closing = true; }

  void Accept();
  void BeginStop();
  void ConnectionEnded();

  // Declared before the io_context, so that they outlive it.
  std::mutex connections_mutex;
  std::unordered_set<HttpConnection*> connections;
  std::atomic<bool> stopping{false};
  std::atomic<bool> closing{false};

  Host& host;
  HttpServerConfig config;
  asio::io_context ioc;
  // The acceptor and its timers are used from one strand: Stop may come
  // from any thread.
  asio::strand<asio::io_context::executor_type> strand;
  tcp::acceptor acceptor;
  asio::steady_timer grace_timer;
  asio::steady_timer retry_timer;
  unsigned short port = 0;
};

// One client connection: reads requests one after the other (keep-alive),
// hands each to the host, writes the answer. Lives on its own strand.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
 public:
  HttpConnection(ServerCore& server, tcp::socket socket) : server_(server), stream_(std::move(socket)) {
    boost::system::error_code ec;
    auto remote = stream_.socket().remote_endpoint(ec);
    if (!ec) remote_address_ = AddressText(remote.address());
    auto local = stream_.socket().local_endpoint(ec);
    if (!ec) {
      local_address_ = AddressText(local.address());
      local_port_ = local.port();
    }
    std::lock_guard lock(server_.connections_mutex);
    server_.connections.insert(this);
  }

  ~HttpConnection() {
    {
      std::lock_guard lock(server_.connections_mutex);
      server_.connections.erase(this);
    }
    server_.ConnectionEnded();
  }

  void Start() {
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->ReadHeader(); });
  }

  // From Stop: a connection waiting for its next request is closed; one with
  // a request in hand finishes it and closes afterwards.
  void StopIfIdle() {
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] {
      if (self->idle_) self->stream_.socket().close();
    });
  }

 private:
  void ReadHeader() {
    if (server_.stopping) return Close();
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(server_.config.header_limit));
    parser_->body_limit(server_.config.body_limit);
    stream_.expires_after(requests_ == 0 ? server_.config.read_timeout : server_.config.idle_timeout);
    idle_ = true;
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](beast::error_code ec, std::size_t) {
                              self->idle_ = false;
                              self->OnHeader(ec);
                            });
  }

  void OnHeader(beast::error_code ec) {
    if (ec) return OnReadError(ec);
    // The first request's timeout covers its whole reading; later ones get a
    // fresh allowance once their first bytes are in.
    stream_.expires_after(server_.config.read_timeout);
    auto expect = View(parser_->get()[http::field::expect]);
    if (host_detail::EqualsNoCase(expect, "100-continue") && !parser_->is_done()) {
      static const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
      asio::async_write(stream_, asio::buffer(kContinue), [self = shared_from_this()](beast::error_code ec, std::size_t) {
        if (ec) return self->Close();
        self->ReadBody();
      });
      return;
    }
    ReadBody();
  }

  void ReadBody() {
    if (parser_->is_done()) return Process();
    http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec) return self->OnReadError(ec);
      self->Process();
    });
  }

  void OnReadError(beast::error_code ec) {
    if (ec == http::error::end_of_stream || ec == asio::error::eof || ec == beast::error::timeout ||
        ec == asio::error::operation_aborted || ec == asio::error::connection_reset)
      return Close();
    if (ec == http::error::partial_message) return Close();
    if (ec == http::error::body_limit) return SendError(413);
    if (ec == http::error::header_limit) return SendError(431);
    // Anything else the parser refused is a malformed request; it never
    // reaches the host. Socket failures just end the connection.
    if (ec.category() == http::make_error_code(http::error::bad_target).category()) return SendError(400);
    Close();
  }

  void Process() {
    ++requests_;
    auto message = parser_->release();
    parser_.reset();

    HttpRequest request;
    request.method = View(message.method_string());
    request.target = View(message.target());
    request.version = message.version();
    for (const auto& field : message) request.headers.emplace_back(View(field.name_string()), View(field.value()));
    request.body = std::move(message.body());
    request.remote_address = remote_address_;
    request.local_address = local_address_;
    request.local_port = local_port_;

    bool head = message.method() == http::verb::head;
    try {
      answer_ = server_.host.Handle(std::move(request));
    } catch (const std::exception& e) {
      LogServerFailure(std::string("request failed: ") + e.what());
      answer_ = PlainAnswer(500);
    }
    // Asked after the page: a stop that came while it ran closes afterwards.
    Send(message.version(), head, message.keep_alive() && !server_.stopping);
  }

  // The request was not read to its end: the client may still be sending.
  void SendError(int status) {
    answer_ = PlainAnswer(status);
    linger_ = true;
    Send(11, false, false);
  }

  void Send(unsigned version, bool head, bool keep_alive) {
    response_.emplace();
    auto& response = *response_;
    response.version(version);
    response.result(static_cast<unsigned>(answer_.status));
    for (const auto& [name, value] : answer_.headers) response.insert(name, value);
    response.set(http::field::date, CurrentHttpDate());
    std::string_view body = answer_.Body();
    response.content_length(body.size());
    if (!head) response.body() = http::span_body<const char>::value_type(body.data(), body.size());
    response.keep_alive(keep_alive);
    keep_alive_ = keep_alive;

    stream_.expires_after(server_.config.read_timeout);
    http::async_write(stream_, response, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      self->response_.reset();
      self->answer_ = HttpResponse{};
      if (ec) return self->Close();
      if (self->keep_alive_) return self->ReadHeader();
      if (self->linger_) return self->Linger();
      self->Close();
    });
  }

  // Half-closes and reads what the client still sends for a moment, so that
  // a client still writing its request body receives the answer.
  void Linger() {
    beast::error_code ec;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
    if (ec) return Close();
    stream_.expires_after(kLingerTime);
    DrainSome();
  }

  void DrainSome() {
    stream_.async_read_some(asio::buffer(drain_), [self = shared_from_this()](beast::error_code ec, std::size_t n) {
      self->drained_ += n;
      if (ec || self->drained_ >= kLingerBytes) return self->Close();
      self->DrainSome();
    });
  }

  void Close() {
    beast::error_code ec;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ec);
    stream_.socket().close(ec);
  }

  ServerCore& server_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  HttpResponse answer_;
  std::optional<http::response<http::span_body<const char>>> response_;
  std::string remote_address_;
  std::string local_address_;
  unsigned short local_port_ = 0;
  std::size_t requests_ = 0;
  bool idle_ = false;
  bool keep_alive_ = false;
  bool linger_ = false;
  std::array<char, 16 * 1024> drain_{};
  std::size_t drained_ = 0;
};

void ServerCore::Accept() {
  acceptor.async_accept(asio::make_strand(ioc), [this](beast::error_code ec, tcp::socket socket) {
    if (stopping) return;
    if (ec) {
      if (ec == asio::error::operation_aborted) return;
      // Out of descriptors and the like: wait a moment rather than spin.
      LogServerFailure("accept failed: " + ec.message());
      retry_timer.expires_after(std::chrono::milliseconds(100));
      retry_timer.async_wait([this](beast::error_code wait_ec) {
        if (!wait_ec && !stopping) Accept();
      });
      return;
    }
    std::make_shared<HttpConnection>(*this, std::move(socket))->Start();
    Accept();
  });
}

void ServerCore::BeginStop() {
  beast::error_code ec;
  acceptor.close(ec);
  retry_timer.cancel();

  std::vector<std::shared_ptr<HttpConnection>> live;
  {
    std::lock_guard lock(connections_mutex);
    for (HttpConnection* connection : connections)
      if (auto shared = connection->weak_from_this().lock()) live.push_back(std::move(shared));
  }
  for (auto& connection : live) connection->StopIfIdle();
  if (live.empty()) return;

  grace_timer.expires_after(kStopGrace);
  grace_timer.async_wait([this](beast::error_code wait_ec) {
    if (wait_ec) return;
    LogServerFailure("requests still running after the stop grace time; leaving them");
    ioc.stop();
  });
}

void ServerCore::ConnectionEnded() {
  if (!stopping || closing) return;
  std::lock_guard lock(connections_mutex);
  if (connections.empty()) asio::post(strand, [this] { grace_timer.cancel(); });
}

}  // namespace

struct HttpServer::Impl : ServerCore {
  using ServerCore::ServerCore;
};

HttpServer::HttpServer(Host& host, HttpServerConfig config) : impl_(std::make_unique<Impl>(host, std::move(config))) {}

HttpServer::~HttpServer() = default;

void HttpServer::Start() {
  auto address = asio::ip::make_address(impl_->config.address);
  tcp::endpoint endpoint(address, impl_->config.port);
  impl_->acceptor.open(endpoint.protocol());
  impl_->acceptor.set_option(asio::socket_base::reuse_address(true));
  impl_->acceptor.bind(endpoint);
  impl_->acceptor.listen(asio::socket_base::max_listen_connections);
  impl_->port = impl_->acceptor.local_endpoint().port();
  impl_->Accept();
}

unsigned short HttpServer::Port() const { return impl_->port; }

void HttpServer::Run() {
  int threads = impl_->config.threads > 0 ? impl_->config.threads
                                          : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  auto serve = [this] {
    for (;;) {
      try {
        impl_->ioc.run();
        return;
      } catch (const std::exception& e) {
        LogServerFailure(std::string("unexpected failure: ") + e.what());
      }
    }
  };
  std::vector<std::thread> workers;
  workers.reserve(static_cast<std::size_t>(threads - 1));
  for (int i = 1; i < threads; ++i) workers.emplace_back(serve);
  serve();
  for (auto& worker : workers) worker.join();
}

void HttpServer::Stop() {
  if (impl_->stopping.exchange(true)) return;
  asio::post(impl_->strand, [impl = impl_.get()] { impl->BeginStop(); });
}

}  // namespace tarvenix
