// LiveServer: the real HTTP server on 127.0.0.1, and a plain Beast client
// that sends one request per connection.
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <thread>

#include "platform/host/http_server.h"
#include "support/site_fixture.h"

namespace tarvenix::testing {

namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;

// The server and the thread that runs it. Destroying a std::thread that is still joinable ends the
// process, so ~LiveServer stops the server and joins before this goes.
struct LiveServer::Impl {
  Impl(Host& host, int threads) : server(host, Config(threads)) {}

  static HttpServerConfig Config(int threads) {
    HttpServerConfig config;
    config.address = "127.0.0.1";
    // Port 0 lets the system pick a free port, so that servers running side by side do not
    // collide; Port() tells which it was.
    config.port = 0;
    config.threads = threads;
    return config;
  }

  HttpServer server;
  std::thread runner;
};

LiveServer::LiveServer(Host& host, int threads) : impl_(std::make_unique<Impl>(host, threads)) {
  // Start() runs on the caller's thread, so an exception from it reaches the test; only Run() gets
  // a thread of its own.
  impl_->server.Start();
  impl_->runner = std::thread([this] { impl_->server.Run(); });
}

LiveServer::~LiveServer() {
  impl_->server.Stop();
  if (impl_->runner.joinable()) impl_->runner.join();
}

unsigned short LiveServer::Port() const { return impl_->server.Port(); }

HttpResponse LiveServer::Exchange(const HttpRequest& request) {
  boost::asio::io_context io;
  tcp::socket socket(io);
  socket.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), Port()));

  http::request<http::string_body> out;
  out.method_string(request.method);
  out.target(request.target);
  out.version(11);
  for (const auto& [name, value] : request.headers) out.insert(name, value);
  // set() replaces a Connection field the request brought, while insert() above adds, and so keeps
  // repeated fields.
  out.set(http::field::connection, "close");
  out.body() = request.body;
  // Writes Content-Length from the body, replacing one among the request's headers; an empty POST
  // gets a length of 0.
  if (!request.body.empty() || request.method == "POST") out.prepare_payload();
  http::write(socket, out);

  boost::beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  // 64 MiB, or 67108864 bytes; a longer body makes http::read throw.
  parser.body_limit(64 * 1024 * 1024);
  http::read(socket, buffer, parser);
  const auto& in = parser.get();

  HttpResponse answer;
  answer.status = static_cast<int>(in.result_int());
  for (const auto& field : in) answer.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
  answer.body = in.body();
  boost::system::error_code ignored;
  // The server may have closed its end already, so an error here does not spoil the answer.
  socket.shutdown(tcp::socket::shutdown_both, ignored);
  return answer;
}

}  // namespace tarvenix::testing
