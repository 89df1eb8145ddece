// Variables that the shared fragments bring into every page that carries
// them. A page and its fragments share a variable of the same name, so they
// live here, in the page base, and fragments (functions over the page, in
// namespace fragment) read and write them directly.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace tarvenix {

// The 35 site settings, as the `config` loader copies them from the row.
struct SiteSettings {
  std::string title, web, logo, tel;
  std::array<std::string, 10> leixing;  // leixing[1] .. leixing[9]
  int64_t z_hb = 0, z_a = 0, z_b = 0, z_c = 0, z_d = 0;
  int64_t jf_1 = 0, jf_2 = 0, jf_3 = 0, jf_4 = 0, jf_hb = 0;
  int64_t g_a = 0, g_b = 0, g_c = 0, g_d = 0, rmb_hb = 0;
  std::string pay, paykey;
  double vipje = 0;
  int64_t spzs = 0, flxx = 0, huiyuansp = 0, huiyuanxx = 0;
  bool loaded = false;
};

// The four mail settings, as the `mail` loader copies them.
struct MailSettings {
  std::string mailname, mailpass, mailform, mailsmtp;
  bool loaded = false;
};

struct PageVariables {
  // conn, conn1, upconn, mdb
  Connection conn;
  std::string connstr, db, dbpath, mdb;
  double startime = 0;
  // The request guard's own connection (kept open until the page ends).
  Connection killSqlconn;
  // The query key whose value the guard leaves unscanned: a search page's
  // keyword, which its pager links carry as its form posts it (none when
  // empty). Set by the page before its connection fragment.
  std::string_view guard_free_text_key;
  // The record set and statement the loaders and the member menu use.
  Recordset Rs;
  std::string sql;
  // Loaded by the `config` and `mail` fragments.
  SiteSettings settings;
  MailSettings mailSettings;
  // The member's name as the member menu column sets it.
  std::string username;
};

}  // namespace tarvenix
