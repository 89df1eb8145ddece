// Every shared fragment and procedure of the site's pages, for a page file
// that carries several of them. Fragments are functions over the page,
// called by qualified name: fragment::conn(*this), fragment::config(*this),
// fragment::usercookies(*this), fragment::errdick(*this, 7),
// fragment::closedb(*this).
#pragma once

#include "includes/connection_fragments.h"
#include "includes/errdick.h"
#include "includes/login_state.h"
#include "includes/md5.h"
#include "includes/member_checks.h"
#include "includes/request_guard.h"
#include "includes/settings_loaders.h"
