#include "runtime/print/json.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "runtime/text/text.h"

namespace hrb::print::json {

Error::Error(const std::string& what, int line, int col)
    : std::runtime_error(line > 0 ? std::to_string(line) + ":" + std::to_string(col) + ": " + what : what),
      line_(line), col_(col) {}

Value Value::boolean(bool b) { Value v; v.type_ = Type::Bool; v.b_ = b; return v; }
Value Value::number(double d) { Value v; v.type_ = Type::Number; v.n_ = d; return v; }
Value Value::string(std::string s) { Value v; v.type_ = Type::String; v.s_ = std::move(s); return v; }
Value Value::array() { Value v; v.type_ = Type::Array; return v; }
Value Value::object() { Value v; v.type_ = Type::Object; return v; }

std::string_view Value::type_name() const {
  switch (type_) {
    case Type::Null: return "null";
    case Type::Bool: return "boolean";
    case Type::Number: return "number";
    case Type::String: return "string";
    case Type::Array: return "array";
    case Type::Object: return "object";
  }
  return "?";
}

void Value::fail(const std::string& what) const { throw Error(what, line_, col_); }

bool Value::as_bool() const {
  if (type_ != Type::Bool) fail("expected true or false, found " + std::string(type_name()));
  return b_;
}
double Value::as_number() const {
  if (type_ != Type::Number) fail("expected a number, found " + std::string(type_name()));
  return n_;
}
int Value::as_int() const {
  double d = as_number();
  if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
    fail("expected a whole number");
  return static_cast<int>(d);
}
const std::string& Value::as_string() const {
  if (type_ != Type::String) fail("expected a string, found " + std::string(type_name()));
  return s_;
}
const std::vector<Value>& Value::items() const {
  if (type_ != Type::Array) fail("expected an array, found " + std::string(type_name()));
  return a_;
}
std::vector<Value>& Value::items() {
  if (type_ != Type::Array) fail("expected an array, found " + std::string(type_name()));
  return a_;
}
const std::vector<Value::Member>& Value::members() const {
  if (type_ != Type::Object) fail("expected an object, found " + std::string(type_name()));
  return o_;
}
std::vector<Value::Member>& Value::members() {
  if (type_ != Type::Object) fail("expected an object, found " + std::string(type_name()));
  return o_;
}

const Value* Value::find(std::string_view key) const {
  if (type_ != Type::Object) return nullptr;
  for (auto it = o_.rbegin(); it != o_.rend(); ++it)
    if (it->first == key) return &it->second;
  return nullptr;
}
Value* Value::find(std::string_view key) {
  return const_cast<Value*>(static_cast<const Value*>(this)->find(key));
}
void Value::set(std::string key, Value v) {
  if (Value* old = find(key)) { *old = std::move(v); return; }
  members().emplace_back(std::move(key), std::move(v));
}
void Value::erase(std::string_view key) {
  auto& m = members();
  for (auto it = m.begin(); it != m.end();)
    it = it->first == key ? m.erase(it) : it + 1;
}

namespace {

class Parser {
 public:
  explicit Parser(std::string_view t) : t_(t) {
    if (t_.substr(0, 3) == "\xEF\xBB\xBF") advance(3);
  }

  Value document() {
    skip_ws();
    Value v = value(0);
    skip_ws();
    if (p_ < t_.size()) fail("unexpected text after the end of the document");
    return v;
  }

 private:
  static constexpr int kMaxDepth = 200;

  [[noreturn]] void fail(const std::string& what) const { throw Error(what, line_, col_); }

  void advance(std::size_t n = 1) {
    for (std::size_t i = 0; i < n && p_ < t_.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(t_[p_++]);
      if (c == '\n') { ++line_; col_ = 1; }
      else if ((c & 0xC0) != 0x80) ++col_;   // count characters, not UTF-8 continuation bytes
    }
  }
  char peek() const { return p_ < t_.size() ? t_[p_] : '\0'; }
  bool at_end() const { return p_ >= t_.size(); }

  void skip_ws() {
    while (!at_end()) {
      char c = peek();
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r') advance();
      else break;
    }
  }

  void expect(char c) {
    if (peek() != c) fail(std::string("expected '") + c + "'");
    advance();
  }

