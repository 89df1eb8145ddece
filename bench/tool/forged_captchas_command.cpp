// tarvenix_bench forged-captchas: a flood of administrator logins that
// bring forged captcha tokens, against a running server. First wrong
// passwords until the name "admin" asks the captcha; then one real token is spent (with a wrong code, so
// that nobody logs in); then --count logins each bring that token with
// its nonce changed (a forged token whose nonce no token of the site ever
// had), from --clients keep-alive connections; then the spent token is
// sent again. Prints the rate, how the forged logins were answered, the
// server's memory before and after (VmRSS, RssAnon, VmHWM of --pid) and
// whether the spent token is still refused as used: a store of spent
// nonces that forged tokens could fill would have forgotten it.
#include <curl/curl.h>

#include <atomic>
#include <boost/program_options.hpp>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/tool/command_options.h"
#include "bench/tool/commands.h"
#include "bench/tool/http_client.h"

namespace tarvenix::bench {
namespace {

namespace po = boost::program_options;
using Clock = std::chrono::steady_clock;

// The answers' words in GBK: "验证码已失效！", "验证码错误！".
const std::string kStaleGbk = "\xD1\xE9\xD6\xA4\xC2\xEB\xD2\xD1\xCA\xA7\xD0\xA7\xA3\xA1";
const std::string kWrongGbk = "\xD1\xE9\xD6\xA4\xC2\xEB\xB4\xED\xCE\xF3\xA3\xA1";
const std::string kAskedGbk = "\xD0\xE8\xD2\xAA\xCA\xE4\xC8\xEB\xD1\xE9\xD6\xA4\xC2\xEB\xA3\xA1";

std::string LoginForm(const std::string& token, const std::string& code) {
  // Letters, digits and dots: nothing to escape.
  return "username=admin&password=not-the-password&captcha=" + token + "&checkcode=" + code;
}

// The figures of /proc/PID/status named, in kB.
struct Memory {
  long rss = -1, anon = -1, hwm = -1;
};
Memory MemoryOf(long pid) {
  Memory memory;
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    long* into = line.rfind("VmRSS:", 0) == 0 ? &memory.rss
                 : line.rfind("RssAnon:", 0) == 0 ? &memory.anon
                 : line.rfind("VmHWM:", 0) == 0 ? &memory.hwm
                                                 : nullptr;
    if (into) *into = std::stol(line.substr(line.find(':') + 1));
  }
  return memory;
}

std::string Mib(long kb) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(1) << kb / 1024.0 << " MiB";
  return out.str();
}

// The real token with its nonce replaced by the hex of `n`: a token whose
// signature no longer holds.
std::string Forged(const std::string& token, uint64_t n) {
  char nonce[33];
  std::snprintf(nonce, sizeof nonce, "%016llx%016llx", 0xf0f0f0f0f0f0f0f0ull, static_cast<unsigned long long>(n));
  return std::string(nonce) + token.substr(32);
}

}  // namespace

int ForgedCaptchasCommand(int argc, char** argv) {
  std::string url;
  long pid = 0;
  uint64_t count = 100800;
  int clients = 8;
  po::options_description described("tarvenix_bench forged-captchas");
  described.add_options()("help", "show this text")                                                       //
      ("url", po::value(&url)->required(), "the server, e.g. http://127.0.0.1:18095")                      //
      ("pid", po::value(&pid)->required(), "the server's process id, for its memory")                      //
      ("count", po::value(&count)->default_value(count), "forged logins")                                 //
      ("clients", po::value(&clients)->default_value(clients), "connections sending them at once");
  if (!ReadOptions(argc, argv, described)) return 0;
  const std::string login = url + "/admin/loginchk.asp";

  // Without cookies, as a flood sends its logins.
  HttpClient client(/*keep_cookies=*/false, 60);
  std::string body;
  // Wrong passwords until the name asks the captcha (AdminLoginCaptchaAfter).
  const std::string wrong = LoginForm("", "");
  for (int i = 0; i < 10 && body.find(kAskedGbk) == std::string::npos; ++i) client.Post(login, wrong, url, body);
  if (body.find(kAskedGbk) == std::string::npos) throw std::runtime_error("the name never asked the captcha");
  if (client.Get(url + "/admin/checkcode.asp?as=token", body) != 200 || body.size() < 40)
    throw std::runtime_error("no token from checkcode.asp?as=token: " + body.substr(0, 200));
  const std::string real = body;
  // Spent with a wrong code: "验证码错误！" when the name asks the captcha.
  const std::string spend = LoginForm(real, "1");
  client.Post(login, spend, url, body);
  if (body.find(kWrongGbk) == std::string::npos)
    throw std::runtime_error("the name does not ask the captcha, or the real token was not taken");
  client.Post(login, spend, url, body);
  const bool stale_before = body.find(kStaleGbk) != std::string::npos;

  const Memory before = MemoryOf(pid);
  std::atomic<uint64_t> next{0}, stale{0}, other{0};
  const Clock::time_point start = Clock::now();
  std::vector<std::thread> senders;
  for (int c = 0; c < clients; ++c)
    senders.emplace_back([&] {
      HttpClient own(/*keep_cookies=*/false, 60);
      std::string answer;
      for (uint64_t n; (n = next++) < count;) {
        const std::string form = LoginForm(Forged(real, n), "1");
        const long status = own.Post(login, form, url, answer);
        (status == 200 && answer.find(kStaleGbk) != std::string::npos ? stale : other)++;
      }
    });
  for (std::thread& sender : senders) sender.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const Memory after = MemoryOf(pid);

  client.Post(login, spend, url, body);
  const bool stale_after = body.find(kStaleGbk) != std::string::npos;
  // And a fresh token still answers (its code is not read: "验证码错误！").
  client.Get(url + "/admin/checkcode.asp?as=token", body);
  const std::string fresh = LoginForm(body, "1");
  client.Post(login, fresh, url, body);
  const bool fresh_taken = body.find(kWrongGbk) != std::string::npos;

  std::cout << "forged logins: " << count << " in " << std::fixed << std::setprecision(1) << seconds << " s ("
            << std::setprecision(0) << count / seconds << "/s, " << clients << " connections); answered 验证码已失效: "
            << stale << ", otherwise: " << other << "\n"
            << "server memory before: VmRSS " << Mib(before.rss) << ", RssAnon " << Mib(before.anon) << "\n"
            << "server memory after:  VmRSS " << Mib(after.rss) << ", RssAnon " << Mib(after.anon) << ", VmHWM "
            << Mib(after.hwm) << "\n"
            << "the spent token: " << (stale_before ? "refused as used" : "NOT REFUSED") << " before the flood, "
            << (stale_after ? "refused as used" : "NOT REFUSED") << " after it\n"
            << "a fresh token after the flood: " << (fresh_taken ? "taken" : "NOT TAKEN") << "\n";
  return stale_before && stale_after && fresh_taken && other == 0 ? 0 : 1;
}

}  // namespace tarvenix::bench
