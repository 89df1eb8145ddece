// The administration pages' headings can be read: no class a page styles
// white is used inside a row or cell on the light #BDBEDE (1.8:1), and no
// text leans on the symbol font Webdings, which today's systems lack (its
// arrows showed as the digits "3" and "4").
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "support/admin_login.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

// The classes the page's style blocks give a white colour.
std::set<std::string> WhiteClasses(const std::string& body) {
  static const std::regex kRule(R"re(\.([A-Za-z0-9_]+)\s*\{[^}]*color:\s*#(?:FFFFFF|ffffff|fff)\b)re");
  std::set<std::string> classes;
  for (auto it = std::sregex_iterator(body.begin(), body.end(), kRule); it != std::sregex_iterator(); ++it)
    classes.insert((*it)[1].str());
  return classes;
}

// Each class of `classes` used within a row or cell whose ground is #BDBEDE,
// up to the end of that row or a cell with a ground of its own.
std::vector<std::string> WhiteOnLight(const std::string& body, const std::set<std::string>& classes) {
  std::vector<std::string> found;
  for (std::size_t at = body.find("bgcolor=\"#BDBEDE\""); at != std::string::npos;
       at = body.find("bgcolor=\"#BDBEDE\"", at + 1)) {
    const std::size_t end = body.find("</tr>", at);
    const std::string row = body.substr(at, end == std::string::npos ? std::string::npos : end - at);
    for (const std::string& name : classes) {
      const std::size_t use = row.find("class=\"" + name + "\"");
      // A cell of the row with a ground of its own is not on the light one.
      if (use != std::string::npos && row.substr(1, use).find("bgcolor=") == std::string::npos)
        found.push_back(name + " in " + row.substr(0, 80));
    }
  }
  return found;
}

class LegibleHeadings : public testing::SiteTest {};

TEST_F(LegibleHeadings, NoWhiteTextOnTheLightGroundAndNoSymbolFont) {
  Db().Execute("INSERT INTO dingdan (username, zffs, ddhm, cash, data, admincl) VALUES "
               "('zhang', 1, 'A001', '100', '2024-03-05 10:00:00', 0)");
  testing::Browser b = NewBrowser();
  ASSERT_NO_FATAL_FAILURE(testing::LogInAsAdministrator(b));
  const char* pages[] = {
      "/admin/index.asp",    "/admin/right.asp",     "/admin/admintitle.asp", "/admin/adminmail.asp",
      "/admin/admin_add.asp", "/admin/add_user.asp", "/admin/admin_dd.asp",   "/admin/fenlei.asp",
      "/admin/diqu.asp",     "/admin/listgonggao.asp", "/admin/listnews.asp", "/admin/addGONGGAO.asp",
      "/admin/addnews.asp",  "/admin/gbook.asp",     "/admin/leibie.asp",     "/admin/detail.asp",
      "/admin/wz_verity.asp", "/admin/sqladmin.asp", "/admin/indexjs.asp",    "/admin/admin_server.asp",
      "/ads/list.asp",       "/ads/add.asp",         "/ads/code.asp",
  };
  for (const char* page : pages) {
    SCOPED_TRACE(page);
    const testing::PageResult r = b.Get(page).Send();
    ASSERT_EQ(r.status, 200) << r.body;
    const std::set<std::string> white = WhiteClasses(r.body);
    for (const std::string& fault : WhiteOnLight(r.body, white)) ADD_FAILURE() << fault;
    EXPECT_EQ(r.body.find("Webdings"), std::string::npos);
  }
}

}  // namespace
}  // namespace tarvenix
