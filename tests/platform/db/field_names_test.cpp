#include "platform/db/field_names.h"

#include <gtest/gtest.h>

namespace tarvenix::db {
namespace {

TEST(FieldNamesTest, FindsTheFirstNameEqualIgnoringAsciiCaseOnly) {
  const FieldNames fields({"id", "Title", "class1", "class2", "ID", "title", "价格", "a[", "@x", "-", ""});
  struct Case {
    const char* name;
    int index;
  };
  const Case cases[] = {
      {"id", 0}, {"Id", 0}, {"ID", 0},  // the later "ID" never wins
      {"title", 1}, {"TITLE", 1}, {"tItLe", 1},
      {"class1", 2}, {"CLASS2", 3}, {"价格", 6},
      {"\xC4\xBB\xB7\xC6\xA0\xBC", -1},  // "价格" with the case bit of its lead bytes cleared
      {"a[", 7}, {"A[", 7}, {"a{", -1},  // '[' and '{' differ by the case bit only
      {"@x", 8}, {"@X", 8}, {"`x", -1},
      {"-", 9}, {"\r", -1}, {"", 10},
      {"i", -1}, {"idx", -1}, {"class", -1}, {"class3", -1}, {"titl", -1}, {"价", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(fields.Find(c.name), c.index) << c.name;
  EXPECT_EQ(fields.Find(std::string_view("id\0", 3)), -1);  // a NUL is a byte like any other
  EXPECT_EQ(fields.Count(), 11);
  EXPECT_EQ(fields.Name(4), "ID");
}

// Names of every length the lookup packs differently, against names that
// differ from them in one byte, first, last or in the middle.
TEST(FieldNamesTest, TellsApartNamesOfEveryLengthByEachOfTheirBytes) {
  std::vector<std::string> names;
  for (const size_t size : {1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 15u, 16u, 17u, 24u, 40u}) {
    std::string name;
    for (size_t i = 0; i < size; ++i) name += static_cast<char>('a' + i % 26);
    names.push_back(name);
  }
  const FieldNames fields(names);
  for (size_t n = 0; n < names.size(); ++n) {
    const std::string& name = names[n];
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(c - 32);
    EXPECT_EQ(fields.Find(upper), static_cast<int>(n)) << upper;
    for (size_t at = 0; at < name.size(); ++at) {
      for (const char other : {'_', '@', '\x80', static_cast<char>(name[at] + 1)}) {
        std::string changed = name;
        changed[at] = other;
        EXPECT_EQ(fields.Find(changed), -1) << name << " at " << at;
      }
    }
    EXPECT_EQ(fields.Find(name + "a"), -1) << name;
    EXPECT_EQ(fields.Find(name.substr(1)), -1) << name;
  }
}

// Enough names that many share a slot, and the probing wraps around the
// end of the table.
TEST(FieldNamesTest, FindsEveryOneOfManyNames) {
  std::vector<std::string> names;
  for (int i = 0; i < 300; ++i) names.push_back("Field_" + std::to_string(i));
  names.push_back("FIELD_7");
  const FieldNames fields(names);
  for (int i = 0; i < 300; ++i) {
    EXPECT_EQ(fields.Find("field_" + std::to_string(i)), i);
    EXPECT_EQ(fields.Find("field_" + std::to_string(i) + "x"), -1);
  }
  EXPECT_EQ(fields.Find("field_7"), 7);
  EXPECT_EQ(fields.Find("field_300"), -1);
}

TEST(FieldNamesTest, NoNamesFindNothing) {
  const FieldNames none;
  EXPECT_EQ(none.Count(), 0);
  EXPECT_EQ(none.Find("id"), -1);
  EXPECT_EQ(none.Find(""), -1);
  EXPECT_EQ(FieldNames(std::vector<std::string>{}).Find("id"), -1);
}

}  // namespace
}  // namespace tarvenix::db
