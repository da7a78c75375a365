// datdump: prints a data file's records, for people and for scripts.  It reads through the file
// layer and never changes the file.
//
//   datdump [--key N] [--layout ID [--tsv]] [--sequential|--relative|--lines] [--length N] FILE
//   datdump --layouts
//
// A keyed file is read in the order of key N (the prime key by default).  Each record is shown
// as offset-annotated hex with its CP932 text decoded to UTF-8; with --layout, field by field by
// name; with --tsv, one line per record of FIELD=value pairs separated by tabs (numbers as plain
// signed decimals with their implied decimals, texts without their padding).  Sequential,
// relative and line-sequential files need the record length: from the layout or --length; a
// layout declared without keys (the control file) is read as a relative file.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "runtime/decimal/decimal.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record.h"
#include "runtime/text/text.h"
#include "store/companies/commit_marker.h"

using namespace hrb;
using files::FileStatus;

namespace {

constexpr const char* kUsage =
    "usage: datdump [--key N] [--layout ID [--tsv]] [--sequential|--relative|--lines] [--length N] FILE\n"
    "       datdump --layouts\n";

int usage() {
  std::cerr << kUsage;
  return 2;
}

int help() {
  std::cout << kUsage
            << "Prints a data file's records; the file is never changed.\n"
               "  --key N        a keyed file in the order of key N (0, the prime key, by default)\n"
               "  --layout ID    each record field by field by the layout's names (else hex and text)\n"
               "  --tsv          with --layout: one line a record of FIELD=value pairs separated by tabs\n"
               "  --sequential, --relative, --lines\n"
               "                 the file is sequential, relative or line-sequential (else keyed)\n"
               "  --length N     the record length of such a file, when no layout gives it\n"
               "  --layouts      lists every layout's id, its record length and whether it is keyed\n"
               "  --help         this text\n";
  return 0;
}

// Text for a terminal: CP932 decoded, control characters shown as ".".
std::string shown(std::string_view cp932) {
  std::string u = to_utf8(cp932);
  for (char& c : u)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '.';
  return u;
}

void hex_dump(std::string_view r) {
  // Each character is shown on the line where it starts; a two-byte character at the end of a
  // line is shown whole there.
  std::size_t next_char = 0;
  for (std::size_t line = 0; line < r.size(); line += 16) {
    char head[32];
    std::snprintf(head, sizeof head, "  %04zx ", line);
    std::string out = head;
    const std::size_t end = std::min(r.size(), line + 16);
    for (std::size_t i = line; i < line + 16; ++i) {
      if (i < end) {
        char h[4];
        std::snprintf(h, sizeof h, " %02X", static_cast<unsigned char>(r[i]));
        out += h;
      } else {
        out += "   ";
      }
    }
    out += "  |";
    while (next_char < end) {
      const std::size_t n = text::char_len(r, next_char);
      out += shown(r.substr(next_char, n));
      next_char += n;
    }
    std::cout << out << "|\n";
  }
}

std::string value_text(const files::FieldInfo& f, const char* rec, bool plain) {
  switch (f.kind) {
    case files::Kind::X: {
      std::string_view v(rec + f.off, f.len);
      if (plain) v = text::rtrim(v);
      std::string u = to_utf8(v);
      if (plain) {
        for (char& c : u)
          if (c == '\t' || c == '\n' || c == '\r') c = ' ';
        return u;
      }
      return "\"" + shown(v) + "\"";
    }
    case files::Kind::N: {
      std::string_view v(rec + f.off, f.len);
      if (plain) v = text::rtrim_all(v);
      return plain ? to_utf8(v) : "\"" + shown(v) + "\"";
    }
    case files::Kind::Zoned: return codec::zoned_get(rec + f.off, f.digits, f.scale).str();
    case files::Kind::Packed: return codec::packed_get(rec + f.off, f.digits, f.scale).str();
    case files::Kind::Bin16: return std::to_string(codec::bin16_get(rec + f.off));
  }
  return {};
}

// Whether a field's bytes are a value of its kind: a number as writers make it, a text of whole
// CP932 characters.  A field that does not decode is marked, as its value is then no value.
bool decodes(const files::FieldInfo& f, const char* rec) { return files::field_decodes(rec, f); }

std::string hex(std::string_view b) {
  std::string out;
  for (unsigned char c : b) {
    char h[4];
    std::snprintf(h, sizeof h, "%02X", c);
    out += h;
  }
  return out;
}

// What an open says of a file that is not read as a keyed file.
const char* status_text(FileStatus st) {
  if (st == files::status::kMissing) return "no such file";
  if (st == files::status::kNoPermission) return "no permission";
  if (st == files::status::kMismatch) return "not a keyed file, or one of another declaration";
  if (st == files::status::kDamaged) return "damaged";
  if (st == files::status::kLocked) return "in use elsewhere";
  if (st == files::status::kIoError) return "input-output error";
  return "cannot be read";
}

bool keyed(const files::LayoutInfo& l) {
  const files::FileDecl* d = l.decl ? l.decl() : nullptr;
  return d && !d->keys.empty();
}

const char* kind_name(files::Kind k) {
  switch (k) {
    case files::Kind::X: return "X";
    case files::Kind::N: return "N";
    case files::Kind::Zoned: return "zoned";
    case files::Kind::Packed: return "packed";
    case files::Kind::Bin16: return "bin16";
  }
  return "?";
}

void by_fields(const files::LayoutInfo& l, std::string_view r, bool tsv) {
  std::string line;
  for (const files::FieldInfo& f : l.fields) {
    for (std::uint16_t e = 1; e <= std::max<std::uint16_t>(1, f.occurs); ++e) {
      files::FieldInfo one = f;
      one.off = f.off + (e - 1) * (f.stride ? f.stride : f.len);
      one.occurs = 1;
      if (one.off + one.len > r.size()) continue;
      std::string name(f.name);
      if (f.occurs > 1) name += "(" + std::to_string(e) + ")";
      const bool good = decodes(one, r.data());
      const std::string bytes = hex(r.substr(one.off, one.len));
      if (tsv) {
        // A field that does not decode has no value for a script: its bytes after "!".
        if (!line.empty()) line += '\t';
        line += name + "=" + (good ? value_text(one, r.data(), true) : "!" + bytes);
      } else {
        char where[48];
        std::snprintf(where, sizeof where, " @%u+%u %s", one.off, one.len, kind_name(f.kind));
        std::cout << "  " << name << where << " = " << value_text(one, r.data(), false)
                  << (good ? "" : "   ! does not decode: " + bytes) << "\n";
      }
    }
  }
  if (tsv) std::cout << line << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  int key = 0;
  std::string layout_id, file;
  bool tsv = false;
  enum class Org { Keyed, Sequential, Relative, Lines } org = Org::Keyed;
  std::uint32_t length = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    if (a == "--key") {
      auto v = value();
      if (!v) return usage();
      // A key number is digits only: anything else is a mistake, not key 0.
      if (v->empty() || v->size() > 2 || v->find_first_not_of("0123456789") != std::string::npos) return usage();
      key = std::stoi(*v);
    } else if (a == "--layout") {
      auto v = value();
      if (!v) return usage();
      layout_id = *v;
    } else if (a == "--length") {
      auto v = value();
      if (!v) return usage();
      if (v->empty() || v->size() > 6 || v->find_first_not_of("0123456789") != std::string::npos) return usage();
      length = static_cast<std::uint32_t>(std::stoul(*v));
    } else if (a == "--tsv") {
      tsv = true;
    } else if (a == "--sequential") {
      org = Org::Sequential;
    } else if (a == "--relative") {
      org = Org::Relative;
    } else if (a == "--lines") {
      org = Org::Lines;
    } else if (a == "--help" || a == "-h") {
      return help();
    } else if (a == "--layouts") {
      for (const files::LayoutInfo* l : files::all_layouts())
        std::cout << l->id << "\t" << l->size << (keyed(*l) ? "\tkeyed" : "") << "\n";
      return 0;
    } else if (!a.empty() && a[0] == '-') {
      return usage();
    } else if (file.empty()) {
      file = a;
    } else {
      return usage();
    }
  }
  if (file.empty() || (tsv && layout_id.empty())) return usage();

