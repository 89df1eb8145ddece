/*
 * Checks the helpers a page gets from Server: MapPath, which turns a site path into a file path
 * under the site root, and the HTML and URL encoders. A Server is built from the root and the
 * folder of its page, and relative paths start from that folder.
 */
#include "platform/host/server.h"

#include <gtest/gtest.h>

#include "platform/text/variant.h"

namespace tarvenix {
namespace {

TEST(ServerMapPath, FromThePageFolderOrTheRoot) {
  Server root_page("/srv/site", "");
  Server admin_page("/srv/site", "admin");
  struct Case {
    const Server* server;
    const char* site_path;
    const char* expected;
  } cases[] = {
      {&root_page, "data/#data#.asp", "/srv/site/data/#data#.asp"},
      {&root_page, "uptupian", "/srv/site/uptupian"},
      {&root_page, "./DataBackup\\#databack#.asp", "/srv/site/DataBackup/#databack#.asp"},
      {&root_page, "/ads/JS/1.js", "/srv/site/ads/JS/1.js"},
      {&root_page, "", "/srv/site"},
      {&admin_page, "../data/#data#.asp", "/srv/site/data/#data#.asp"},
      {&admin_page, "Style.css", "/srv/site/admin/Style.css"},
      {&admin_page, "/indexjs.js", "/srv/site/indexjs.js"},
      {&admin_page, "..", "/srv/site"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.server->MapPath(c.site_path), c.expected) << c.site_path;
}

TEST(ServerMapPath, RefusesToLeaveTheRoot) {
  Server root_page("/srv/site", "");
  Server admin_page("/srv/site", "admin");
  EXPECT_THROW(root_page.MapPath("../etc/passwd"), ScriptError);
  EXPECT_THROW(root_page.MapPath("/.."), ScriptError);
  // One ".." from "admin" is allowed, the second would climb above the root. Backslashes are
  // counted the same way.
  EXPECT_THROW(admin_page.MapPath("../../x"), ScriptError);
  EXPECT_THROW(admin_page.MapPath("..\\..\\x"), ScriptError);
}

TEST(ServerEncoders, HtmlAndGbkUrl) {
  Server server("/srv/site", "");
  EXPECT_EQ(server.HTMLEncode("<a href=\"x\">&</a>"), "&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;");
  // The text is turned into GBK before encoding, two bytes for each Chinese character, and the
  // space becomes a plus.
  EXPECT_EQ(server.URLEncode("张三 a"), "%D5%C5%C8%FD+a");
  server.ScriptTimeout = 600;
  EXPECT_EQ(server.ScriptTimeout, 600);
}

}  // namespace
}  // namespace tarvenix
