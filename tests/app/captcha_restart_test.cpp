// The running binary, stopped and started again on the same site and
// secret: a captcha token spent before the restart is refused after it,
// though the nonces spent were kept in memory only.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "../platform/host/host_test_support.h"
#include "../platform/host/raw_http_client.h"
#include "platform/text/gbk.h"
#include "running_binary.h"
#include "support/admin_login.h"

namespace tarvenix {
namespace {

namespace fs = std::filesystem;
using testing_app::FreePort;
using testing_app::RunningBinary;
using testing_host::RawAnswer;
using testing_host::RawConnection;
using testing_host::TempFolder;

RawAnswer Exchange(unsigned short port, const std::string& request) {
  RawConnection connection(port);
  connection.Send(request);
  return connection.Read();
}

RawAnswer Get(unsigned short port, const std::string& target) {
  return Exchange(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

// An administrator login as the form posts it: letters, digits and the
// token's dots need no escaping.
RawAnswer Login(unsigned short port, const std::string& password, const testing::ShownCaptcha& captcha = {}) {
  const std::string body =
      "username=admin&password=" + password + "&captcha=" + captcha.token + "&checkcode=" + captcha.code;
  const std::string origin = "http://127.0.0.1:" + std::to_string(port);
  return Exchange(port, "POST /admin/loginchk.asp HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                            "\r\nOrigin: " + origin +
                            "\r\nContent-Type: application/x-www-form-urlencoded\r\nConnection: close\r\nContent-Length: " +
                            std::to_string(body.size()) + "\r\n\r\n" + body);
}

testing::ShownCaptcha Captcha(unsigned short port) {
  testing::ShownCaptcha shown;
  shown.token = Get(port, "/admin/checkcode.asp?as=token").body;
  shown.code = testing::CaptchaCodeOfSvg(Get(port, "/admin/checkcode.asp?as=svg&captcha=" + shown.token).body);
  return shown;
}

TEST(CaptchaAcrossARestart, ATokenSpentBeforeIsRefusedAfter) {
  TempFolder folder;
  const fs::path root = folder.path() / "site";
  fs::create_directories(root);
  // One failure for the name asks the captcha.
  const fs::path config =
      folder.Write("tarvenix.ini", "FirstAdminPassword = restart-captcha-1\nAdminLoginCaptchaAfter = 1\n");
  const std::vector<std::string> arguments = {"--root", root.string(), "--config", config.string(), "--threads", "2"};
  const auto start = [&](unsigned short port) {
    std::vector<std::string> with_port = arguments;
    with_port.insert(with_port.end(), {"--listen", "127.0.0.1:" + std::to_string(port)});
    return with_port;
  };

  const unsigned short port = FreePort();
  testing::ShownCaptcha spent;
  {
    RunningBinary binary(start(port));
    ASSERT_TRUE(binary.Serving());
    ASSERT_NE(Login(port, "wrong").body.find(Utf8ToGbk("身份确认失败")), std::string::npos);
    spent = Captcha(port);
    ASSERT_EQ(spent.code.size(), 4u) << spent.token;
    ASSERT_EQ(Login(port, "restart-captcha-1", spent).status, 302);
    ASSERT_NE(Login(port, "restart-captcha-1", spent).body.find(Utf8ToGbk("验证码已失效！")), std::string::npos);
    EXPECT_EQ(binary.Stop(SIGTERM), 0);
  }

  const unsigned short again = FreePort();
  RunningBinary binary(start(again));
  ASSERT_TRUE(binary.Serving());
  // The failures were counted in memory too: one more asks the captcha again.
  ASSERT_NE(Login(again, "wrong").body.find(Utf8ToGbk("身份确认失败")), std::string::npos);
  const RawAnswer replayed = Login(again, "restart-captcha-1", spent);
  EXPECT_EQ(replayed.status, 200);
  EXPECT_NE(replayed.body.find(Utf8ToGbk("验证码已失效！")), std::string::npos) << replayed.body;
  EXPECT_EQ(replayed.head.find("ershou="), std::string::npos);
  // A token of the new run logs in.
  EXPECT_EQ(Login(again, "restart-captcha-1", Captcha(again)).status, 302);
  EXPECT_EQ(binary.Stop(SIGTERM), 0);
}

}  // namespace
}  // namespace tarvenix
