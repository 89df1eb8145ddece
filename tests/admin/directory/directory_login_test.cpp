// Every page of the web directory's administration sends a visitor without
// the administrator's login to login.asp and changes nothing.
#include <ostream>

#include "admin/directory/directory_fixture.h"

namespace tarvenix::testing {
namespace {

// One request to a guarded page. The values go into the form when the method is "POST" and into
// the query for any other method.
struct GuardedCase {
  const char* name;
  const char* method;
  const char* path;
  KeyValues values;
  friend void PrintTo(const GuardedCase& c, std::ostream* os) { *os << c.name; }
};

class DirectoryLogin : public DirectoryTest, public ::testing::WithParamInterface<GuardedCase> {};

// The call starts from the fixture's own Post or Get and not from the admin browser, so it carries
// none of that browser's login. The category and both sites begin unapproved, which makes an
// approval as visible as a deletion.
TEST_P(DirectoryLogin, RedirectsAndChangesNothing) {
  const GuardedCase& c = GetParam();
  const int64_t category = AddCategory("A", 0, 0);
  AddSite("S1", category, 0);
  AddSite("S2", category, 0);
  PageCall call = std::string(c.method) == "POST" ? Post(c.path) : Get(c.path);
  for (const auto& [key, value] : c.values) {
    if (std::string(c.method) == "POST") call.Form(key, value);
    else call.Query(key, value);
  }
  const PageResult r = call.Send();
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "login.asp");
  EXPECT_EQ(Count("select count(*) from feilei where classname = 'A' and verity = 0"), 1);
  EXPECT_EQ(Count("select count(*) from detail where verity = 0 and title in ('S1', 'S2')"), 2);
  // The count above sees only S1 and S2. This one covers the whole table and so would also catch a
  // newly added site such as "T".
  EXPECT_EQ(Count("select count(*) from detail"), 2);
}

// Each case sends the fields that its action works with, so the redirect has to come from the
// missing login and not from an incomplete form.
INSTANTIATE_TEST_SUITE_P(
    Pages, DirectoryLogin,
    ::testing::Values(
        GuardedCase{"LeibieAdd", "POST", "/admin/leibie.asp", {{"action", "add"}, {"classname", "X"}, {"leibie", "0"}}},
        GuardedCase{"LeibieVerity", "POST", "/admin/leibie.asp", {{"action", "verity"}, {"leibie", "1"}}},
        GuardedCase{"DetailDelete", "GET", "/admin/detail.asp", {{"delete", "1"}}},
        GuardedCase{"WzAdd", "POST", "/admin/wz_add.asp", {{"title", "T"}, {"url", "u"}, {"leibie", "1"}}},
        GuardedCase{"WzEdit", "GET", "/admin/wz_edit.asp",
                    {{"id", "1"}, {"modify", "yes"}, {"title", "T"}, {"url", "u"}, {"leibie", "1"}}},
        GuardedCase{"WzVerity", "GET", "/admin/wz_verity.asp", {{"delete", "1"}, {"verity", "2"}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tarvenix::testing
