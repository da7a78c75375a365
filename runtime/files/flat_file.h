// The files that are not keyed: fixed records back to back (sequential and relative files) and
// text lines (line sequential).  Statuses as in keyed_file.h; the record area is a char* of the
// record length given at construction (or a record buffer of that size).
//
//   files::SequentialFile out(716);
//   out.open("A:\\KM.FDD", files::OpenMode::Output);      // creates or empties
//   out.write(r.data());
//   files::LineFile ini(129);
//   if (ini.open("HRB070.INI", files::OpenMode::Input) == files::status::kOk && ini.read(line) == files::status::kOk) ...
//   files::RelativeFile cmk(256);
//   cmk.open("DATA\\S0000CMK.DAT", files::OpenMode::IO);
//   cmk.read(1, rec); ... cmk.rewrite(1, rec);
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "runtime/files/file.h"
#include "runtime/files/status.h"

namespace hrb::files {

namespace detail {
class FlatBase;
}

// Fixed records back to back.  Input reads them in order ("10" at the end, "92" for a last record
// that is not whole); Output creates or empties the file; Extend appends (creating a missing
// file); IO reads and rewrites the record read last ("43" without one).
class SequentialFile {
 public:
  explicit SequentialFile(std::uint32_t record_len);
  ~SequentialFile();
  SequentialFile(SequentialFile&&) noexcept;
  SequentialFile& operator=(SequentialFile&&) noexcept;

  FileStatus open(std::string_view name, OpenMode mode);
  FileStatus open(const HostPath& file, OpenMode mode);
  FileStatus close();
  FileStatus read(char* rec);
  FileStatus write(const char* rec);
  FileStatus rewrite(const char* rec);
  bool is_open() const;
  std::uint32_t record_len() const;

 private:
  std::unique_ptr<detail::FlatBase> p_;
};

// Text lines in CP932.  A read pads a short line with spaces and cuts a long one (at a character
// boundary); LF or CR LF end a line.  A write drops the record's trailing spaces and ends the line
// with CR LF.  Modes Input, Output (creates or empties) and Extend (appends, creating a missing
// file).
class LineFile {
 public:
  explicit LineFile(std::uint32_t record_len);
  ~LineFile();
  LineFile(LineFile&&) noexcept;
  LineFile& operator=(LineFile&&) noexcept;

  FileStatus open(std::string_view name, OpenMode mode);
  FileStatus open(const HostPath& file, OpenMode mode);
  FileStatus close();
  FileStatus read(char* rec);
  FileStatus write(const char* rec);
  bool is_open() const;
  std::uint32_t record_len() const;

 private:
  std::unique_ptr<detail::FlatBase> p_;
};

// Fixed records addressed by their number from 1: record n lies at byte (n - 1) * length.  A slot
// of only X'00' bytes (a hole left by a write further on, or a deleted record) holds no record.
// read "23" for a slot without a record or a number below 1; write "22" on a slot that holds one,
// "24" for a number below 1; rewrite and remove "23" on an empty slot.  read_next reads on in
// number order from the record read last (from record 1 after open), skipping empty slots; after
// "10" it gives "46" until a read finds a record again.
class RelativeFile {
 public:
  explicit RelativeFile(std::uint32_t record_len);
  ~RelativeFile();
  RelativeFile(RelativeFile&&) noexcept;
  RelativeFile& operator=(RelativeFile&&) noexcept;

  FileStatus open(std::string_view name, OpenMode mode);
  FileStatus open(const HostPath& file, OpenMode mode);
  FileStatus close();
  FileStatus read(std::uint64_t n, char* rec);
  FileStatus read_next(char* rec, std::uint64_t* n = nullptr);
  FileStatus write(std::uint64_t n, const char* rec);
  FileStatus rewrite(std::uint64_t n, const char* rec);
  FileStatus remove(std::uint64_t n);
  bool is_open() const;
  std::uint32_t record_len() const;

 private:
  std::unique_ptr<detail::FlatBase> p_;
};

}  // namespace hrb::files