  const files::LayoutInfo* layout = nullptr;
  if (!layout_id.empty()) {
    layout = files::find_layout(layout_id);
    if (!layout) {
      std::cerr << "datdump: no layout " << layout_id << " (datdump --layouts lists them)\n";
      return 2;
    }
    if (!length) length = static_cast<std::uint32_t>(layout->size);
    // A layout whose file has no keys (the control file) is a relative file.
    const files::FileDecl* d = layout->decl ? layout->decl() : nullptr;
    if (org == Org::Keyed && d && d->keys.empty()) org = Org::Relative;
  }

  const files::HostPath path{file};
  // A file an unfinished commit writes (a program killed or stopped in it: the company's files,
  // the registration list, the control file, the files a year update moves): what is read may be
  // half as it was and half as the commit leaves it.  The program's own opens finish such a commit
  // before they read; this dump reads the file as it stands.
  for (const std::filesystem::path& marker : company::commits_writing(std::filesystem::absolute(path.path)))
    std::cerr << "datdump: warning: a commit that writes this file is unfinished (" << marker.filename().string()
              << " stands beside the file): what is shown may be half before and half after it; a start of the "
                 "program finishes it\n";
  std::size_t count = 0;
  auto show = [&](std::string_view r, const std::string& where) {
    ++count;
    if (tsv) {
      by_fields(*layout, r, true);
      return;
    }
    std::cout << "record " << count << where << " (" << r.size() << " bytes)\n";
    if (layout) by_fields(*layout, r, false);
    else hex_dump(r);
  };

