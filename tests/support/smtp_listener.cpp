/*
 * Runs a small SMTP server on a free loopback port and keeps the mail and login attempts it
 * receives, so that a test can check what a client sent. An acceptor thread starts one session
 * thread per connection, and each session answers commands line by line until the client quits or
 * the connection ends. Sessions and the test's thread share the lists of sockets, messages and
 * login attempts under one mutex. A test waits for a number of messages first and then copies them
 * out. The mail helpers parse the stored text only when asked, turning headers and bodies into
 * UTF-8.
 */
#include "support/smtp_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <sstream>
#include <stdexcept>

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/predicate.hpp>
#include <sodium.h>

#include "platform/text/gbk.h"

namespace tarvenix::testing {

namespace {

// Text that is not valid base64 gives an empty string, the same answer as for empty input.
std::string DecodeBase64(std::string_view text) {
  // Decoded bytes take at most three quarters of the text, so a buffer of the text's length is
  // large enough.
  std::string bytes(text.size(), '\0');
  std::size_t length = 0;
  // Blanks and line ends are skipped, because a mail body arrives wrapped into lines. With no end
  // pointer passed, trailing characters that are not base64 make the whole call fail.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                        text.size(), " \t\r\n", &length, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0) {
    return {};
  }
  bytes.resize(length);
  return bytes;
}

// A charset outside the GBK family, or an empty one, passes the bytes through unchanged.
std::string ToUtf8(std::string_view bytes, std::string_view charset) {
  const std::string name = boost::to_lower_copy(std::string(charset));
  if (name == "gb2312" || name == "gbk" || name == "gb18030" || name == "cp936") {
    return GbkToUtf8(bytes);
  }
  return std::string(bytes);
}

void SendText(int socket, std::string_view text) {
  while (!text.empty()) {
    // send may take only part of the text, hence the loop. MSG_NOSIGNAL turns a client that has
    // gone away into an error result; without it the signal would end the whole test program.
    const ssize_t sent = ::send(socket, text.data(), text.size(), MSG_NOSIGNAL);
    // The rest is dropped without a report; a session notices the lost connection at its next
    // read.
    if (sent <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(sent));
  }
}

void Reply(int socket, std::string_view line) {
  SendText(socket, std::string(line) + "\r\n");
}

// Lines of one connection, without their CR LF.
class LineReader {
 public:
  explicit LineReader(int socket) : socket_(socket) {}

  // Blocks until a whole line is there. Gives nullopt when the connection ends or fails, and bytes
  // after the last line end are then discarded.
  std::optional<std::string> ReadLine() {
    for (;;) {
      const auto end = buffer_.find('\n');
      if (end != std::string::npos) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
      }
      char chunk[4096];
      const ssize_t received = ::recv(socket_, chunk, sizeof chunk, 0);
      if (received < 0 && errno == EINTR) continue;
      if (received <= 0) return std::nullopt;
      buffer_.append(chunk, static_cast<std::size_t>(received));
    }
  }

 private:
  int socket_;
  // Bytes received beyond the current line. One reader must serve the whole session, the AUTH
  // exchange included, or commands sent in one burst would be lost.
  std::string buffer_;
};

// "<a@b> SIZE=12" -> "a@b".
std::string PathOf(std::string_view argument) {
  const auto open = argument.find('<');
  // The search starts at the opening bracket, so an earlier '>' is not taken for its partner. The
  // empty sender "<>" gives "".
  const auto close = argument.find('>', open == std::string_view::npos ? 0 : open);
  if (open != std::string_view::npos && close != std::string_view::npos) {
    return std::string(argument.substr(open + 1, close - open - 1));
  }
  return std::string(argument.substr(0, argument.find(' ')));
}

// The argument after "FROM:" or "TO:".
std::string_view AfterColon(std::string_view argument) {
  const auto colon = argument.find(':');
  return colon == std::string_view::npos ? argument : argument.substr(colon + 1);
}

// Compares whole words, ignoring case: "PLAIN LOGIN" offers "login" but not "LOG".
bool Advertised(std::string_view mechanisms, std::string_view mechanism) {
  std::istringstream words{std::string(mechanisms)};
  std::string word;
  while (words >> word) {
    if (boost::iequals(word, mechanism)) return true;
  }
  return false;
}

