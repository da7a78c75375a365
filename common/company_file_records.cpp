#include "common/company_file_records.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/path_map.h"

namespace hrb::common {

namespace st = files::status;

// The open file, of whichever organisation.
struct CompanyFileReader::Open {
  std::optional<files::KeyedFile> keyed;
  std::optional<files::SequentialFile> sequential;
  std::optional<files::LineFile> lines;

  files::FileStatus open(const CompanyFile& c, const FileLayout& l, std::string_view name, files::OpenMode mode) {
    switch (c.organisation) {
      case FileOrganisation::Keyed: return keyed->open(name, mode);
      case FileOrganisation::Sequential: return sequential.emplace(l.record_len).open(name, mode);
      case FileOrganisation::Lines: return lines.emplace(l.record_len).open(name, mode);
    }
    return st::kFailed;
  }
  // raw read: a flat file's next record, raw bytes of the record's length (no key to read by).
  files::FileStatus read(char* rec) { return sequential ? sequential->read(rec) : lines->read(rec); }
  files::FileStatus write(const char* rec) {
    if (keyed) return keyed->write(rec);
    if (sequential) return sequential->write(rec);
    return lines->write(rec);
  }
  bool is_open() const {
    return (keyed && keyed->is_open()) || (sequential && sequential->is_open()) || (lines && lines->is_open());
  }
  files::FileStatus close() {
    if (keyed && keyed->is_open()) return keyed->close();
    if (sequential && sequential->is_open()) return sequential->close();
    if (lines && lines->is_open()) return lines->close();
    return st::kOk;
  }
};

// ---------------------------------------------------------------- reading

CompanyFileReader::CompanyFileReader(const CompanyFile& file) : file_(file) {}
CompanyFileReader::~CompanyFileReader() = default;

files::FileStatus CompanyFileReader::open(std::string_view name) {
  files::ignore(close(), "read only");
  open_ = std::make_unique<Open>();
  layout_ = -1;
  const std::filesystem::path host = files::map_name(name).path;
  if (file_.organisation == FileOrganisation::Keyed) {
    const files::FileDecl decl = files::stored_decl(host);
    record_len_ = decl.record_len;
    if (record_len_ == 0) return st::kMismatch;
    layout_ = file_.layout_of(record_len_);
    open_->keyed.emplace(decl);
    return open_->open(file_, {}, name, files::OpenMode::Input);
  }
  const FileLayout& first = file_.layouts[0];
  record_len_ = first.record_len;
  std::error_code ec;
  const auto size = std::filesystem::file_size(host, ec);
  if (!ec && (file_.organisation != FileOrganisation::Sequential || size % record_len_ == 0)) layout_ = 0;
  return open_->open(file_, first, name, files::OpenMode::Input);
}

files::FileStatus CompanyFileReader::read(const std::function<bool(const char*)>& take) {
  if (!open_ || !open_->is_open()) return st::kNotOpen;
  if (open_->keyed) return open_->keyed->read_parts({}, [&](std::size_t, const char* rec) { return take(rec); });
  std::vector<char> rec(record_len_);
  for (;;) {
    const files::FileStatus s = open_->read(rec.data());   // raw read: a flat file, raw bytes
    if (s == st::kAtEnd) return st::kOk;
    if (!s.ok()) return s;
    if (!take(rec.data())) return st::kOk;
  }
}

files::FileStatus CompanyFileReader::close() { return open_ ? open_->close() : st::kOk; }

// ---------------------------------------------------------------- writing

CompanyFileWriter::CompanyFileWriter(const CompanyFile& file, int layout)
    : file_(file), layout_(file.layouts[static_cast<std::size_t>(layout)]) {}
CompanyFileWriter::~CompanyFileWriter() = default;

files::FileStatus CompanyFileWriter::open(std::string_view name) {
  files::ignore(close(), "made anew");
  open_ = std::make_unique<CompanyFileReader::Open>();
  if (file_.organisation == FileOrganisation::Keyed) open_->keyed.emplace(layout_.decl());
  return open_->open(file_, layout_, name, files::OpenMode::Output);
}

files::FileStatus CompanyFileWriter::write(const char* rec) { return open_ ? open_->write(rec) : st::kNotOpen; }
files::FileStatus CompanyFileWriter::close() { return open_ ? open_->close() : st::kOk; }
bool CompanyFileWriter::is_open() const { return open_ && open_->is_open(); }
std::uint32_t CompanyFileWriter::record_len() const { return layout_.record_len; }

}  // namespace hrb::common
