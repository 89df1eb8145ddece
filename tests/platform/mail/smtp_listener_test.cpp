// The test listener itself, spoken to by hand: what libcurl never sends
// (a dotted line, RSET in the middle of a mail) must still come out right.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/smtp_listener.h"

namespace tarvenix::testing {
namespace {

// A blocking client that sends exactly the lines it is given. Each Say reads one whole reply,
// which keeps commands and replies in step.
class HandClient {
 public:
  explicit HandClient(unsigned short port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A constructor cannot return a result, so the outcome is kept for Connected().
    connected_ = ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~HandClient() { ::close(socket_); }
  bool Connected() const { return connected_; }

  // Sends `line` (when not empty) and returns the reply's last line.
  std::string Say(const std::string& line) {
    // The string built here lives until send returns. MSG_NOSIGNAL turns a closed connection into
    // an error instead of a signal that would end the process.
    if (!line.empty()) ::send(socket_, (line + "\r\n").data(), line.size() + 2, MSG_NOSIGNAL);
    for (;;) {
      // A reply may come in pieces or together with the next one, so bytes are collected in
      // buffer_ and taken out line by line.
      const auto end = buffer_.find("\r\n");
      if (end != std::string::npos) {
        const std::string reply = buffer_.substr(0, end);
        buffer_.erase(0, end + 2);
        // In "250-SIZE" the hyphen announces more lines; "250 OK" is the last.
        if (reply.size() > 3 && reply[3] == '-') continue;  // more lines follow
        return reply;
      }
      char chunk[1024];
      const ssize_t got = ::recv(socket_, chunk, sizeof chunk, 0);
      // Closed or failed: the empty reply then fails the caller's comparison of codes.
      if (got <= 0) return "";
      buffer_.append(chunk, static_cast<std::size_t>(got));
    }
  }

 private:
  int socket_;
  bool connected_ = false;
  std::string buffer_;
};

TEST(SmtpListener, RecordsAHandSpokenSession) {
  SmtpListener smtp;
  HandClient client(smtp.Port());
  ASSERT_TRUE(client.Connected());
  // An empty line sends nothing and only reads the greeting.
  EXPECT_EQ(client.Say("").substr(0, 3), "220");
  EXPECT_EQ(client.Say("EHLO tester").substr(0, 3), "250");
  EXPECT_EQ(client.Say("AUTH LOGIN").substr(0, 3), "334");
  EXPECT_EQ(client.Say("dXNlcg==").substr(0, 3), "334");       // "user"
  EXPECT_EQ(client.Say("cGFzc3dvcmQ=").substr(0, 3), "235");   // "password"
  EXPECT_EQ(client.Say("MAIL FROM:<dropped@example.com>").substr(0, 3), "250");
  EXPECT_EQ(client.Say("RSET").substr(0, 3), "250");
  EXPECT_EQ(client.Say("NOOP").substr(0, 3), "250");
  // RSET has dropped the mail begun above, so DATA is out of order.
  EXPECT_EQ(client.Say("DATA").substr(0, 3), "503");  // no recipient yet
  EXPECT_EQ(client.Say("MAIL FROM:<a@example.com> SIZE=40").substr(0, 3), "250");
  EXPECT_EQ(client.Say("RCPT TO:<b@example.com>").substr(0, 3), "250");
  EXPECT_EQ(client.Say("DATA").substr(0, 3), "354");
  // The whole message goes out in one call. Say adds the final line break, which completes the
  // lone dot that ends the data.
  EXPECT_EQ(client.Say("Subject: =?gb2312?Q?=C4=E3=BA=C3?= there\r\n\r\n..leading dot\r\nend\r\n.")
                .substr(0, 3),
            "250");
  EXPECT_EQ(client.Say("QUIT").substr(0, 3), "221");

  ASSERT_TRUE(smtp.WaitForMessages(1));
  const DeliveredMail mail = smtp.Messages().at(0);
  EXPECT_EQ(mail.envelope_from, "a@example.com");
  EXPECT_EQ(mail.recipients, std::vector<std::string>{"b@example.com"});
  // A dot at the start of a line is sent doubled, and the listener takes the extra one away. The
  // dot that ended the data is not part of it.
  EXPECT_EQ(mail.data, "Subject: =?gb2312?Q?=C4=E3=BA=C3?= there\r\n\r\n.leading dot\r\nend\r\n");
  EXPECT_EQ(mail.Header("subject"), "你好 there");
  // The login came before RSET and still holds, as RSET drops only the mail.
  ASSERT_TRUE(mail.credentials.has_value());
  EXPECT_EQ(mail.credentials->mechanism, "LOGIN");
  EXPECT_EQ(mail.credentials->user, "user");
  EXPECT_EQ(mail.credentials->password, "password");
}

}  // namespace
}  // namespace tarvenix::testing
