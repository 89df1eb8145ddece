// The page `admin/gbookedit`: the popup that edits the question of one guestbook entry.
#include "admin/content/gbook_entry_popup.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

const admin_content::EntryPopup kPopup{"gbook1", "修改留言", "修改内容", "<li>修改成功！", false};

class Class48 : public admin_content::EntryPopupPage {
 public:
  explicit Class48(HostObjects& host) : EntryPopupPage(host, kPopup) {}
};

}  // namespace

TARVENIX_PAGE("admin/gbookedit", Class48);

}  // namespace tarvenix
