// Registrations per visitor address, decided in the server: each costs a
// password hash and a member row, so one address may make at most
// RegistrationsPerAddressHour of them an hour (0: no bound). The address is
// counted by ClientAddressKey: spellings of one address as one, an IPv6
// address by its /64 network.
//
//   ... the form's own checks ...
//   if (!TakeRegistrationTurn(page)) -> the page's refusal, nothing stored
//   ... hash the password, store the row
#pragma once

namespace tarvenix {

class Page;

// Whether this visitor's address is within its registrations of the last
// hour; counts this one when so. A refused one counts nothing.
bool TakeRegistrationTurn(const Page& page);

// Forgets every registration counted (tests).
void ForgetRegistrationTurns();

}  // namespace tarvenix
