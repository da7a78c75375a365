// A small JSON reader for the print layouts (and any other settings kept as JSON).  Objects keep
// the order of their members, numbers are doubles, strings are UTF-8.  Every value remembers the
// line and column where it started, so a layout error can say where it is.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hrb::print::json {

class Error : public std::runtime_error {
 public:
  Error(const std::string& what, int line, int col);
  int line() const { return line_; }
  int col() const { return col_; }

 private:
  int line_, col_;
};

class Value {
 public:
  enum class Type { Null, Bool, Number, String, Array, Object };
  using Member = std::pair<std::string, Value>;

  Value() = default;
  static Value boolean(bool b);
  static Value number(double d);
  static Value string(std::string s);
  static Value array();
  static Value object();

  Type type() const { return type_; }
  bool is_null() const { return type_ == Type::Null; }
  bool is_bool() const { return type_ == Type::Bool; }
  bool is_number() const { return type_ == Type::Number; }
  bool is_string() const { return type_ == Type::String; }
  bool is_array() const { return type_ == Type::Array; }
  bool is_object() const { return type_ == Type::Object; }
  std::string_view type_name() const;

  // Typed access; the wrong type throws Error at this value's place.
  bool as_bool() const;
  double as_number() const;
  int as_int() const;                       // a whole number that fits an int
  const std::string& as_string() const;
  const std::vector<Value>& items() const;  // array
  std::vector<Value>& items();
  const std::vector<Member>& members() const;  // object, in file order
  std::vector<Member>& members();

  // Object members by key (the last one when a key is repeated); nullptr when absent.
  const Value* find(std::string_view key) const;
  Value* find(std::string_view key);
  // Sets (replaces or appends) a member of an object.
  void set(std::string key, Value v);
  void erase(std::string_view key);

  int line() const { return line_; }
  int col() const { return col_; }
  void set_place(int line, int col) { line_ = line; col_ = col; }
  // An Error located at this value.
  [[noreturn]] void fail(const std::string& what) const;

 private:
  Type type_ = Type::Null;
  bool b_ = false;
  double n_ = 0;
  std::string s_;
  std::vector<Value> a_;
  std::vector<Member> o_;
  int line_ = 0, col_ = 0;
};

// Parses a whole JSON text (RFC 8259; a UTF-8 byte order mark at the start is skipped).
Value parse(std::string_view text);

}  // namespace hrb::print::json
