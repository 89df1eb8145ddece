// The include page `admin/cookies`: the administrator login check.
#include "admin/admin_fragments.h"
#include "includes/admin_login_state.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace fragment::admin {

void cookies(Page& page, std::string_view login_page) {
  if (!AdminLoginStateValid(page)) page.Response.Redirect(login_page);
  // The administration's writes have no failure message of their own: a
  // write the disk refuses, or whose turn does not come, is answered with
  // this one, never with an empty or half page.
  page.AnswerWhenNotStored([&page] { page.Response.Write(kNotStoredAnswer); });
}

}  // namespace fragment::admin

namespace {

class Class20 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { fragment::admin::cookies(*this); }
};

}  // namespace

TARVENIX_PAGE("admin/cookies", Class20);

}  // namespace tarvenix
