// The server report: request facts escaped, secrets masked, and the probe
// marking what this program really has.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "tests/admin/maintenance/maintenance_test.h"

namespace tarvenix::testing {
namespace {

class ServerReport : public MaintenanceTest {
 public:
  // Builds the exact markup of one probe row, so that a match ties the name, the description and
  // the mark together. An empty description still leaves its font element in place, as the
  // WScript.Shell row shows.
  static std::string Row(std::string_view progid, std::string_view description, std::string_view mark) {
    return "<tr bgcolor=#FFFFFF align=center height=18><TD align=left>&nbsp;" + std::string(progid) +
           "<font color=#767676>&nbsp;" + std::string(description) + "</font></td><td align=left>&nbsp;" +
           std::string(mark) + "</td></tr>\r\n";
  }
};

TEST_F(ServerReport, EscapesWhatTheRequestCarriesAndMasksSecrets) {
  const PageResult r = admin.Get("/admin/admin_server.asp")
                           .Header("X-Probe", "<script>alert(1)</script>")
                           .Header("Authorization", "Basic c2VjcmV0")
                           .Send();
  ASSERT_EQ(r.status, 200);
  // Searched in the whole page, so the page's own markup may not contain a plain script tag
  // either.
  EXPECT_EQ(r.body.find("<script>"), std::string::npos);
  EXPECT_NE(r.body.find("HTTP_X_PROBE:&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  EXPECT_NE(r.body.find("HTTP_COOKIE:（已隐藏）"), std::string::npos);
  // The credential must be absent everywhere, not just from the line for its own header.
  EXPECT_EQ(r.body.find("c2VjcmV0"), std::string::npos);
  for (const auto& [name, value] : admin.WireCookies()) {
    // A very short value could turn up in the page by chance, and finding it would then prove
    // nothing.
    ASSERT_GT(value.size(), 8u);
    EXPECT_EQ(r.body.find(value), std::string::npos) << name << " is shown";
  }
  EXPECT_NE(r.body.find("检取ISAPIDLL的metabase路径</td>\r\n    <td width=\"72%\" height=\"25\"></td>"),
            std::string::npos);
  EXPECT_NE(r.body.find("90 秒"), std::string::npos);
  EXPECT_NE(r.body.find("服务器解译引擎</td>\r\n    <td height=\"25\">tarvenix"), std::string::npos);
}

TEST_F(ServerReport, ProbeMarksWhatTheProgramHas) {
  const std::string body = admin.Get("/admin/admin_server.asp").Send().body;
  // The version is asked of the linked library at run time, so the expected text follows a library
  // update.
  EXPECT_NE(body.find(Row("ADODB.Connection", "(ADO 数据对象)",
                          std::string("<font color=green><b>√</b></font> SQLite ") + sqlite3_libversion())),
            std::string::npos);
  EXPECT_NE(body.find(Row("WScript.Shell", "", "<font color=#DB0000><b>×</b></font>")), std::string::npos);
  EXPECT_NE(body.find(Row("Persits.Upload", "(ASPUpload 文件上传)", "<font color=#DB0000><b>×</b></font>")),
            std::string::npos);
  // Spelled out because this row has a closing anchor tag that Row does not write. The match stops
  // after the library's name and leaves its version open.
  EXPECT_NE(body.find("JMail.SmtpMail<font color=#767676>&nbsp;(Dimac JMail 邮件收发)</a></font></td><td "
                      "align=left>&nbsp;<font color=green><b>√</b></font> libcurl "),
            std::string::npos);
  size_t rows = 0;
  // Each search starts one character past the last hit, so every row is counted once and the loop
  // ends at npos.
  for (size_t at = body.find("<tr bgcolor=#FFFFFF align=center height=18>"); at != std::string::npos;
       at = body.find("<tr bgcolor=#FFFFFF align=center height=18>", at + 1))
    ++rows;
  EXPECT_EQ(rows, 26u);
  size_t installed = 0;
  for (size_t at = body.find("<b>√</b>"); at != std::string::npos; at = body.find("<b>√</b>", at + 1)) ++installed;
  // Together with the 26 rows this fixes the totals, so a component added or marked differently
  // has to be changed here too.
  EXPECT_EQ(installed, 4u);
  EXPECT_TRUE(body.ends_with("</table>\r\n"));
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix::testing
