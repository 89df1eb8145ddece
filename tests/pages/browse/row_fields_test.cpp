// A row field read by position finds what the name finds, row after row.
#include "pages/browse/row_fields.h"

#include <gtest/gtest.h>

#include "platform/db/messages.h"
#include "platform/db/scratch_folder.h"

namespace tarvenix::browse {
namespace {

class RowFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Connection setup = OpenForSetup(file_);
    setup.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, Name TEXT, fbsj TEXT, name2 TEXT)");
    setup.Execute("INSERT INTO t VALUES (1, 'a', '2024-01-01 00:00:00', 'x'), (2, 'b', NULL, 'y')");
    conn_.Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + file_);
    // The same name twice: a lookup by name finds the first.
    rs_.Open("SELECT id, Name, fbsj, name2, id * 10 AS ID FROM t ORDER BY id", conn_);
  }

  testing::ScratchFolder folder_;
  std::string file_ = folder_.File("#data#.asp");
  Connection conn_;
  Recordset rs_;
};

TEST_F(RowFieldTest, ReadsTheFieldTheNameFindsOnEveryRow) {
  const char* names[] = {"id", "ID", "name", "NAME", "Name", "fbsj", "name2"};
  std::vector<RowField> fields;
  for (const char* name : names) fields.emplace_back(rs_, name);
  for (; !rs_.Eof(); rs_.MoveNext()) {
    for (size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(&fields[i].In(rs_), &rs_(names[i])) << names[i];
  }
  // Past the last row it fails as the lookup by name does.
  EXPECT_THROW(fields[0].In(rs_), ScriptError);
}

TEST_F(RowFieldTest, AFieldTheRecordSetLacksFailsAtEachRead) {
  const RowField missing(rs_, "nam");
  try {
    missing.In(rs_);
    FAIL() << "read a field that is not there";
  } catch (const ScriptError& e) {
    EXPECT_EQ(std::string(e.what()), db::kNoSuchField);
  }
  const RowField shorter(rs_, "name2x");
  EXPECT_THROW(shorter.In(rs_), ScriptError);
}

TEST_F(RowFieldTest, ARowsValuesAreReadWhereTheRecordSetHoldsThemOnlyWhileThoseAreWhatItGives) {
  const RowField name(rs_, "Name");
  for (; !rs_.Eof(); rs_.MoveNext()) {
    const Variant* values = rs_.CurrentValues();
    ASSERT_NE(values, nullptr);
    for (int i = 0; i < rs_.FieldCount(); ++i) EXPECT_EQ(&values[i], &rs_(i));
    EXPECT_EQ(&name.Read(rs_), &rs_("Name"));
  }
  EXPECT_EQ(rs_.CurrentValues(), nullptr);  // past the last row
  EXPECT_THROW(name.Read(rs_), ScriptError);
  rs_.MoveFirst();
  rs_.Close();  // closed under a row: the read fails as a read by index does
  EXPECT_THROW(name.Read(rs_), ScriptError);

  // A value set and not yet saved, or a row being added, is read through
  // the record set.
  Recordset changing;
  changing.Open("SELECT id, Name FROM t ORDER BY id", conn_, adOpenKeyset, adLockOptimistic);
  changing.Set("Name", "z");
  EXPECT_EQ(changing.CurrentValues(), nullptr);
  EXPECT_EQ(RowField(changing, "Name").Read(changing).Text(), "z");
  changing.Update();
  EXPECT_NE(changing.CurrentValues(), nullptr);
  changing.AddNew();
  EXPECT_EQ(changing.CurrentValues(), nullptr);
}

}  // namespace
}  // namespace tarvenix::browse
