#include "runtime/print/json.h"

#include <gtest/gtest.h>

namespace hrb::print::json {
namespace {

TEST(Json, ReadsValuesKeepingMemberOrder) {
  Value v = parse("\xEF\xBB\xBF{\"b\": [1, -2.5e1, true, null], \"a\": \"x\\u00e9\\ud83d\\ude00\\n\", \"c\": {}}");
  ASSERT_TRUE(v.is_object());
  ASSERT_EQ(v.members().size(), 3u);
  EXPECT_EQ(v.members()[0].first, "b");
  EXPECT_EQ(v.members()[1].first, "a");
  const auto& b = v.find("b")->items();
  EXPECT_EQ(b[0].as_int(), 1);
  EXPECT_DOUBLE_EQ(b[1].as_number(), -25);
  EXPECT_TRUE(b[2].as_bool());
  EXPECT_TRUE(b[3].is_null());
  EXPECT_EQ(v.find("a")->as_string(), "x\xC3\xA9\xF0\x9F\x98\x80\n");
  EXPECT_EQ(v.find("missing"), nullptr);
  EXPECT_EQ(parse("  \"総勘定元帳\" ").as_string(), "総勘定元帳");
}

TEST(Json, ErrorsSayWhere) {
  struct Case { const char* text; int line, col; const char* what; };
  const Case cases[] = {
      {"{\"a\": 1,\n \"b\" 2}", 2, 6, "expected ':'"},
      {"[1, 2", 1, 6, "expected ','"},
      {"{\"a\": tru}", 1, 7, "unexpected character"},
      {"\"abc", 1, 5, "unterminated string"},
      {"01", 1, 2, "unexpected text after"},
      {"[1,]", 1, 4, "unexpected character"},
      {"\"\\ud800\"", 1, 8, "lone surrogate"},
      {"{\"総\": x}", 1, 7, "unexpected character"},   // columns count characters, not bytes
  };
  for (const Case& c : cases) {
    try {
      parse(c.text);
      ADD_FAILURE() << c.text << " parsed";
    } catch (const Error& e) {
      EXPECT_EQ(e.line(), c.line) << c.text << ": " << e.what();
      EXPECT_EQ(e.col(), c.col) << c.text << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
    }
  }
}

TEST(Json, TypedAccessFailsAtTheValue) {
  Value v = parse("{\n  \"n\": \"12\",\n  \"f\": 1.5\n}");
  try {
    v.find("n")->as_number();
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.line(), 2);
    EXPECT_EQ(e.col(), 8);
  }
  EXPECT_THROW(v.find("f")->as_int(), Error);
}

}  // namespace
}  // namespace hrb::print::json