  Value value(int depth) {
    if (depth > kMaxDepth) fail("nesting too deep");
    int line = line_, col = col_;
    Value v;
    if (at_end()) fail("unexpected end of the document");
    char c = peek();
    if (c == '{') v = object(depth);
    else if (c == '[') v = array(depth);
    else if (c == '"') v = Value::string(string());
    else if (c == '-' || (c >= '0' && c <= '9')) v = Value::number(number());
    else if (literal("true")) v = Value::boolean(true);
    else if (literal("false")) v = Value::boolean(false);
    else if (literal("null")) v = Value();
    else fail(std::string("unexpected character '") + c + "'");
    v.set_place(line, col);
    return v;
  }

  bool literal(std::string_view word) {
    if (t_.substr(p_, word.size()) != word) return false;
    advance(word.size());
    return true;
  }

  Value object(int depth) {
    Value v = Value::object();
    expect('{');
    skip_ws();
    if (peek() == '}') { advance(); return v; }
    for (;;) {
      skip_ws();
      if (peek() != '"') fail("expected a member name in double quotes");
      std::string key = string();
      skip_ws();
      expect(':');
      skip_ws();
      Value item = value(depth + 1);
      v.members().emplace_back(std::move(key), std::move(item));
      skip_ws();
      if (peek() == ',') { advance(); continue; }
      if (peek() == '}') { advance(); return v; }
      fail("expected ',' or '}'");
    }
  }

  Value array(int depth) {
    Value v = Value::array();
    expect('[');
    skip_ws();
    if (peek() == ']') { advance(); return v; }
    for (;;) {
      skip_ws();
      v.items().push_back(value(depth + 1));
      skip_ws();
      if (peek() == ',') { advance(); continue; }
      if (peek() == ']') { advance(); return v; }
      fail("expected ',' or ']'");
    }
  }

  unsigned hex4() {
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) {
      char c = peek();
      v <<= 4;
      if (c >= '0' && c <= '9') v |= unsigned(c - '0');
      else if (c >= 'a' && c <= 'f') v |= unsigned(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') v |= unsigned(c - 'A' + 10);
      else fail("expected four hex digits after \\u");
      advance();
    }
    return v;
  }

  std::string string() {
    expect('"');
    std::string out;
    for (;;) {
      if (at_end()) fail("unterminated string");
      unsigned char c = static_cast<unsigned char>(peek());
      if (c == '"') { advance(); return out; }
      if (c < 0x20) fail("control character in a string");
      if (c != '\\') { out += static_cast<char>(c); advance(); continue; }
      advance();
      char e = peek();
      advance();
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          unsigned cp = hex4();
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (peek() != '\\') fail("lone surrogate in \\u escape");
            advance();
            if (peek() != 'u') fail("lone surrogate in \\u escape");
            advance();
            unsigned lo = hex4();
            if (lo < 0xDC00 || lo > 0xDFFF) fail("lone surrogate in \\u escape");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
          } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            fail("lone surrogate in \\u escape");
          }
          text::append_utf8(out, cp);
          break;
        }
        default: fail("unknown escape in a string");
      }
    }
  }

  double number() {
    std::size_t start = p_;
    if (peek() == '-') advance();
    if (peek() == '0') {
      advance();
    } else if (peek() >= '1' && peek() <= '9') {
      while (peek() >= '0' && peek() <= '9') advance();
    } else {
      fail("malformed number");
    }
    if (peek() == '.') {
      advance();
      if (!(peek() >= '0' && peek() <= '9')) fail("malformed number");
      while (peek() >= '0' && peek() <= '9') advance();
    }
    if (peek() == 'e' || peek() == 'E') {
      advance();
      if (peek() == '+' || peek() == '-') advance();
      if (!(peek() >= '0' && peek() <= '9')) fail("malformed number");
      while (peek() >= '0' && peek() <= '9') advance();
    }
    // from_chars does not depend on the C locale (a Qt program sets it from the environment).
    double d = 0;
    auto r = std::from_chars(t_.data() + start, t_.data() + p_, d);
    if (r.ec != std::errc()) fail("number out of range");
    return d;
  }

  std::string_view t_;
  std::size_t p_ = 0;
  int line_ = 1, col_ = 1;
};

}  // namespace

Value parse(std::string_view text) { return Parser(text).document(); }

}  // namespace hrb::print::json
