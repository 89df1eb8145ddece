// Requests of the member pages that write, filled with values each page
// stores, for the tables that run every writing page under one condition.
// The member login is the caller's.
#pragma once

#include <string>

#include "support/site_fixture.h"

namespace tarvenix::testing::member_writes {

inline PageCall EditDetails(SiteTest& s) {
  return s.Post("/usereditzlchk.asp").Form("name", "王五").Form("email", "evil@x.com")
      .Form("idcard", "110101199001019999").Form("Sex", "1").Form("dianhua", "139")
      .Form("youbian", "100000").Form("dizhi", "某路");
}

inline PageCall ChangePassword(SiteTest& s) {
  return s.Post("/user_passchk.asp").Form("pass1", "secret1").Form("pass2", "new-pass").Form("pass3", "new-pass");
}

inline PageCall EditNotice(SiteTest& s, const std::string& notice) {
  return s.Post("/edit_xinxichk.asp").Form("id", notice).Form("class1", "5").Form("class2", "4")
      .Form("biaoti", "新标题").Form("leixing", "2").Form("jiage", "88").Form("sheng", "19")
      .Form("shi", "246").Form("memo", "新说明").Form("name", "王五").Form("email", "w@b.cn")
      .Form("dianhua", "139").Form("zt", "1");
}

inline PageCall PostNotice(SiteTest& s) {
  return s.Post("/addxinxichk.asp").Form("class1", "1").Form("class2", "2").Form("biaoti", "出售")
      .Form("leixing", "1").Form("jiage", "1500").Form("sheng", "19").Form("shi", "245")
      .Form("dizhi", "路").Form("qq", "1").Form("memo", "新").Form("name", "张三")
      .Form("email", "zhang@example.com").Form("dianhua", "138").Form("days", "7")
      .Form("yzm", "4321").Form("yzm1", "4321").Form("I1", "提交发布");
}

}  // namespace tarvenix::testing::member_writes
