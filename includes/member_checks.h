// The checks a page runs before its own work: the member check (a signed
// login state issued under this host name, else a redirect to login.asp)
// and the referer check (the request came from a page of this site).
#pragma once

#include <string_view>

namespace tarvenix {

class Page;

inline constexpr std::string_view kRefererRefusalMessage = "你提交的路径有误，禁止从站点外部提交数据请不要乱该参数！";

namespace fragment {

void usercookies(Page& page);
void c(Page& page);

}  // namespace fragment
}  // namespace tarvenix
