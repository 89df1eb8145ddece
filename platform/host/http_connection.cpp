// One client connection of the HTTP server.
#include <array>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <thread>

#include "platform/host/ascii.h"
#include "platform/host/client_key.h"
#include "platform/host/http_date.h"
#include "platform/host/server_core.h"
#include "platform/host/unacknowledged_bytes.h"

namespace tarvenix::http_detail {

namespace http = beast::http;

namespace {

// How long a connection that answered with an error keeps reading what the
// client still sends, so that the answer is not lost to a reset.
constexpr auto kLingerTime = std::chrono::seconds(2);
constexpr std::size_t kLingerBytes = 1024 * 1024;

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

}  // namespace

// One client connection: reads requests one after the other (keep-alive),
// hands each to the host, writes the answer. Lives on one io_context, whose
// single thread runs all of its handlers.
//
// `client_key` is the client slot the connection holds from its accept ("":
// none); a connection from a trusted proxy holds one per request instead.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
 public:
  HttpConnection(ServerCore& server, asio::io_context& context, tcp::socket socket, std::string remote_address,
                 std::string client_key, bool from_proxy)
      : server_(server),
        context_(context),
        stream_(std::move(socket)),
        answer_timer_(context),
        remote_address_(std::move(remote_address)),
        client_key_(std::move(client_key)),
        from_proxy_(from_proxy) {
    boost::system::error_code ec;
    auto local = stream_.socket().local_endpoint(ec);
    if (!ec) {
      local_address_ = AddressText(local.address());
      local_port_ = local.port();
    }
    // Answers are first written without waiting (see Send).
    stream_.socket().non_blocking(true, ec);
    std::lock_guard lock(server_.connections_mutex);
    server_.connections.insert(this);
  }

  ~HttpConnection() {
    ReleaseBody();
    ReleaseClient();
    {
      std::lock_guard lock(server_.connections_mutex);
      server_.connections.erase(this);
    }
    server_.ConnectionEnded();
  }

  void Start() {
    asio::post(context_, [self = shared_from_this()] { self->ReadHeader(); });
  }

  // From Stop: a connection waiting for its next request is closed; one with
  // a request in hand finishes it and closes afterwards.
  void StopIfIdle() {
    asio::post(context_, [self = shared_from_this()] {
      if (self->idle_) self->stream_.socket().close();
    });
  }

