/*
 * Builds the parts the maintenance pages share: the box document, the form head and the steps that
 * run before a page's own work. BeginMaintenance checks the login, sets the database path and
 * tries to open the connection; a page then puts HTML into errmsg and calls diserror or disok,
 * which write it through MaintenanceBox. These methods share errmsg, mdb and conn.
 */
#include "admin/maintenance/maintenance_frame.h"

#include <string>

#include "admin/admin_fragments.h"
#include "includes/connection_fragments.h"
#include "includes/request_origin.h"

namespace tarvenix {
namespace {

constexpr std::string_view kBoxHead =
    "<HTML>\r\n"
    "<HEAD>\r\n"
    "<TITLE> New Document </TITLE>\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
    "<style type=\"text/css\">\r\n"
    "<!--\r\n"
    "body {\r\n"
    "\tbackground-image: url(../images/dj_bg.gif);\r\n"
    "}\r\n"
    "-->\r\n"
    "</style>\r\n"
    "<link href=\"Style.css\" rel=\"stylesheet\" type=\"text/css\">\r\n"
    "</HEAD><BODY>\r\n"
    "<p>&nbsp;</p>\r\n"
    "<table width=\"65%\" height=\"180\" border=\"0\" align=\"center\" cellpadding=\"4\" cellspacing=\"0\" "
    "bordercolor=\"#000000\" style=\"border-collapse: collapse\">\r\n"
    "  <tr>\r\n"
    "    <td align=\"center\" bgcolor=\"#DEDBEF\" height=\"100\">";

// Begins by closing the table cell that kBoxHead leaves open, so a message has to be markup that
// may stand inside a td.
constexpr std::string_view kBoxTail =
    "</td>\r\n"
    "  </tr>\r\n"
    "</table>\r\n"
    "</body>\r\n";

}  // namespace

const std::string_view kMaintenanceFormHead =
    "<HTML>\r\n"
    "<HEAD>\r\n"
    "<TITLE> New Document </TITLE>\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
    "<style type=\"text/css\">\r\n"
    "<!--\r\n"
    "body {\r\n"
    "\tbackground-image: url(../images/dj_bg.gif);\r\n"
    "}\r\n"
    "-->\r\n"
    "</style>\r\n"
    "<link href=\"Style.css\" rel=\"stylesheet\" type=\"text/css\">\r\n"
    "<style type=\"text/css\">\r\n"
    "<!--\r\n"
    ".style4 {color: #FFFFFF; font-weight: bold; }\r\n"
    "-->\r\n"
    "</style>\r\n"
    "</HEAD>\r\n"
    "<BODY>\r\n";

std::string MaintenanceBox(std::string_view message) {
  std::string box;
  box.reserve(kBoxHead.size() + message.size() + kBoxTail.size());
  box.append(kBoxHead).append(message).append(kBoxTail);
  return box;
}

void MaintenancePage::diserror() {
  Procedure("diserror", [&] { Response.Write(MaintenanceBox(errmsg)); });
}

// Writes the same box as diserror; only the name given to Procedure differs.
void MaintenancePage::disok() {
  Procedure("disok", [&] { Response.Write(MaintenanceBox(errmsg)); });
}

void MaintenancePage::CloseConn() {
  Procedure("CloseConn", [&] {
    conn.Close();
    conn = Connection();
  });
}

void MaintenancePage::BeginMaintenance(bool empty_errmsg) {
  fragment::admin::cookies(*this);
  fragment::mdb(*this);
  // Paths are mapped from the administration folder, hence the step up.
  mdb = "../" + mdb;
  // Mapping and opening share one Step, so a failure in either is dropped and the page goes on
  // without an open connection.
  Step([&] {
    conn = Connection();
    connstr = std::string(kJetConnectionText) + Server.MapPath(mdb);
    conn.Open(connstr);
  });
  Response.Write(" \r\n");
  if (empty_errmsg) errmsg.clear();
}

bool MaintenancePage::FromAnotherSite() const { return IsCrossSiteAdminRequest(Request); }

// Replaces errmsg and writes the box but does not end the page, so the caller has to skip its
// change itself.
void MaintenancePage::RefuseForeignRequest() {
  errmsg = "<li>" + std::string(kForeignAdminRequestRefused);
  diserror();
}

}  // namespace tarvenix
