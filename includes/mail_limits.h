// How many mails the site sends for one sender, so that its pages cannot be
// used to flood a mailbox. The sender is the administrator on the
// administration pages, else the signed-in member, and in every case the
// visitor's address (by ClientAddressKey: spellings of one address as one,
// an IPv6 address by its /64 network): each is held to MailsPerSenderHour
// mails an hour, and to MailsPerRecipientHour an hour to one recipient.
// Registration's welcome mails are also held to WelcomeMailsPerAddressDay
// a day to one e-mail address.
// A setting of 0 sets no bound.
//
// A page calls the check just before it sends; past a bound it answers its
// own failure message and sends nothing. SendSiteMail applies it to each
// recipient; a page that sends otherwise calls TakeMailTurn itself.
#pragma once

#include <string_view>

namespace tarvenix {

class Page;

// Whether one more mail from the visitor of `page` to `recipient` is
// within the bounds; counts it when so. When not, logs which bound under
// "mail".
bool TakeMailTurn(const Page& page, std::string_view recipient);

// As TakeMailTurn, for a registration's welcome mail to `recipient`, with
// the welcome mails' own bound besides.
bool TakeWelcomeMailTurn(const Page& page, std::string_view recipient);

// Forgets every count (tests).
void ForgetMailTurns();

}  // namespace tarvenix
