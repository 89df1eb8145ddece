// The page `mail`: the mail-settings loader. Requested on its own it has no
// open connection, so its first read fails and is logged.
#include <string>

#include "includes/settings_loaders.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace fragment {

void mail(Page& page) {
  page.Rs = Recordset();
  page.sql = "select * from mail order by id desc";
  page.Rs.Open(page.sql, page.conn, adOpenStatic, adLockOptimistic);

  MailSettings& m = page.mailSettings;
  const Recordset& rs = page.Rs;
  m.mailname = rs("mailname").Text();
  m.mailpass = rs("mailpass").Text();
  m.mailform = rs("mailform").Text();
  m.mailsmtp = rs("mailsmtp").Text();
  m.loaded = true;

  page.Rs.Close();
  page.Response.Write("                    \r\n");
}

}  // namespace fragment

namespace {

class Class145 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { fragment::mail(*this); }
};

}  // namespace

TARVENIX_PAGE("mail", Class145);

}  // namespace tarvenix
