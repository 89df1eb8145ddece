#include "platform/host/http_server.h"

#include <boost/asio/post.hpp>
#include <cstdio>
#include <thread>

#include "platform/host/client_key.h"
#include "platform/host/server_core.h"

namespace tarvenix {
namespace http_detail {

namespace {

// How long Stop waits for requests in flight before giving up on them.
constexpr auto kStopGrace = std::chrono::seconds(30);
// How long accept waits after a failure (out of descriptors, mostly) before
// it tries again: short, so that new connections are taken soon after
// others end, and not nothing, so that the server does not spin.
constexpr auto kAcceptRetry = std::chrono::milliseconds(50);

int ThreadCount(int configured) {
  return configured > 0 ? configured : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

void LogServerFailure(std::string_view what) {
  std::string line = "tarvenix: " + std::string(what) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

std::string AddressText(const asio::ip::address& address) {
  if (address.is_v6() && address.to_v6().is_v4_mapped())
    return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string();
  return address.to_string();
}

ServerCore::ServerCore(Host& h, HttpServerConfig c)
    : host(h),
      config(std::move(c)),
      threads(ThreadCount(config.threads)),
      pages(threads, config.page_thread_niceness),
      placement(config.inline_page_limit) {
  for (int i = 0; i < threads; ++i) {
    contexts.push_back(std::make_unique<asio::io_context>(1));
    guards.push_back(asio::make_work_guard(*contexts.back()));
  }
  acceptor.emplace(*contexts[0]);
  grace_timer.emplace(*contexts[0]);
  retry_timer.emplace(*contexts[0]);
}

ServerCore::~ServerCore() {
  closing = true;
  pages.Join();  // no page may post to a context being destroyed
  retry_timer.reset();
  grace_timer.reset();
  acceptor.reset();
  guards.clear();
  contexts.clear();
}

void ServerCore::Accept() {
  asio::io_context& context = *contexts[next_context];
  next_context = (next_context + 1) % contexts.size();
  acceptor->async_accept(context, [this, &context](beast::error_code ec, tcp::socket socket) {
    if (stopping) return;
    if (ec) return OnAcceptFailure(ec);
    if (const std::string line = accept_failures.Succeeded(); !line.empty()) LogServerFailure(line);
    Admit(context, std::move(socket));
    Accept();
  });
}

void ServerCore::OnAcceptFailure(const beast::error_code& ec) {
  if (ec == asio::error::operation_aborted) return;
  // A client that left before its connection was taken: the next one.
  if (ec == asio::error::connection_aborted) return Accept();
  // Out of descriptors and the like: the connections held are served on,
  // and accept waits a moment rather than spin.
  if (const std::string line = accept_failures.Failed(ec.message(), AcceptFailures::Clock::now()); !line.empty())
    LogServerFailure(line);
  retry_timer->expires_after(kAcceptRetry);
  retry_timer->async_wait([this](beast::error_code wait_ec) {
    if (!wait_ec && !stopping) Accept();
  });
}

void ServerCore::Admit(asio::io_context& context, tcp::socket socket) {
  beast::error_code ec;
  const auto remote = socket.remote_endpoint(ec);
  if (ec) return;  // gone already
  std::string peer = AddressText(remote.address());
  const bool from_proxy = config.trusted_proxy && config.trusted_proxy(peer);
  std::string key;
  if (!from_proxy && config.connections_per_client > 0) {
    key = ClientKey(peer);
    // Closed unread: the refusal costs the server nothing more.
    if (!TakeClientSlot(key)) return;
  }
  StartConnection(*this, context, std::move(socket), std::move(peer), std::move(key), from_proxy);
}

bool ServerCore::TakeClientSlot(const std::string& key) {
  std::lock_guard lock(clients_mutex);
  std::size_t& held = client_connections[key];
  if (held >= config.connections_per_client) return false;
  ++held;
  return true;
}

void ServerCore::ReleaseClientSlot(const std::string& key) {
  std::lock_guard lock(clients_mutex);
  const auto it = client_connections.find(key);
  if (it == client_connections.end()) return;
  if (--it->second == 0) client_connections.erase(it);
}

void ServerCore::BeginStop() {
  beast::error_code ec;
  acceptor->close(ec);
  retry_timer->cancel();
  // From now on a context runs while it has a connection to finish.
  guards.clear();

  if (!StopIdleConnections(*this)) return;

  grace_timer->expires_after(kStopGrace);
  grace_timer->async_wait([this](beast::error_code wait_ec) {
    if (wait_ec) return;
    LogServerFailure("requests still running after the stop grace time; leaving them");
    for (auto& context : contexts) context->stop();
  });
}

void ServerCore::ConnectionEnded() {
  if (!stopping || closing) return;
  std::lock_guard lock(connections_mutex);
  if (connections.empty()) asio::post(AcceptContext(), [this] { grace_timer->cancel(); });
}

}  // namespace http_detail

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using http_detail::LogServerFailure;
using http_detail::ServerCore;


struct HttpServer::Impl : ServerCore {
  using ServerCore::ServerCore;
};

HttpServer::HttpServer(Host& host, HttpServerConfig config) : impl_(std::make_unique<Impl>(host, std::move(config))) {}

HttpServer::~HttpServer() = default;

void HttpServer::Start() {
  auto address = asio::ip::make_address(impl_->config.address);
  tcp::endpoint endpoint(address, impl_->config.port);
  tcp::acceptor& acceptor = *impl_->acceptor;
  acceptor.open(endpoint.protocol());
  acceptor.set_option(asio::socket_base::reuse_address(true));
  acceptor.bind(endpoint);
  acceptor.listen(asio::socket_base::max_listen_connections);
  impl_->port = acceptor.local_endpoint().port();
  impl_->Accept();
}

unsigned short HttpServer::Port() const { return impl_->port; }

void HttpServer::Run() {
  auto serve = [](asio::io_context& context) {
    for (;;) {
      try {
        context.run();
        return;
      } catch (const std::exception& e) {
        LogServerFailure(std::string("unexpected failure: ") + e.what());
      }
    }
  };
  std::vector<std::thread> workers;
  for (std::size_t i = 1; i < impl_->contexts.size(); ++i)
    workers.emplace_back(serve, std::ref(*impl_->contexts[i]));
  serve(*impl_->contexts[0]);
  for (auto& worker : workers) worker.join();
}

void HttpServer::Stop() {
  if (impl_->stopping.exchange(true)) return;
  asio::post(impl_->AcceptContext(), [impl = impl_.get()] { impl->BeginStop(); });
}

}  // namespace tarvenix
