// The page `admin/gbookhf`: the popup that answers one guestbook entry; an
// answered entry shows on the public guestbook.
#include "admin/content/gbook_entry_popup.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

const admin_content::EntryPopup kPopup{"gbook2, hfsj, hf", "回复留言", "回复内容", "<li>回复成功！", true};

class Class49 : public admin_content::EntryPopupPage {
 public:
  explicit Class49(HostObjects& host) : EntryPopupPage(host, kPopup) {}
};

}  // namespace

TARVENIX_PAGE("admin/gbookhf", Class49);

}  // namespace tarvenix
