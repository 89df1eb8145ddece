// Mail the pages send through the site's own mail account.
#pragma once

#include <string>
#include <string_view>

#include "platform/mail/mail_message.h"

namespace tarvenix {

class Page;

// A silent GB2312 message from the site's mail account (the loaded mail
// settings), with the site's title as the sender's name; the page adds the
// content type, the subject, the recipient and the body.
MailMessage SiteMailMessage(const Page& page);

// Sends `message` through the site's mail server, within the bounds of
// mail_limits.h for each recipient. True when the server took it;
// otherwise false, and the reason (a bound reached, or the mail layer's,
// which never holds the account's password) is logged under "mail".
bool SendSiteMail(const Page& page, MailMessage& message);

// The HTML body of a mail a visitor sends through the site: their text, the
// line that asks not to reply to the mail, the address to reply to and a
// link to the site. The text and the address come as HTML already.
std::string VisitorMailBody(std::string_view text_html, std::string_view reply_html, std::string_view site_address);

// Typed text as HTML for a mail body: escaped, each line break a <br>.
std::string MailTextAsHtml(std::string_view text);

// Whether `address` is the e-mail stored with the notice `id` or with the
// member `id` (the shop pages name a member), so that a mail popup reaches
// only the address the site holds, never one a request brings. `id` is a
// canonical id.
bool IsStoredMailAddress(Page& page, std::string_view id, std::string_view address);

// Sends the text a mail popup posted to `recipient`, as the HTML body of
// VisitorMailBody with `reply_address` to answer to. True only when the mail
// server took it; a failure is logged under "mail".
bool SendVisitorMail(Page& page, std::string_view recipient, std::string_view subject, std::string_view text,
                     std::string_view reply_address);

}  // namespace tarvenix
