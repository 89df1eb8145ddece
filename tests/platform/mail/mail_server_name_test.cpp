// Which server names a mail may be sent through.
#include <gtest/gtest.h>

#include "platform/mail/mail_address.h"
#include "platform/mail/mail_error.h"
#include "platform/mail/mail_transport.h"

namespace tarvenix {
namespace {

TEST(MailServerName, HostAndPort) {
  // The host is expected without outer blanks. An IPv6 address keeps its brackets, which set its
  // own colons apart from the one before the port.
  struct Case {
    const char* text;
    const char* host;
    int port;
  };
  for (const Case& c : {Case{"smtp.163.com", "smtp.163.com", 25},
                        Case{"smtp.qq.com:587", "smtp.qq.com", 587},
                        Case{" mail.fenglan.example ", "mail.fenglan.example", 25},
                        Case{"127.0.0.1:2525", "127.0.0.1", 2525},
                        Case{"[::1]", "[::1]", 25},
                        Case{"[::1]:465", "[::1]", 465}}) {
    const MailServer server = ParseMailServer(c.text, 25);
    EXPECT_EQ(server.host, c.host) << c.text;
    EXPECT_EQ(server.port, c.port) << c.text;
  }
  // The second argument is the port for a text that names none; a port in the text wins, as the
  // cases above show.
  EXPECT_EQ(ParseMailServer("smtp.163.com", 465).port, 465);
}

TEST(MailServerName, RefusesWhatIsNotAHost) {
  // A port must be a whole number from 1 to 65535 with nothing after it. Outer blanks are trimmed,
  // but a line break at the end is refused.
  for (const char* text : {"", "  ", "smtp.163.com:", "smtp.163.com:0", "smtp.163.com:65536",
                           "smtp.163.com:25x", "smtp.163.com/evil", "user:pw@smtp.163.com",
                           "smtp://smtp.163.com", "smtp.163.com?x", "smtp 163.com",
                           "smtp.163.com\r\n", "[::1", "[]", "[::1]x", "邮件.example"}) {
    EXPECT_THROW(ParseMailServer(text, 25), MailError) << text;
  }
}

TEST(MailTransportSetting, TlsModesByName) {
  // Case does not matter. An unknown name gives an empty optional, not a default mode.
  EXPECT_EQ(ParseMailTls("try"), MailTls::Try);
  EXPECT_EQ(ParseMailTls("Required"), MailTls::Required);
  EXPECT_EQ(ParseMailTls("IMPLICIT"), MailTls::Implicit);
  EXPECT_FALSE(ParseMailTls("yes").has_value());
}

}  // namespace
}  // namespace tarvenix
