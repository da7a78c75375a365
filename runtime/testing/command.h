// A test's run of an outside program (a tool of the build, pdftotext, pdfinfo …): the command
// line goes to the shell as it stands; what the program wrote on standard output comes back,
// and `*status` gets its exit status (-1 when it could not run or did not exit).  pdf_text: a
// PDF's text.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace hrb::testing {

inline std::string command_output(const std::string& cmd, int* status = nullptr) {
  std::string out;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) {
    if (status) *status = -1;
    return out;
  }
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  const int st = ::pclose(p);
  if (status) *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return out;
}

// The text of a PDF file as `pdftotext -layout` gives it, its white space squeezed to single
// blanks, for a test that reads a print's headings and figures.
inline std::string pdf_text(const std::string& pdf) {
  std::string out;
  bool blank = false;
  for (char c : command_output("pdftotext -layout '" + pdf + "' - 2>/dev/null")) {
    const bool ws = c == ' ' || c == '\n' || c == '\t' || c == '\f';
    if (ws && blank) continue;
    out += ws ? ' ' : c;
    blank = ws;
  }
  return out;
}

}  // namespace hrb::testing
