// The site lists of admin/detail and admin/wz_verity.
#include "admin/directory/site_rows.h"

#include <string>

#include "admin/directory/directory_fragments.h"
#include "platform/db/connection.h"

namespace tarvenix {

SitePage OpenSitePage(Connection& conn, bool pending_only, std::string_view pn) {
  const std::string where = pending_only ? " where d.verity = 0" : "";
  SitePage list;
  list.total = conn.Scalar("select count(*) from detail d" + where).Integer();
  list.pages = PageCountOf(list.total, kSitesPerPage);
  list.page = ClampedPage(pn, list.pages);
  list.rows.OpenPage(
      "select d.id, d.title, d.url, f.classname from detail d left join feilei f on f.classid = d.classid" + where +
          " order by d.id",
      conn, kSitesPerPage, list.page, {}, list.total);
  return list;
}

}  // namespace tarvenix