// Runs one AUTH exchange; the credentials, or nullopt when the client gave
// up or named a mechanism that was not offered (already answered).
std::optional<SmtpCredentials> Authenticate(int socket, LineReader& in, std::string_view argument,
                                            std::string_view mechanisms) {
  const auto blank = argument.find(' ');
  const std::string mechanism = boost::to_upper_copy(std::string(argument.substr(0, blank)));
  // Some clients send the first response on the AUTH line itself, which saves one challenge.
  std::optional<std::string> initial;
  if (blank != std::string_view::npos) initial = std::string(argument.substr(blank + 1));
  if (!Advertised(mechanisms, mechanism)) {
    Reply(socket, "504 5.5.4 Unrecognized authentication type");
    return std::nullopt;
  }
  // Sends one challenge and reads the client's answer. A lone "*" cancels and is answered here; a
  // closed connection gives nullopt without a reply.
  const auto next = [&](std::string_view challenge) -> std::optional<std::string> {
    Reply(socket, std::string("334 ") + std::string(challenge));
    auto line = in.ReadLine();
    if (!line || *line == "*") {
      if (line) Reply(socket, "501 5.0.0 Authentication cancelled");
      return std::nullopt;
    }
    return line;
  };

  SmtpCredentials credentials{mechanism, {}, {}};
  if (mechanism == "PLAIN") {
    if (!initial) initial = next("");
    if (!initial) return std::nullopt;
    // authorization id NUL user NUL password
    const std::string decoded = DecodeBase64(*initial);
    // For "\0zhang\0pw" the NULs are at 0 and 6, so the user is the 5 characters from 1 and the
    // password is what follows 7 bytes in. The authorization id before the first NUL is ignored.
    const auto first = decoded.find('\0');
    const auto second = first == std::string::npos ? first : decoded.find('\0', first + 1);
    if (second == std::string::npos) {
      Reply(socket, "501 5.5.2 Malformed PLAIN response");
      return std::nullopt;
    }
    credentials.user = decoded.substr(first + 1, second - first - 1);
    credentials.password = decoded.substr(second + 1);
  } else {  // LOGIN
    if (!initial) initial = next("VXNlcm5hbWU6");  // "Username:"
    if (!initial) return std::nullopt;
    const auto password = next("UGFzc3dvcmQ6");  // "Password:"
    if (!password) return std::nullopt;
    credentials.user = DecodeBase64(*initial);
    credentials.password = DecodeBase64(*password);
  }
  return credentials;
}

// The header block, unfolded: one entry per field, "Name: value".
std::vector<std::string> HeaderFields(std::string_view raw) {
  // Points at the line end of the last field, so that field is still found complete. Text without
  // an empty line counts as headers throughout.
  auto end = raw.find("\r\n\r\n");
  if (end == std::string_view::npos) end = raw.size();
  std::vector<std::string> fields;
  std::size_t at = 0;
  while (at < end) {
    auto line_end = raw.find("\r\n", at);
    if (line_end == std::string_view::npos || line_end > end) line_end = end;
    const std::string_view line = raw.substr(at, line_end - at);
    // A line starting with a blank continues the field before it. Its blank is kept, and
    // DecodeEncodedWords drops it later where it only separates two encoded words.
    if (!line.empty() && (line.front() == ' ' || line.front() == '\t') && !fields.empty()) {
      fields.back() += line;
    } else {
      fields.emplace_back(line);
    }
    at = line_end + 2;
  }
  return fields;
}

std::string Trimmed(std::string_view text) {
  // The cast matters for raw GBK bytes: isspace is undefined for negative char values.
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return std::string(text);
}

