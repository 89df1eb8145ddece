/*
 * Converts the text of the installation settings into the typed configurations of the host, the
 * HTTP server and the mail transport. Numbers pass through WholeNumber and the listen setting
 * through ParseListenAddress, and both throw on bad text, so main stops with a message before it
 * serves anything.
 */
#include "app/server_settings.h"

#include <charconv>
#include <optional>
#include <stdexcept>

#include "includes/client_address.h"

namespace tarvenix {

namespace {

// The whole text must be digits: "80x" stops short of the end, "-1" has a sign an unsigned type
// does not take, and a number too large sets the error. Empty text is refused too.
unsigned long long WholeNumber(std::string_view name, std::string_view text) {
  unsigned long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument("setting " + std::string(name) + " is not a whole number: " + std::string(text));
  return value;
}

}  // namespace

ListenAddress ParseListenAddress(std::string_view text) {
  ListenAddress address;
  std::string_view port;
  // An IPv6 host is full of colons, so it comes in brackets. In "[::1]:8080" the bracket closes at
  // index 4, the host is the three characters from index 1, and the port starts at index 6.
  if (!text.empty() && text.front() == '[') {
    auto close = text.find(']');
    if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':')
      throw std::invalid_argument("listen address must be HOST:PORT: " + std::string(text));
    address.host = std::string(text.substr(1, close - 1));
    port = text.substr(close + 2);
  } else {
    // Without brackets the last colon separates the port; ":8080" is refused because its host
    // would be empty.
    auto colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0)
      throw std::invalid_argument("listen address must be HOST:PORT: " + std::string(text));
    address.host = std::string(text.substr(0, colon));
    port = text.substr(colon + 1);
  }
  unsigned long long number = WholeNumber("listen", port);
  // Checked before the cast, which would otherwise wrap: 65537 would become port 1.
  if (number > 65535) throw std::invalid_argument("listen port out of range: " + std::string(port));
  address.port = static_cast<unsigned short>(number);
  return address;
}

HostConfig HostConfigFrom(const InstallationSettings& settings) {
  HostConfig config;
  config.site_root = settings.SiteRoot();
  config.body_limit = WholeNumber("BodyLimit", settings.Get("BodyLimit"));
  // Settings are plain numbers, so the unit is fixed here: minutes for sessions, seconds for the
  // answer time further down.
  config.session_idle = std::chrono::minutes(WholeNumber("SessionMinutes", settings.Get("SessionMinutes")));
  config.sessions.short_idle =
      std::chrono::minutes(WholeNumber("ShortSessionMinutes", settings.Get("ShortSessionMinutes")));
  config.sessions.per_owner = WholeNumber("SessionsPerAddress", settings.Get("SessionsPerAddress"));
  config.sessions.total = WholeNumber("SessionLimit", settings.Get("SessionLimit"));
  // Behind a trusted proxy every peer is the proxy: sessions are counted
  // by the address the pages see.
  config.client_address = [](const Request& request) { return ClientAddress(request); };
  config.hidden_files = {settings.LogFolder() / "AspToDllLog.Log", settings.SecretFile()};
  return config;
}

HttpServerConfig HttpServerConfigFrom(const InstallationSettings& settings) {
  HttpServerConfig config;
  ListenAddress listen = ParseListenAddress(settings.Get("listen"));
  config.address = listen.host;
  config.port = listen.port;
  config.threads = static_cast<int>(WholeNumber("threads", settings.Get("threads")));
  config.body_limit = WholeNumber("BodyLimit", settings.Get("BodyLimit"));
  config.body_budget = WholeNumber("BodyBudget", settings.Get("BodyBudget"));
  config.answer_read_time = std::chrono::seconds(WholeNumber("AnswerReadSeconds", settings.Get("AnswerReadSeconds")));
  config.answer_read_rate = WholeNumber("AnswerReadBytesPerSecond", settings.Get("AnswerReadBytesPerSecond"));
  config.connections_per_client = WholeNumber("ConnectionsPerAddress", settings.Get("ConnectionsPerAddress"));
  // Behind a trusted proxy every peer is the proxy: connections are
  // counted by the client it forwards, as the pages see it.
  config.trusted_proxy = [](std::string_view peer) { return IsTrustedProxy(peer); };
  config.forwarded_client = [](std::string_view peer, std::string_view forwarded_for) {
    return ClientAddress(peer, forwarded_for);
  };
  return config;
}

// A colon in the host marks an IPv6 address, which gets back the brackets that ParseListenAddress
// took off.
std::string ServedUrl(const std::string& host, unsigned short port) {
  bool v6 = host.find(':') != std::string::npos;
  return "http://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port) + "/";
}

MailTransport MailTransportFrom(const InstallationSettings& settings) {
  MailTransport transport;
  transport.default_port = settings.GetInt("MailPort");
  // An empty optional means the text names no known mode; it is refused at start, not when the
  // first mail is sent.
  std::optional<MailTls> tls = ParseMailTls(settings.Get("MailTls"));
  if (!tls) throw std::runtime_error("MailTls must be try, required or implicit");
  transport.tls = *tls;
  return transport;
}

}  // namespace tarvenix
