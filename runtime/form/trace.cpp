#include "runtime/form/trace.h"

#include "runtime/text/text.h"

namespace hrb::form {
namespace {

std::string quoted(const std::string& cp932) {
  std::string u = to_utf8(cp932);
  std::string out = "\"";
  for (std::size_t i = 0; i < u.size(); ++i) {
    char c = u[i];
    if (c == '\r') {
      out += "\\n";
      if (i + 1 < u.size() && u[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '"') {
      out += "\\\"";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// An argument as the transcript shows it: quoted when it is empty or holds blanks or quotes.
std::string arg(const std::string& cp932) {
  std::string u = to_utf8(cp932);
  if (!u.empty() && u.find_first_of(" \t\"") == std::string::npos) return u;
  return quoted(cp932);
}

}  // namespace

std::string answer_name(int answer) {
  switch (answer) {
    case 1: return "OK";
    case 2: return "CANCEL";
    case 6: return "YES";
    case 7: return "NO";
    default: return std::to_string(answer);
  }
}

std::string TraceEntry::str() const {
  switch (kind) {
    case Kind::Event:
      return "event " + screen + " " + control + " " + std::string(event_name(event)) + "(" + std::to_string(code) + ")" +
             (handled ? "" : " -");
    case Kind::Open:
      return "open " + screen + " (" + library + ")";
    case Kind::OpenFailed:
      return "open-failed " + screen + " (" + to_utf8(library) + ") -> " + std::to_string(answer);
    case Kind::Close:
      return "close " + screen;
    case Kind::Box:
      return "box " + quoted(title) + " " + quoted(text) + " style=" + std::to_string(style) + " -> " + answer_name(answer) +
             (defaulted ? " (unanswered: default button)" : "");
    case Kind::Dialog:
      return "dialog " + quoted(title) + " -> " + (answer == 1 ? to_utf8(path) : std::string("CANCEL")) +
             (defaulted ? " (unanswered)" : "");
    case Kind::StartProgram: {
      std::string s = "start-program " + arg(path);
      for (const std::string& a : args) s += " " + arg(a);
      if (answer < 0) s += " -> " + std::to_string(answer);
      return s;
    }
    case Kind::Help:
      if (help_kind == "topic") return "help " + std::to_string(topic) + (title.empty() ? "" : " " + quoted(title));
      if (help_kind == "contents") return "help contents";
      return "help keyword " + quoted(text);
    case Kind::PrintScreen:
      return "print-screen " + screen + " " + quoted(title) + " " + std::to_string(rows) + " rows";
    case Kind::Beep:
      return "beep " + screen;
  }
  return {};
}

}  // namespace hrb::form
