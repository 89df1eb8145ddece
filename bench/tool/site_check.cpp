#include "bench/tool/site_check.h"

#include <sqlite3.h>

#include "platform/db/connection.h"

namespace tarvenix::bench {

SiteRows ReadSiteRows(const std::filesystem::path& database_file) {
  Connection conn;
  conn.Open(database_file.string());  // an existing file only
  auto count = [&](std::string_view sql) { return conn.Scalar(sql).Integer(); };
  SiteRows rows;
  rows.members = count("SELECT COUNT(*) FROM [user]");
  rows.notices = count("SELECT COUNT(*) FROM xinxi");
  rows.approved = count("SELECT COUNT(*) FROM xinxi WHERE yz = 1");
  rows.replies = count("SELECT COUNT(*) FROM hf");
  rows.favourites = count("SELECT COUNT(*) FROM shoucang");
  rows.announcements = count("SELECT COUNT(*) FROM gonggao");
  rows.guestbook = count("SELECT COUNT(*) FROM gbook");
  rows.reply_counts_off = count(
      "SELECT COUNT(*) FROM xinxi x WHERE hfcs <> (SELECT COUNT(*) FROM hf WHERE hf.xxid = CAST(x.id AS TEXT))");
  rows.last_notice_id = count("SELECT COALESCE(MAX(id), 0) FROM xinxi");
  rows.views = count("SELECT COALESCE(SUM(llcs), 0) FROM xinxi");
  rows.integrity = conn.Scalar("PRAGMA integrity_check").Text();
  return rows;
}

PostedRows ReadPostedRows(const std::filesystem::path& database_file, int64_t after_id) {
  Connection conn;
  conn.Open(database_file.string());
  PostedRows posted;
  posted.rows = conn.Scalar("SELECT COUNT(*) FROM xinxi WHERE id > ?", {after_id}).Integer();
  posted.distinct = conn.Scalar("SELECT COUNT(DISTINCT qq) FROM xinxi WHERE id > ?", {after_id}).Integer();
  return posted;
}

}  // namespace tarvenix::bench