// Takes both letter cases; -1 marks a character that is no hex digit.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// The Q form of encoded words, where '_' stands for a blank: "A=42_C" gives "AB C". An incomplete
// or malformed escape is copied as it stands.
std::string DecodeQ(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '_') {
      out += ' ';
    } else if (text[i] == '=' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
               HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// One encoded word "=?charset?B|Q?text?=" at the start of `text`: its
// length and its UTF-8 text, or nullopt when none starts there.
std::optional<std::pair<std::size_t, std::string>> EncodedWordAt(std::string_view text) {
  if (!text.starts_with("=?")) return std::nullopt;
  // In "=?gbk?B?xOM=?=" the charset ends at 5, the encoding letter is at 6 and the payload starts
  // at 8. The closing mark is at 12, so the word's length is 14.
  const auto charset_end = text.find('?', 2);
  if (charset_end == std::string_view::npos || charset_end + 2 >= text.size() ||
      text[charset_end + 2] != '?') {
    return std::nullopt;
  }
  // Starts behind the third '?', since a Q payload may begin with '=' and would otherwise form a
  // closing mark with that '?'.
  const auto end = text.find("?=", charset_end + 3);
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view charset = text.substr(2, charset_end - 2);
  const char encoding = static_cast<char>(std::toupper(text[charset_end + 1]));
  const std::string_view payload = text.substr(charset_end + 3, end - charset_end - 3);
  std::string bytes;
  if (encoding == 'B') {
    bytes = DecodeBase64(payload);
  } else if (encoding == 'Q') {
    bytes = DecodeQ(payload);
  } else {
    return std::nullopt;
  }
  return std::make_pair(end + 2, ToUtf8(bytes, charset));
}

// Text outside encoded words is copied byte by byte. Blanks wait in pending_blanks until it is
// known what follows: they vanish between two encoded words, as folding a long subject puts them
// there, and stay everywhere else.
std::string DecodeEncodedWords(std::string_view value) {
  std::string out;
  std::string pending_blanks;  // dropped when they only separate two encoded words
  bool after_word = false;
  for (std::size_t at = 0; at < value.size();) {
    if (auto word = EncodedWordAt(value.substr(at))) {
      if (!after_word) out += pending_blanks;
      pending_blanks.clear();
      out += word->second;
      at += word->first;
      after_word = true;
    } else if (value[at] == ' ' || value[at] == '\t') {
      pending_blanks += value[at++];
    } else {
      out += pending_blanks;
      pending_blanks.clear();
      out += value[at++];
      after_word = false;
    }
  }
  return out + pending_blanks;
}

// Expects the parameter's name in lower case, as only the header is lowered. For `text/plain;
// charset="GB2312"` and "charset" it gives GB2312, with its case kept and the quotes removed; an
// absent parameter gives "".
std::string ParameterOf(std::string_view header_value, std::string_view parameter) {
  const std::string lower = boost::to_lower_copy(std::string(header_value));
  // Lowering keeps the length, so a position found in the copy is valid in the original value.
  const auto at = lower.find(std::string(parameter) + "=");
  if (at == std::string::npos) return {};
  std::string value(header_value.substr(at + parameter.size() + 1));
  value = value.substr(0, value.find_first_of("; \t"));
  value.erase(std::remove(value.begin(), value.end(), '"'), value.end());
  return value;
}

}  // namespace

std::string DeliveredMail::Header(std::string_view name) const { return MailHeader(data, name); }
std::string DeliveredMail::Body() const { return MailBody(data); }

