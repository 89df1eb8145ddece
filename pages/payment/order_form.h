// The payment order form of index_pay and sd_pay, posted to pay.
#pragma once

#include <string>
#include <string_view>

namespace tarvenix::payment {

// The whole page: `stylesheet` linked in the head, `amount` the amount
// field's value (already escaped for its attribute), `amount_note` the
// markup after the field.
std::string OrderFormPage(std::string_view stylesheet, std::string_view amount, std::string_view amount_note);

}  // namespace tarvenix::payment
