// The script of the keyword search forms (the header's search bar and the
// list pages' form, both named `myform`): every sub-category as an array
// [name, category id, id], larger sort number first, and changelocation(),
// which refills the form's class2 list with those of one category. Reads
// through the page's record set.
#pragma once

#include <string>

namespace tarvenix {
class Page;
}

namespace tarvenix::frame {

std::string SearchSubcategoryScript(Page& page);

}  // namespace tarvenix::frame