// Throws when no listening socket can be set up. After a successful return clients can connect at
// once, even before the acceptor first runs, because the kernel queues them.
SmtpListener::SmtpListener(SmtpListenerOptions options) : options_(std::move(options)) {
  // Non-blocking, so that accept never waits for a client that went away after poll.
  listen_socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listen_socket_ < 0) throw std::runtime_error("smtp listener: no socket");
  // Zeroed, so the port is 0 and the system picks a free one; getsockname then writes the chosen
  // port back into the same structure.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(listen_socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listen_socket_, 16) != 0 ||
      ::getsockname(listen_socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(listen_socket_);
    throw std::runtime_error("smtp listener: cannot listen on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

SmtpListener::~SmtpListener() {
  {
    // Setting the flag and shutting the sockets down happen under one lock, so AcceptLoop cannot
    // add a session in between that would miss its wake-up. The lock must be released before the
    // joins, because the acceptor and every session need it to finish.
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Wakes every session blocked in recv.
    for (const int socket : open_sockets_) ::shutdown(socket, SHUT_RDWR);
  }
  // Takes about 50 ms at most when idle, the time one poll in AcceptLoop waits.
  acceptor_.join();
  ::close(listen_socket_);
  // The acceptor has ended, so no session is added any more.
  for (std::thread& session : sessions_) session.join();
}

std::string SmtpListener::Server() const { return "127.0.0.1:" + std::to_string(port_); }

void SmtpListener::AcceptLoop() {
  for (;;) {
    pollfd waiting{listen_socket_, POLLIN, 0};
    // The timeout lets the loop look at stopping_ regularly; nothing else wakes it during
    // shutdown.
    const int ready = ::poll(&waiting, 1, 50);
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    if (ready <= 0) continue;
    // The accepted socket does not inherit the listener's non-blocking mode on Linux, so sessions
    // can simply block in recv.
    const int socket = ::accept4(listen_socket_, nullptr, nullptr, SOCK_CLOEXEC);
    if (socket < 0) continue;
    // Recorded before the thread starts and under the same lock, so Serve finds its socket in the
    // list when it ends.
    open_sockets_.push_back(socket);
    ++connections_;
    sessions_.emplace_back([this, socket] { Serve(socket); });
  }
}

void SmtpListener::Serve(int socket) {
  LineReader in(socket);
  if (options_.never_answer) {
    // Swallows whatever the client sends, without even a greeting, until the client closes or the
    // destructor shuts the socket down. This lets a test reach the client's own timeout.
    while (in.ReadLine()) {
    }
  } else {
    Reply(socket, "220 127.0.0.1 ESMTP test listener");
    // Belongs to the connection, not to one mail: it outlives MAIL and RSET and is copied into
    // each message delivered after the login.
    std::optional<SmtpCredentials> session_credentials;
    DeliveredMail mail;
    while (auto line = in.ReadLine()) {
      const auto blank = line->find(' ');
      const std::string verb = boost::to_upper_copy(line->substr(0, blank));
      const std::string argument = blank == std::string::npos ? "" : line->substr(blank + 1);
      if (verb == "EHLO") {
        // A hyphen after the code announces a further line and a blank marks the last one, so the
        // 8BITMIME line has to come at the end.
        std::string answer = "250-127.0.0.1 greets you\r\n";
        if (!options_.auth_mechanisms.empty()) {
          answer += "250-AUTH " + options_.auth_mechanisms + "\r\n";
        }
        SendText(socket, answer + "250 8BITMIME\r\n");
      } else if (verb == "HELO") {
        // With no mechanisms configured, AUTH is neither announced nor accepted and ends in the
        // 502 answer below.
        Reply(socket, "250 127.0.0.1");
      } else if (verb == "AUTH" && !options_.auth_mechanisms.empty()) {
        const auto credentials = Authenticate(socket, in, argument, options_.auth_mechanisms);
        // The refusal has already been sent, or the client is gone and the next read ends the
        // loop.
        if (!credentials) continue;
        // Recorded before the verdict, so refused logins show up in AuthAttempts as well.
        RecordAuth(*credentials);
        if (options_.refuse_auth) {
          Reply(socket, "535 5.7.8 Authentication credentials invalid");
        } else {
          session_credentials = credentials;
          Reply(socket, "235 2.7.0 Authentication successful");
        }
      } else if (verb == "MAIL") {
        // A new sender discards recipients left from an unfinished mail.
        mail = DeliveredMail{};
        mail.envelope_from = PathOf(AfterColon(argument));
        Reply(socket, "250 2.1.0 OK");
      } else if (verb == "RCPT") {
        if (options_.refuse_recipients) {
          Reply(socket, "550 5.1.1 No such user here");
        } else {
          mail.recipients.push_back(PathOf(AfterColon(argument)));
          Reply(socket, "250 2.1.5 OK");
        }
      } else if (verb == "DATA") {
        // Also the outcome when refuse_recipients turned every RCPT away.
        if (mail.recipients.empty()) {
          Reply(socket, "503 5.5.1 No valid recipients");
          continue;
        }
        Reply(socket, "354 End data with <CR><LF>.<CR><LF>");
        bool ended = false;
        while (auto data_line = in.ReadLine()) {
          if (*data_line == ".") {
            ended = true;
            break;
          }
          // A client doubles a leading dot; one is taken away again here.
          if (data_line->starts_with(".")) data_line->erase(0, 1);
          mail.data += *data_line + "\r\n";
        }
        // The connection broke off before the closing dot, so the partial mail is not delivered.
        if (!ended) break;
        mail.credentials = session_credentials;
        // Stored before the 250 goes out: once the client has its answer, the message is already
        // visible to the test.
        Deliver(std::move(mail));
        // Gives the moved-from mail a defined empty state, so another DATA without new recipients
        // gets the 503.
        mail = DeliveredMail{};
        Reply(socket, "250 2.0.0 OK queued");
      } else if (verb == "RSET") {
        mail = DeliveredMail{};
        Reply(socket, "250 2.0.0 OK");
      } else if (verb == "NOOP") {
        Reply(socket, "250 2.0.0 OK");
      } else if (verb == "QUIT") {
        Reply(socket, "221 2.0.0 Bye");
        break;
      } else {
        Reply(socket, "502 5.5.2 Command not implemented");
      }
    }
  }
  std::lock_guard lock(mutex_);
  // The socket leaves the list before it is closed, both under the lock. Otherwise the system
  // could reuse the number and the destructor would shut down a stranger's socket.
  open_sockets_.erase(std::find(open_sockets_.begin(), open_sockets_.end(), socket));
  ::close(socket);
}

void SmtpListener::Deliver(DeliveredMail mail) {
  std::lock_guard lock(mutex_);
  messages_.push_back(std::move(mail));
  delivered_.notify_all();
}

void SmtpListener::RecordAuth(const SmtpCredentials& credentials) {
  std::lock_guard lock(mutex_);
  auth_attempts_.push_back(credentials);
}

// Counts all messages since the listener started, not just new ones, and returns at once when
// enough are there. False means the timeout passed first.
bool SmtpListener::WaitForMessages(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return delivered_.wait_for(lock, timeout, [&] { return messages_.size() >= count; });
}

// Returns a copy, so the caller can read it while sessions go on adding messages.
std::vector<DeliveredMail> SmtpListener::Messages() const {
  std::lock_guard lock(mutex_);
  return messages_;
}

std::vector<SmtpCredentials> SmtpListener::AuthAttempts() const {
  std::lock_guard lock(mutex_);
  return auth_attempts_;
}

// Counts every connection accepted so far, including those already closed.
std::size_t SmtpListener::Connections() const {
  std::lock_guard lock(mutex_);
  return connections_;
}

// Lets the system pick a free port, then gives it up without ever listening, so a connection
// attempt is refused as long as no other socket takes that port.
unsigned short ClosedPort() {
  const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(probe);
  return ntohs(address.sin_port);
}

// The first field of that name wins, and names ignore case. Encoded words stay undecoded; an
// absent field and an empty one both give "".
std::string RawMailHeader(std::string_view raw, std::string_view name) {
  for (const std::string& field : HeaderFields(raw)) {
    const auto colon = field.find(':');
    if (colon != std::string::npos && boost::iequals(field.substr(0, colon), name)) {
      return Trimmed(std::string_view(field).substr(colon + 1));
    }
  }
  return {};
}

std::string MailHeader(std::string_view raw, std::string_view name) {
  return DecodeEncodedWords(RawMailHeader(raw, name));
}

// Undoes base64 only; a body in another transfer encoding keeps its encoded form. It then converts
// from the charset named in Content-Type, and without one the bytes stay as they are. Text without
// an empty line after the headers has no body and gives "".
std::string MailBody(std::string_view raw) {
  const auto start = raw.find("\r\n\r\n");
  if (start == std::string_view::npos) return {};
  const std::string_view body = raw.substr(start + 4);
  const std::string encoding = RawMailHeader(raw, "Content-Transfer-Encoding");
  const std::string bytes =
      boost::iequals(encoding, "base64") ? DecodeBase64(body) : std::string(body);
  return ToUtf8(bytes, ParameterOf(RawMailHeader(raw, "Content-Type"), "charset"));
}

}  // namespace tarvenix::testing