 private:
  void ReadHeader() {
    ReleaseBody();
    // A proxy's connection counts for a client only while it carries that
    // client's request.
    if (from_proxy_) ReleaseClient();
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
    if (!FramingIsSound(parser_->get())) return SendError(400);
    if (from_proxy_ && !TakeForwardedClient()) return SendError(503);
    if (!AdmitBody()) return SendError(503);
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

  // A body framed in a way we do not read ("xchunked", "chunked, identity")
  // would be taken as empty and its bytes as the next request; an HTTP/1.1
  // request names exactly one Host.
  static bool FramingIsSound(const http::request_parser<http::string_body>::value_type& header) {
    const auto codings = header.equal_range(http::field::transfer_encoding);
    const auto count = std::distance(codings.first, codings.second);
    if (count > 1) return false;
    if (count == 1 && !host_detail::EqualsNoCase(View(codings.first->value()), "chunked")) return false;
    if (header.version() >= 11) {
      const auto hosts = header.equal_range(http::field::host);
      if (std::distance(hosts.first, hosts.second) != 1) return false;
    }
    return true;
  }

  // A large body is read only while the bodies in flight stay within the
  // budget; a chunked one counts at the body limit, all it may grow to.
  bool AdmitBody() {
    if (parser_->is_done() || server_.config.body_budget == 0) return true;
    const auto length = parser_->content_length();
    const std::size_t size = length ? static_cast<std::size_t>(*length) : server_.config.body_limit;
    if (size < kSmallBody) return true;
    std::size_t in_flight = server_.body_bytes_in_flight.load();
    do {
      if (in_flight + size > server_.config.body_budget) return false;
    } while (!server_.body_bytes_in_flight.compare_exchange_weak(in_flight, in_flight + size));
    admitted_body_ = size;
    return true;
  }

  // Counts the request for the client the proxy forwards it for.
  bool TakeForwardedClient() {
    if (server_.config.connections_per_client == 0) return true;
    std::string forwarded_for;
    for (const auto& field : parser_->get()) {
      if (!host_detail::EqualsNoCase(View(field.name_string()), "X-Forwarded-For")) continue;
      if (!forwarded_for.empty()) forwarded_for += ", ";
      forwarded_for += View(field.value());
    }
    const std::string client = server_.config.forwarded_client
                                   ? server_.config.forwarded_client(remote_address_, forwarded_for)
                                   : remote_address_;
    std::string key = ClientKey(client.empty() ? remote_address_ : client);
    if (!server_.TakeClientSlot(key)) return false;
    client_key_ = std::move(key);
    return true;
  }

  void ReleaseClient() {
    if (client_key_.empty()) return;
    server_.ReleaseClientSlot(client_key_);
    client_key_.clear();
  }

  void ReleaseBody() {
    if (admitted_body_ == 0) return;
    const std::size_t left = server_.body_bytes_in_flight.fetch_sub(admitted_body_) - admitted_body_;
    admitted_body_ = 0;
    // After a burst of large bodies, hand the freed memory back.
    if (left == 0) ::malloc_trim(0);
  }

  void ReadBody() {
    if (parser_->is_done()) return Process();
    http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec) return self->OnReadError(ec);
      self->Process();
    });
  }

  void OnReadError(beast::error_code ec) {
    if (ec == http::error::body_limit) return SendError(413);
    if (ec == http::error::header_limit) return SendError(431);
    // A connection that ends or stalls mid-request just closes; anything
    // else the parser refused is a malformed request, which never reaches
    // the host.
    if (ec == http::error::end_of_stream || ec == http::error::partial_message) return Close();
    if (ec.category() == http::make_error_code(http::error::bad_target).category()) return SendError(400);
    Close();
  }

  void Process() {
    ++requests_;
    auto message = parser_->release();
    parser_.reset();

    head_ = message.method() == http::verb::head;
    version_ = message.version();
    client_keeps_alive_ = message.keep_alive();

    HttpRequest request;
    request.method = View(message.method_string());
    request.target = View(message.target());
    request.version = message.version();
    Route route = Host::RouteOf(request.target);
    if (!route.IsPage()) {
      // A static file depends on the method and the path alone.
      answer_ = Handle(std::move(request), std::move(route));
      return Send();
    }
    request.headers.reserve(static_cast<std::size_t>(std::distance(message.begin(), message.end())));
    for (const auto& field : message) request.headers.emplace_back(View(field.name_string()), View(field.value()));
    request.body = std::move(message.body());
    request.remote_address = remote_address_;
    request.local_address = local_address_;
    request.local_port = local_port_;

    PagePlacement::Kind kind = PagePlacement::KindOf(request.method, route.address);
    if (server_.placement.RunsInline(kind)) {
      answer_ = TimedHandle(kind, std::move(request), std::move(route));
      return Send();
    }
    // The page runs on a page thread; the answer comes back to this
    // connection's thread. The guard keeps this context running meanwhile,
    // also through a stop.
    asio::post(server_.pages.Context(), [self = shared_from_this(), kind, request = std::move(request),
                               route = std::move(route), guard = asio::make_work_guard(context_)]() mutable {
      HttpResponse answer = self->TimedHandle(kind, std::move(request), std::move(route));
      asio::post(self->context_, [self, answer = std::move(answer)]() mutable {
        self->answer_ = std::move(answer);
        self->Send();
      });
    });
  }

  HttpResponse TimedHandle(PagePlacement::Kind kind, HttpRequest request, Route route) {
    auto started = std::chrono::steady_clock::now();
    HttpResponse answer = Handle(std::move(request), std::move(route));
    server_.placement.Record(kind, std::chrono::steady_clock::now() - started);
    return answer;
  }

  HttpResponse Handle(HttpRequest request, Route route) {
    try {
      return server_.host.Handle(std::move(request), std::move(route));
    } catch (const std::exception& e) {
      LogServerFailure(std::string("request failed: ") + e.what());
      return PlainAnswer(500);
    }
  }

  // The request was not read to its end: the client may still be sending.
  void SendError(int status) {
    answer_ = PlainAnswer(status);
    linger_ = true;
    head_ = false;
    version_ = 11;
    client_keeps_alive_ = false;
    Send();
  }

  void Send() {
    // Asked only now: a stop that came while the page ran closes afterwards.
    keep_alive_ = client_keeps_alive_ && !server_.stopping;
    const std::string_view body = answer_.Body();
    WriteHead(body.size());
    body_ = head_ ? std::string_view() : body;
    // Most answers fit the socket's buffer: written here at once, with no
    // timer set and no handler to wait for.
    beast::error_code ec;
    written_ = 0;
    written_ = stream_.socket().write_some(Unwritten(), ec);
    if (ec == asio::error::would_block || ec == asio::error::try_again) {
      ec = {};
      written_ = 0;
    }
    if (ec) return AnswerEnded(ec);
    if (written_ == AnswerSize()) return AnswerEnded(ec);
    ++answer_turn_;
    StartAnswerWindow();
    WriteRest();
  }

  std::size_t AnswerSize() const { return head_text_.size() + body_.size(); }

  std::array<asio::const_buffer, 2> Unwritten() const {
    const std::size_t head = head_text_.size();
    if (written_ < head)
      return {asio::buffer(head_text_.data() + written_, head - written_), asio::buffer(body_.data(), body_.size())};
    const std::size_t in_body = written_ - head;
    return {asio::buffer(body_.data() + in_body, body_.size() - in_body), asio::const_buffer()};
  }

  void WriteRest() {
    stream_.socket().async_write_some(Unwritten(), [self = shared_from_this()](beast::error_code ec, std::size_t n) {
      self->written_ += n;
      if (!ec && self->written_ < self->AnswerSize()) return self->WriteRest();
      ++self->answer_turn_;
      self->answer_timer_.cancel();
      self->AnswerEnded(ec);
    });
  }

  // The client must take its share of the answer within each window of
  // answer_read_time, or the connection is cut.
  void StartAnswerWindow() {
    const auto window = server_.config.answer_read_time;
    if (window.count() <= 0) return;
    window_start_ = Taken();
    answer_timer_.expires_after(window);
    answer_timer_.async_wait([self = shared_from_this(), answer = answer_turn_](beast::error_code ec) {
      if (ec || answer != self->answer_turn_) return;
      self->EndAnswerWindow();
    });
  }

  void EndAnswerWindow() {
    // The window starts with some of the answer unwritten, so at least a
    // byte is left to take.
    const std::int64_t left = static_cast<std::int64_t>(AnswerSize()) - window_start_;
    const auto share = static_cast<std::int64_t>(server_.config.answer_read_time.count() *
                                                 server_.config.answer_read_rate);
    if (Taken() - window_start_ < std::clamp<std::int64_t>(share, 1, left)) return Cut();
    StartAnswerWindow();
  }

  // What the client has taken of this answer: not what the kernel accepted
  // into a send buffer of up to megabytes, which would stall the writing
  // (and so cut an honest slow reader) for minutes while the client empties
  // it, but what its side has acknowledged. Below zero while the tail of an
  // earlier answer on the connection is still on its way.
  std::int64_t Taken() {
    const std::size_t unacknowledged = UnacknowledgedBytes(stream_.socket().native_handle());
    return static_cast<std::int64_t>(written_) - static_cast<std::int64_t>(unacknowledged);
  }

  // Ends a connection whose client does not take its answer. Abortive, so
  // that the part of the answer the kernel still holds for it is dropped at
  // once instead of waiting for a client that does not read.
  void Cut() {
    beast::error_code ec;
    stream_.socket().set_option(asio::socket_base::linger(true, 0), ec);
    stream_.socket().close(ec);
  }

  void AnswerEnded(beast::error_code ec) {
    answer_ = HttpResponse{};
    body_ = {};
    if (ec) return Close();
    if (keep_alive_) return ReadHeader();
    if (linger_) return Linger();
    Close();
  }

  // The status line and header block, written as text: the answer's own
  // headers in their order, then Date, Content-Length and what the
  // connection's end calls for, as a message object would write them. A
  // message object and its serializer cost more than the page's markup.
  void WriteHead(std::size_t body_size) {
    head_text_.clear();
    head_text_.append("HTTP/");
    AppendNumber(version_ / 10);
    head_text_.push_back('.');
    AppendNumber(version_ % 10);
    head_text_.push_back(' ');
    AppendNumber(static_cast<unsigned>(answer_.status));
    head_text_.push_back(' ');
    const beast::string_view reason =
        http::obsolete_reason(http::int_to_status(static_cast<unsigned>(answer_.status)));
    head_text_.append(reason.data(), reason.size());
    head_text_.append("\r\n");
    for (const auto& [name, value] : answer_.headers) {
      // The host's own say what these are (a download names its length too).
      if (host_detail::EqualsNoCase(name, "Date") || host_detail::EqualsNoCase(name, "Content-Length") ||
          host_detail::EqualsNoCase(name, "Connection"))
        continue;
      AppendField(name, value);
    }
    AppendField("Date", CurrentHttpDate());
    head_text_.append("Content-Length: ");
    AppendNumber(body_size);
    head_text_.append("\r\n");
    // HTTP/1.1 keeps the connection unless told; 1.0 ends it unless told.
    if (version_ >= 11 && !keep_alive_) AppendField("Connection", "close");
    if (version_ < 11 && keep_alive_) AppendField("Connection", "keep-alive");
    head_text_.append("\r\n");
  }

  void AppendField(std::string_view name, std::string_view value) {
    head_text_.append(name).append(": ").append(value).append("\r\n");
  }

  void AppendNumber(std::size_t n) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    head_text_.append(digits, end);
  }

  // Half-closes and reads what the client still sends for a moment, so that
  // a client still writing its request body receives the answer.
  void Linger() {
    beast::error_code ec;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
    if (ec) return Close();
    stream_.expires_after(kLingerTime);
    drain_.resize(16 * 1024);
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
  asio::io_context& context_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  HttpResponse answer_;
  std::string head_text_;
  std::string_view body_;  // of answer_, as sent (none for HEAD)
  std::size_t written_ = 0;  // of head_text_ and body_
  // Moves when an answer starts to wait for its client and when it ends: a
  // window's timer acts only in the turn it was set in.
  std::uint64_t answer_turn_ = 0;
  std::int64_t window_start_ = 0;  // Taken() when the window began
  asio::steady_timer answer_timer_;
  std::string remote_address_;
  std::string client_key_;
  bool from_proxy_ = false;
  std::string local_address_;
  unsigned short local_port_ = 0;
  std::size_t requests_ = 0;
  unsigned version_ = 11;
  bool head_ = false;
  bool client_keeps_alive_ = false;
  bool idle_ = false;
  bool keep_alive_ = false;
  bool linger_ = false;
  std::vector<char> drain_;  // only while lingering
  std::size_t drained_ = 0;
  std::size_t admitted_body_ = 0;  // counted in body_bytes_in_flight
};

void StartConnection(ServerCore& server, asio::io_context& context, tcp::socket socket, std::string remote_address,
                     std::string client_key, bool from_proxy) {
  std::make_shared<HttpConnection>(server, context, std::move(socket), std::move(remote_address),
                                   std::move(client_key), from_proxy)
      ->Start();
}

bool StopIdleConnections(ServerCore& server) {
  std::vector<std::shared_ptr<HttpConnection>> live;
  {
    std::lock_guard lock(server.connections_mutex);
    for (HttpConnection* connection : server.connections)
      if (auto shared = connection->weak_from_this().lock()) live.push_back(std::move(shared));
  }
  for (auto& connection : live) connection->StopIfIdle();
  return !live.empty();
}

}  // namespace tarvenix::http_detail
