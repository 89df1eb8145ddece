// The administrators' pages of the announcements and industry news (one
// table, `gonggao`, kind 0 and 1): the lists, the entry forms and their
// handlers, the editors and the deletions. Each page has a twin for the
// other kind that differs only in the texts and pages of GonggaoKind.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/page.h"

namespace tarvenix::admin_content {

struct GonggaoKind {
  int64_t leixing;               // 0 announcements, 1 industry news
  std::string_view list_page;    // "listgonggao.asp"
  std::string_view list_heading; // "&nbsp;网站公告管理"
  std::string_view add_page, add_link;
  std::string_view edit_page, delete_page;
  std::string_view add_title, add_heading, add_check;
  std::string_view added, edited, deleted;  // the alerts
};

const GonggaoKind& Announcements();
const GonggaoKind& News();

class GonggaoPage : public Page {
 public:
  GonggaoPage(HostObjects& host, const GonggaoKind& kind) : Page(host), kind_(kind) {}

 protected:
  void closedb();
  // <script language=JavaScript>\ralert('...');window.location='list'</script>
  std::string AlertAndList(std::string_view alert) const;

  const GonggaoKind& kind_;
};

class GonggaoListPage : public GonggaoPage {
 public:
  using GonggaoPage::GonggaoPage;
  void AspClassInit() override;
};

class GonggaoFormPage : public GonggaoPage {
 public:
  using GonggaoPage::GonggaoPage;
  void AspClassInit() override;
};

class GonggaoAddPage : public GonggaoPage {
 public:
  using GonggaoPage::GonggaoPage;
  void AspClassInit() override;
};

class GonggaoDeletePage : public GonggaoPage {
 public:
  using GonggaoPage::GonggaoPage;
  void AspClassInit() override;
};

class GonggaoEditPage : public GonggaoPage {
 public:
  using GonggaoPage::GonggaoPage;
  void AspClassInit() override;
};

}  // namespace tarvenix::admin_content
