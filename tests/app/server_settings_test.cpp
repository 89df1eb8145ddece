/*
 * Checks how text settings become typed configuration for the site host, the HTTP server and
 * outgoing mail. The settings tests fill an InstallationSettings by name, convert it and compare
 * the fields. They then change the same object and convert it again, so later steps build on the
 * values set before them. Text that can't be converted has to raise an exception instead of
 * turning into a default.
 */
#include "app/server_settings.h"

#include <gtest/gtest.h>

namespace tarvenix {
namespace {

TEST(ListenAddress, HostAndPort) {
  struct Case {
    const char* text;
    const char* host;
    unsigned short port;
  } cases[] = {
      {"127.0.0.1:8080", "127.0.0.1", 8080},
      {"0.0.0.0:80", "0.0.0.0", 80},
      {"[::1]:8080", "::1", 8080},
      {"localhost:0", "localhost", 0},
  };
  for (const Case& c : cases) {
    ListenAddress address = ParseListenAddress(c.text);
    EXPECT_EQ(address.host, c.host) << c.text;
    EXPECT_EQ(address.port, c.port) << c.text;
  }
  // The entries cover a missing host or port, a port that is empty, a word or above 65535, and
  // brackets that never close or lack the colon after them. Narrowed to 16 bits without a range
  // check, 70000 would become port 4464.
  for (const char* bad : {"8080", ":8080", "127.0.0.1", "127.0.0.1:", "127.0.0.1:http", "127.0.0.1:70000",
                          "[::1]8080", "[::1"})
    EXPECT_ANY_THROW(ParseListenAddress(bad)) << bad;
}

TEST(ServerSettings, FromTheInstallation) {
  InstallationSettings settings;
  settings.Set("root", "/srv/site");
  settings.Set("BodyLimit", "1024");
  settings.Set("SessionMinutes", "5");
  settings.Set("ShortSessionMinutes", "2");
  settings.Set("SessionsPerAddress", "7");
  settings.Set("SessionLimit", "900");
  settings.Set("threads", "3");
  settings.Set("listen", "[::1]:81");

  HostConfig host = HostConfigFrom(settings);
  EXPECT_EQ(host.site_root, "/srv/site");
  EXPECT_EQ(host.body_limit, 1024u);
  EXPECT_EQ(host.session_idle, std::chrono::minutes(5));
  EXPECT_EQ(host.sessions.short_idle, std::chrono::minutes(2));
  EXPECT_EQ(host.sessions.per_owner, 7u);
  EXPECT_EQ(host.sessions.total, 900u);
  // Both paths lie beside the root, not in it: /srv/site has the parent /srv.
  EXPECT_EQ(host.hidden_files,
            (std::vector<std::filesystem::path>{"/srv/AspToDllLog.Log", "/srv/tarvenix.secret"}));

  HttpServerConfig server = HttpServerConfigFrom(settings);
  EXPECT_EQ(server.address, "::1");
  EXPECT_EQ(server.port, 81);
  EXPECT_EQ(server.threads, 3);
  EXPECT_EQ(server.body_limit, 1024u);
  // The parsed host has lost its brackets, so ServedUrl must put them back around an IPv6 address.
  EXPECT_EQ(ServedUrl(server.address, server.port), "http://[::1]:81/");

  settings.Set("AnswerReadSeconds", "12");
  settings.Set("AnswerReadBytesPerSecond", "300");
  settings.Set("ConnectionsPerAddress", "9");
  HttpServerConfig bounded = HttpServerConfigFrom(settings);
  EXPECT_EQ(bounded.answer_read_time, std::chrono::seconds(12));
  EXPECT_EQ(bounded.answer_read_rate, 300u);
  EXPECT_EQ(bounded.connections_per_client, 9u);

  // The whole text must be a number; stopping at the 8 would set a limit of eight bytes.
  settings.Set("BodyLimit", "8M");
  EXPECT_ANY_THROW(HostConfigFrom(settings));
}

TEST(ServerSettings, MailTransport) {
  InstallationSettings settings;
  MailTransport defaults = MailTransportFrom(settings);
  EXPECT_EQ(defaults.default_port, 25);
  EXPECT_EQ(defaults.tls, MailTls::Try);

  settings.Set("MailPort", "465");
  settings.Set("MailTls", "Implicit");
  MailTransport smtps = MailTransportFrom(settings);
  EXPECT_EQ(smtps.default_port, 465);
  EXPECT_EQ(smtps.tls, MailTls::Implicit);

  settings.Set("MailTls", "sometimes");
  EXPECT_ANY_THROW(MailTransportFrom(settings));
}

}  // namespace
}  // namespace tarvenix
