// The two popup pairs that overwrite a member's counters: the prop stocks
// a, b, c, d and the balances jf, hb. The form shows the stored values; the
// save page stores whole numbers of at least 0 in one statement, so two
// saves at once leave one whole set, never a mix.
#pragma once

#include <string_view>
#include <vector>

namespace tarvenix {

class Page;

namespace admin_members {

struct CounterField {
  std::string_view name;     // column and form field
  std::string_view label;    // on the form
  std::string_view refusal;  // the save page's message when it is no count
};

struct CounterEditor {
  std::string_view title;
  std::string_view save_page;  // "user_editdjchk.asp"
  std::vector<CounterField> fields;
  std::string_view bad_id;  // the save page's message for an id that is no number
  std::string_view saved;   // its success message
};

const CounterEditor& PropEditor();
const CounterEditor& BalanceEditor();

// The bodies of the form page and of the save page.
void WriteCounterForm(Page& page, const CounterEditor& editor);
void SaveCounters(Page& page, const CounterEditor& editor);

}  // namespace admin_members
}  // namespace tarvenix
