// The administrators' login box: the form of admin/login, which
// admin/loginchk also shows under an answer that asks for the captcha, so
// that the code is typed there and sent again. It tells a browser that
// keeps no cookies that logging in needs them, and with the captcha it
// holds a fresh token (includes/captcha_token.h), the token's picture and
// a way to renew both without reloading the page.
#pragma once

#include <string_view>

namespace tarvenix {

class Response;

// The box, from its table to its script. `name` is written into the name
// field (as typed; escaped here); the password never is.
void WriteAdminLoginBox(Response& response, std::string_view name, bool with_captcha);

}  // namespace tarvenix