  if (org == Org::Keyed) {
    const files::FileDecl decl = files::stored_decl(path.path);
    if (decl.record_len == 0) {
      // Why: the status an open gives (under the layout's declaration when one is named; any
      // other would do, as a keyed file that opens gives its own declaration).
      files::KeyedFile probe(layout && layout->decl ? *layout->decl() : files::FileDecl{"ANY", 1, {files::KeyDecl{{{0, 1}}}}});
      const FileStatus st = probe.open(path, files::OpenMode::Input);
      if (probe.is_open()) files::ignore(probe.close(), "read only");
      std::cerr << "datdump: " << file << " is not read as a keyed file: status " << st.str() << " (" << status_text(st)
                << "); try --sequential or --relative\n";
      return 1;
    }
    if (key < 0 || static_cast<std::size_t>(key) >= decl.keys.size()) {
      std::cerr << "datdump: the file has keys 0 to " << decl.keys.size() - 1 << "\n";
      return 2;
    }
    if (layout && layout->size != decl.record_len)
      std::cerr << "datdump: warning: layout " << layout_id << " has " << layout->size << " bytes, the file's records "
                << decl.record_len << "\n";
    if (!tsv) {
      std::cout << "file " << file << "  id " << decl.id << "  record length " << decl.record_len << "\n";
      for (std::size_t k = 0; k < decl.keys.size(); ++k) {
        std::cout << "key " << k << ":";
        for (const auto& s : decl.keys[k].segments) std::cout << " " << s.off << "+" << s.len;
        if (decl.keys[k].duplicates) std::cout << " (duplicates)";
        std::cout << "\n";
      }
    }
    files::KeyedFile f(decl);
    if (FileStatus st = f.open(path, files::OpenMode::Input); st != files::status::kOk) {
      std::cerr << "datdump: open: status " << st.str() << "\n";
      return 1;
    }
    std::string r(decl.record_len, '\0');
    if (key > 0) {
      if (FileStatus st = f.start(r.data(), files::Rel::GE, key); st != files::status::kOk) return st == files::status::kNotFound ? 0 : 1;
    }
    FileStatus st;
    std::string k;
    while ((st = f.read_next(r.data())) == files::status::kOk) {
      k.clear();
      for (const auto& s : decl.keys[static_cast<std::size_t>(key)].segments) k.append(r, s.off, s.len);
      show(r, "  key " + std::to_string(key) + " [" + shown(k) + "]");
    }
    if (st != files::status::kAtEnd) {
      std::cerr << "datdump: read: status " << st.str() << "\n";
      return 1;
    }
  } else {
    if (!length) {
      std::cerr << "datdump: give the record length (--layout or --length)\n";
      return 2;
    }
    std::string r(length, ' ');
    FileStatus st;
    if (org == Org::Relative) {
      files::RelativeFile f(length);
      if ((st = f.open(path, files::OpenMode::Input)) != files::status::kOk) {
        std::cerr << "datdump: open: status " << st.str() << "\n";
        return 1;
      }
      std::uint64_t n = 0;
      while ((st = f.read_next(r.data(), &n)) == files::status::kOk) show(r, "  number " + std::to_string(n));
    } else if (org == Org::Lines) {
      files::LineFile f(length);
      if ((st = f.open(path, files::OpenMode::Input)) != files::status::kOk) {
        std::cerr << "datdump: open: status " << st.str() << "\n";
        return 1;
      }
      while ((st = f.read(r.data())) == files::status::kOk) show(r, "");
    } else {
      files::SequentialFile f(length);
      if ((st = f.open(path, files::OpenMode::Input)) != files::status::kOk) {
        std::cerr << "datdump: open: status " << st.str() << "\n";
        return 1;
      }
      while ((st = f.read(r.data())) == files::status::kOk) show(r, "");
    }
    if (st != files::status::kAtEnd) {
      std::cerr << "datdump: read: status " << st.str() << "\n";
      return 1;
    }
  }
  if (!tsv) std::cout << count << " records\n";
  return 0;
}
