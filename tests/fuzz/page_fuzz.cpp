// libFuzzer target of the whole site: any request to any page, with or
// without a member's signed login state, must be answered without a crash
// or a sanitizer report. One site with a member and a few notices is made
// at start-up; the rows the pages write stay for the later inputs.
#include <sodium.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "includes/login_state.h"
#include "platform/db/connection.h"
#include "platform/host/host.h"
#include "platform/settings/installation.h"
#include "runtime/registry.h"
#include "schema/site_database.h"

namespace {

using namespace tarvenix;
namespace fs = std::filesystem;

Host* site = nullptr;
std::vector<std::string> addresses;
std::string member_cookie;
fs::path site_folder;

void RemoveSite() {
  std::error_code ignored;
  fs::remove_all(site_folder, ignored);
}

void MakeSite() {
  std::string pattern = (fs::temp_directory_path() / "tarvenix-page-fuzz-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) abort();
  const fs::path temp = pattern;
  site_folder = temp;
  std::atexit(RemoveSite);
  const fs::path root = temp / "site";
  for (const char* folder : {"data", "DataBackup", "uptupian", "ads/JS"}) fs::create_directories(root / folder);
  InstallationSettings& settings = MutableInstallation();
  settings.Set("root", root.string());
  settings.Set("LogFolder", temp.string());
  settings.Set("SecretFile", (temp / "tarvenix.secret").string());
  settings.SetSecret("page fuzz secret");
  const fs::path database = root / "data" / "#data#.asp";
  CreateSiteDatabase(database, "fuzzadmin1");

  // The quickest hash libsodium makes: a login that checks it costs little.
  char hash[crypto_pwhash_STRBYTES];
  const std::string password = "secret1";
  if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_MIN,
                        crypto_pwhash_MEMLIMIT_MIN) != 0)
    abort();
  Connection db = OpenForSetup(database.string());
  db.Execute("INSERT INTO [user] (username, password, email, b, c, d, a) VALUES ('zhang', ?, 'z@x.cn', 5, 5, 5, 5)",
             {std::string(hash)});
  const std::string id = std::to_string(db.LastInsertId());
  for (int i = 0; i < 30; ++i) {
    db.Execute(
        "INSERT INTO xinxi (username, class1, class2, biaoti, leixing, jiage, sheng, shi, memo, name, email, "
        "dianhua, fbsj, dqsj, yz, tj, c, tupian) VALUES ('zhang', 1, 2, ?, ?, 100, '19', '245', "
        "'第一行\r\n第二行', '张三', 'z@a.com', '13800000000', datetime('now', 'localtime'), "
        "datetime('now', '+7 days', 'localtime'), ?, ?, ?, ?)",
        {"二手电脑" + std::to_string(i), 1 + i % 9, i % 3 == 0 ? 0 : 1, i % 4 == 0 ? "tui" : "ttui", i % 2,
         i % 2 ? "p.jpg" : "0"});
    db.Execute("INSERT INTO hf (xxid, username, neirong) VALUES (?, 'zhang', '还在吗')", {db.LastInsertId()});
  }
  db.Close();
  const MemberLoginState member{"zhang", id, "127.0.0.1"};
  member_cookie = MemberLoginCookie(member, SignMemberLoginState(member));

  HostConfig config;
  config.site_root = root;
  site = new Host(std::move(config), RunRegisteredPage);
  addresses = RegisteredAddresses();
}

// The input: a byte choosing the page, a byte of switches, then the query,
// the body and an extra cookie text, cut at 0x01 bytes.
std::vector<std::string_view> Pieces(std::string_view rest) {
  std::vector<std::string_view> out;
  while (out.size() < 2) {
    const size_t cut = rest.find('\x01');
    if (cut == std::string_view::npos) break;
    out.push_back(rest.substr(0, cut));
    rest.remove_prefix(cut + 1);
  }
  out.push_back(rest);
  while (out.size() < 3) out.emplace_back();
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (sodium_init() < 0) abort();
  MakeSite();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string& address = addresses[data[0] % addresses.size()];
  const uint8_t switches = data[1];
  const std::vector<std::string_view> pieces =
      Pieces(std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2));

  HttpRequest request;
  request.method = (switches & 1) ? "POST" : "GET";
  request.target = "/" + address + ".asp";
  if (!pieces[0].empty()) request.target += "?" + std::string(pieces[0]);
  request.headers.emplace_back("Host", "127.0.0.1");
  std::string cookies = (switches & 2) ? member_cookie : "";
  if (!pieces[2].empty()) cookies += (cookies.empty() ? "" : "; ") + std::string(pieces[2]);
  if (!cookies.empty()) request.headers.emplace_back("Cookie", cookies);
  if (switches & 4) request.headers.emplace_back("Referer", "http://127.0.0.1/index.asp");
  if (request.method == "POST") {
    request.headers.emplace_back("Content-Type", (switches & 8) ? "multipart/form-data; boundary=XyZ"
                                                                : "application/x-www-form-urlencoded");
    request.body = std::string(pieces[1]);
  }
  (void)site->Handle(std::move(request));
  return 0;
}
