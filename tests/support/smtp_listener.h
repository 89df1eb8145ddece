// A small SMTP server on 127.0.0.1 for tests, and helpers to read the mails
// it receives.
//
// Use:
//
//   tarvenix::testing::SmtpListener smtp;          // listens on a free port
//   MailMessage mail;  ...  mail.Send(smtp.Server());  // "127.0.0.1:<port>"
//   ASSERT_TRUE(smtp.WaitForMessages(1));          // waits up to 10 s
//   const DeliveredMail m = smtp.Messages()[0];
//   m.envelope_from, m.recipients, m.credentials  // what the client said
//   m.Header("Subject"), m.Body()                 // decoded to UTF-8
//
// A page test puts smtp.Server() into the `mailsmtp` column of the `mail`
// row, runs the page, then waits for the mail. When a page must not send,
// check Messages() (or Connections()) after the page has run: a page sends
// within its request, so nothing arrives later.
//
// Options make it misbehave: refuse every recipient (550), refuse every
// AUTH (535), advertise other (or no) AUTH mechanisms, or take connections
// and never answer. Every session runs on its own thread; the destructor
// ends them all.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tarvenix::testing {

struct SmtpListenerOptions {
  std::string auth_mechanisms = "PLAIN LOGIN";  // advertised after EHLO; empty: no AUTH
  bool refuse_auth = false;                     // 535 to every AUTH
  bool refuse_recipients = false;               // 550 to every RCPT
  bool never_answer = false;                    // accept, then stay silent
};

struct SmtpCredentials {
  std::string mechanism;  // "PLAIN" or "LOGIN"
  std::string user;
  std::string password;
};

struct DeliveredMail {
  std::string envelope_from;            // MAIL FROM, without < >
  std::vector<std::string> recipients;  // each RCPT TO, without < >
  // Everything after DATA up to the final ".", dot-unstuffed, CR LF kept.
  std::string data;
  // The AUTH the session completed before this mail; none without AUTH.
  std::optional<SmtpCredentials> credentials;

  std::string Header(std::string_view name) const;  // see MailHeader
  std::string Body() const;                         // see MailBody
};

class SmtpListener {
 public:
  explicit SmtpListener(SmtpListenerOptions options = {});
  ~SmtpListener();
  SmtpListener(const SmtpListener&) = delete;
  SmtpListener& operator=(const SmtpListener&) = delete;

  unsigned short Port() const { return port_; }
  // What MailMessage::Send and the `mailsmtp` setting take.
  std::string Server() const;

  // True once `count` mails have been delivered; false after `timeout`.
  bool WaitForMessages(std::size_t count,
                       std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  std::vector<DeliveredMail> Messages() const;
  // Every AUTH a client completed, refused ones included.
  std::vector<SmtpCredentials> AuthAttempts() const;
  std::size_t Connections() const;

 private:
  void AcceptLoop();
  void Serve(int socket);
  void Deliver(DeliveredMail mail);
  void RecordAuth(const SmtpCredentials& credentials);

  const SmtpListenerOptions options_;
  int listen_socket_ = -1;
  unsigned short port_ = 0;

  mutable std::mutex mutex_;
  mutable std::condition_variable delivered_;
  bool stopping_ = false;
  std::vector<int> open_sockets_;
  std::vector<std::thread> sessions_;
  std::vector<DeliveredMail> messages_;
  std::vector<SmtpCredentials> auth_attempts_;
  std::size_t connections_ = 0;
  std::thread acceptor_;
};

// A port on 127.0.0.1 with nothing listening (bound once, then closed).
unsigned short ClosedPort();

// Header `name` of a raw message (letter case ignored; the first one):
// unfolded, RFC 2047 encoded words (B and Q) decoded and turned from their
// charset (GBK family or UTF-8) into UTF-8. Empty when absent.
std::string MailHeader(std::string_view raw, std::string_view name);
// The same header unfolded but not decoded, to check the wire form.
std::string RawMailHeader(std::string_view raw, std::string_view name);
// The body with its transfer encoding (base64 or none) undone and turned
// from the Content-Type charset into UTF-8.
std::string MailBody(std::string_view raw);

}  // namespace tarvenix::testing
