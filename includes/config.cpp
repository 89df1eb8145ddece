// The page `config`: the site-settings loader. Requested on its own it has
// no open connection, so its first read fails and is logged.
#include <string>

#include "includes/settings_loaders.h"
#include "runtime/made_from_file.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

void LoadSettings(Page& page) {
  page.Rs = Recordset();
  page.sql = "select * from config order by id desc";
  page.Rs.Open(page.sql, page.conn, adOpenStatic, adLockOptimistic);

  // Field by field in the loader's order: a missing column stops the load
  // there, with the settings before it already set.
  SiteSettings& s = page.settings;
  const Recordset& rs = page.Rs;
  s.title = rs("title").Text();
  s.web = rs("web").Text();
  s.logo = rs("logo").Text();
  s.tel = rs("tel").Text();
  for (int i = 1; i <= 9; ++i) s.leixing[i] = rs("leixing" + std::to_string(i)).Text();
  s.z_hb = rs("z_hb").Integer();
  s.z_a = rs("z_a").Integer();
  s.z_b = rs("z_b").Integer();
  s.z_c = rs("z_c").Integer();
  s.z_d = rs("z_d").Integer();
  s.jf_1 = rs("jf_1").Integer();
  s.jf_2 = rs("jf_2").Integer();
  s.jf_3 = rs("jf_3").Integer();
  s.jf_4 = rs("jf_4").Integer();
  s.jf_hb = rs("jf_hb").Integer();
  s.g_a = rs("g_a").Integer();
  s.g_b = rs("g_b").Integer();
  s.g_c = rs("g_c").Integer();
  s.g_d = rs("g_d").Integer();
  s.rmb_hb = rs("rmb_hb").Integer();
  s.pay = rs("pay").Text();
  s.paykey = rs("paykey").Text();
  s.vipje = rs("vipje").Real();
  s.spzs = rs("spzs").Integer();
  s.flxx = rs("flxx").Integer();
  s.huiyuansp = rs("huiyuansp").Integer();
  s.huiyuanxx = rs("huiyuanxx").Integer();
  s.loaded = true;

  page.Rs.Close();
}

}  // namespace

namespace fragment {

void config(Page& page) {
  // Every page loads them; the row seldom changes.
  page.settings = *ObjectMadeFromFile<SiteSettings>(page, "settings", [&] {
    LoadSettings(page);
    return page.settings;
  });
  page.Response.Write("                    \r\n");
}

}  // namespace fragment

namespace {

class Class112 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { fragment::config(*this); }
};

}  // namespace

TARVENIX_PAGE("config", Class112);

}  // namespace tarvenix
