#include "runtime/print/golden.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "runtime/print/paginate.h"
#include "runtime/text/text.h"

namespace hrb::print {

namespace {

// UTF-8 of CP932 text in double quotes; control bytes as \xNN, quotes and backslashes escaped.
std::string in_quotes(std::string_view cp932) {
  std::string u = to_utf8(cp932);
  std::string out = "\"";
  for (unsigned char c : u) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      static const char* hex = "0123456789ABCDEF";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

void record_text(std::ostringstream& out, const PrintRecord& r, int n, const Registry& layouts) {
  const FormLayout* lay = layouts.find(r.form);
  const Group* g = lay ? lay->group(r.group) : nullptr;
  out << "  record " << n << " " << to_utf8(r.form) << "/" << to_utf8(r.group) << " length=" << r.bytes.size();
  if (g && g->length != r.bytes.size()) out << " (layout " << g->length << ")";
  if (!g || g->role == Role::Detail) out << " advance=" << r.advance.lines;
  if (r.advance.page) out << " eject";
  out << "\n";
  if (!lay || !g) {
    out << "    (" << (lay ? "no group " + to_utf8(r.group) + " in the layout" : layouts.error(r.form)) << ")\n";
    out << "    raw = " << in_quotes(text::rtrim(r.bytes)) << "\n";
    return;
  }
  std::vector<std::pair<std::string, std::uint32_t>> shown;   // a field printed in parts is shown once, whole
  for (const Field& printed : lay->fields) {
    if (printed.group != g->name) continue;
    Field f = printed;
    f.part_start = f.part_length = 0;
    for_each_element(f, [&](const Element& e) {
      std::pair<std::string, std::uint32_t> key{f.name, e.offset};
      if (std::find(shown.begin(), shown.end(), key) != shown.end()) return;
      shown.push_back(key);
      FieldValue v = decode(f, r.bytes, e.offset);
      if (v.blank) return;
      out << "    " << element_name(f, e) << " = ";
      if (f.kind == files::Kind::X || f.kind == files::Kind::N) {
        out << in_quotes(v.text);
      } else if (v.overflow) {
        out << (v.negative ? "(overflow, negative)" : "(overflow)");
      } else {
        out << v.number.str();
        if (!v.valid) {
          std::string_view b = std::string_view(r.bytes).substr(std::min<std::size_t>(e.offset, r.bytes.size()), f.length);
          out << " !bytes " << text::hex(b);
        }
      }
      out << "\n";
    });
  }
  // Bytes no field of the form covers, when they hold something: the report wrote something the
  // layout does not print.
  std::vector<bool> covered(r.bytes.size(), false);
  for (const Field& f : lay->fields)
    for_each_element(f, [&](const Element& e) {
      for (std::uint32_t i = e.offset; i < e.offset + f.length && i < covered.size(); ++i) covered[i] = true;
    });
  for (std::size_t i = 0; i < r.bytes.size();) {
    if (covered[i] || r.bytes[i] == ' ' || r.bytes[i] == '\0') { ++i; continue; }
    std::size_t j = i;
    while (j < r.bytes.size() && !covered[j]) ++j;
    std::string_view run = text::rtrim(std::string_view(r.bytes).substr(i, j - i));
    out << "    unmapped " << i << ".." << (i + run.size() - 1) << " = " << in_quotes(run) << "\n";
    i = j;
  }
}

std::string align_name(GridColumn::Align a) {
  switch (a) {
    case GridColumn::Align::Left: return "left";
    case GridColumn::Align::Center: return "center";
    case GridColumn::Align::Right: return "right";
  }
  return "?";
}

}  // namespace

std::string golden_text(const Job& job, const Registry& layouts, int number) {
  std::ostringstream out;
  out << "job " << number << " " << to_utf8(job.assignment) << "\n";
  if (job.grid) {
    const GridImage& g = *job.grid;
    out << "  grid heading = " << in_quotes(text::rtrim(g.heading)) << "\n";
    for (std::size_t c = 0; c < g.columns.size(); ++c)
      out << "  column " << c + 1 << " " << in_quotes(text::rtrim(g.columns[c].caption)) << " width=" << g.columns[c].width
          << " " << align_name(g.columns[c].align) << "\n";
    for (std::size_t r = 0; r < g.rows.size(); ++r) {
      out << "  row " << r + 1 << " =";
      for (const std::string& cell : g.rows[r]) out << " " << in_quotes(text::rtrim(cell));
      out << "\n";
    }
    return out.str();
  }
  int n = 0;
  for (const PrintRecord& r : job.records) record_text(out, r, ++n, layouts);
  return out.str();
}

std::string golden_text(const std::vector<Job>& jobs, const Registry& layouts) {
  std::string all;
  int n = 0;
  for (const Job& j : jobs) all += golden_text(j, layouts, ++n);
  return all;
}

GoldenResult check_golden(std::string_view actual, const std::filesystem::path& file) {
  const char* update = std::getenv("HRB_UPDATE_GOLDEN");
  if (update && std::string_view(update) == "1") {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << actual;
    if (!out) return {false, "cannot write " + file.string()};
    return {true, "written " + file.string()};
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return {false, file.string() + " is missing; run the test with HRB_UPDATE_GOLDEN=1 to write it"};
  std::ostringstream ss;
  ss << in.rdbuf();
  std::string expected = ss.str();
  if (expected == actual) return {true, {}};

  auto lines = [](std::string_view s) {
    std::vector<std::string> v;
    std::size_t p = 0;
    while (p < s.size()) {
      std::size_t e = s.find('\n', p);
      if (e == std::string_view::npos) e = s.size();
      v.emplace_back(s.substr(p, e - p));
      p = e + 1;
    }
    return v;
  };
  std::vector<std::string> a = lines(actual), b = lines(expected);
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  std::ostringstream msg;
  msg << file.string() << " differs from line " << i + 1
      << " (HRB_UPDATE_GOLDEN=1 rewrites it when the change is meant):\n";
  for (std::size_t k = i; k < i + 6 && k < b.size(); ++k) msg << "  - " << b[k] << "\n";
  for (std::size_t k = i; k < i + 6 && k < a.size(); ++k) msg << "  + " << a[k] << "\n";
  return {false, msg.str()};
}

}  // namespace hrb::print
