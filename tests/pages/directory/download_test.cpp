// The download page for a visitor and for a member.
#include <gtest/gtest.h>

#include "pages/directory/directory_fixture.h"

namespace tarvenix::testing {
namespace {

// The parameter says whether a member is logged in.
class DownloadPage : public DirectoryTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DownloadPage, WritesHeadHeaderContentAndFooter) {
  PageCall call = Get("/download.asp");
  if (GetParam()) call.MemberLogin("zhang", "3");
  const std::string body = call.Send().body;
  EXPECT_TRUE(body.starts_with("<html>\r\n<head>\r\n"));
  EXPECT_TRUE(Has(body, "<title>647网址导航--本站下载</title>"));
  // The login form must be there for a visitor and gone for a member; comparing with the negated
  // parameter covers both.
  EXPECT_EQ(Has(body, "action=\"loginchk.asp\""), !GetParam());
  // The positions prove the order of header, content and footer. A text not found has the largest
  // position, so a missing header or content fails a comparison below, but a missing footer would
  // pass; it needs the check of its own.
  const std::size_t header = body.find("<title>澄岭信息网-");
  const std::size_t content = body.find("让自己的网站内容更加丰富多彩");
  const std::size_t footer = body.find("将 [647网址导航] 添加到收藏夹");
  EXPECT_LT(header, content);
  EXPECT_LT(content, footer);
  EXPECT_NE(footer, std::string::npos);
  EXPECT_TRUE(Has(body, "<a href=\"add.asp\"><font color=\"#D72B00\">链接代码</font></a>"));
  EXPECT_TRUE(Has(body, " | <a href=\"add.asp\">新站登录</a> | "));
  EXPECT_TRUE(Has(body, "href=\"index_www.asp\""));
  EXPECT_TRUE(body.ends_with("</body>\r\n</html>\r\n"));
  EXPECT_EQ(ErrorLog(), "");
}

INSTANTIATE_TEST_SUITE_P(VisitorAndMember, DownloadPage, ::testing::Bool());

}  // namespace
}  // namespace tarvenix::testing
