#include "admin/notices/row_deletion.h"

#include <string>

#include "admin/admin_fragments.h"
#include "admin/notices/notice_admin.h"
#include "includes/request_origin.h"
#include "runtime/page.h"

namespace tarvenix::admin_notices {

void DeleteOneRow(Page& page, std::string_view table, std::string_view message) {
  fragment::admin::conn(page);
  fragment::admin::cookies(page);
  page.Response.Write("<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n");
  // Refused, the page says why where it says what it did, above its link.
  const bool refused = IsCrossSiteAdminRequest(page.Request);
  if (!refused) {
    const int64_t id = DecimalId(page.Request("id"));
    page.sql = "delete from " + std::string(table) + " where id = ?";
    page.conn.Execute(page.sql, {id});
  }
  page.Response.Write("<font size=\"2\">" + std::string(refused ? kForeignAdminRequestRefused : message) +
                      "</font><br>\r\n");
  fragment::admin::closedb(page);
  page.Response.Write("<p align=\"center\"><a href=\"xinxi.asp\">返回</a></p><br>\r\n");
}

}  // namespace tarvenix::admin_notices
