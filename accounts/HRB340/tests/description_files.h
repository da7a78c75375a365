// Test helpers of the description screens: the description files and models written and read
// through the file layer in the current folder (the harness's installation).  Texts are UTF-8.
#pragma once

#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/file_ids.h"
#include "common/records/dkm.h"
#include "common/records/dtk.h"
#include "common/records/dtm.h"
#include "runtime/files/keyed_file.h"
#include "runtime/text/text.h"

namespace hrb::descriptions::test {

inline std::string path_of(std::string_view id) {
  common::FileIds ids;
  return ids.path(id);
}

inline std::string utf8(std::string_view cp932) { return to_utf8(text::rtrim(cp932)); }

// General descriptions (DTM or the model ST1): code -> text.
inline void write_general(std::string_view id, const std::vector<std::pair<int, std::string>>& entries) {
  std::filesystem::create_directories("DATA");
  files::KeyedFile f(DTM::decl(records::file_id_of(id)));
  ASSERT_EQ(f.open(path_of(id), files::OpenMode::Output), "00") << id;
  for (const auto& [code, text] : entries) {
    DTM::Rec r;
    r.set(DTM::TM_TKNO, code);
    r.set(DTM::TM_TEKI, sj(text));
    EXPECT_EQ(f.write(r), "00");
  }
  EXPECT_EQ(f.close(), files::status::kOk);
}

inline std::map<int, std::string> read_general(std::string_view id) {
  std::map<int, std::string> out;
  files::KeyedFile f(DTM::decl(records::file_id_of(id)));
  if (f.open(path_of(id), files::OpenMode::Input) != files::status::kOk) return out;
  DTM::Rec r;
  while (f.read_next(r) == files::status::kOk) out[r.get_int(DTM::TM_TKNO)] = utf8(r.get(DTM::TM_TEKI));
  EXPECT_EQ(f.close(), files::status::kOk);
  return out;
}

// Per-account texts (DTK or a model ST21-ST24) under a 6-digit key.
inline void write_texts(std::string_view id, std::string_view key, const std::vector<std::string>& texts,
                        bool create = false) {
  std::filesystem::create_directories("DATA");
  files::KeyedFile f(DTK::decl(records::file_id_of(id)));
  ASSERT_EQ(f.open(path_of(id), create ? files::OpenMode::Output : files::OpenMode::IO), "00") << id;
  DTK::Rec r;
  r.initialize();
  std::memcpy(r.data(), key.data(), 6);
  for (std::size_t i = 0; i < texts.size() && i < 40; ++i) r.set(DTK::TK_NAME.at(static_cast<int>(i) + 1), sj(texts[i]));
  if (f.write(r) == files::status::kDuplicateKey) {
    EXPECT_EQ(f.rewrite(r), "00");
  }
  EXPECT_EQ(f.close(), files::status::kOk);
}

inline void create_texts(std::string_view id) {
  std::filesystem::create_directories("DATA");
  files::KeyedFile f(DTK::decl(records::file_id_of(id)));
  ASSERT_EQ(f.open(path_of(id), files::OpenMode::Output), "00") << id;
  EXPECT_EQ(f.close(), files::status::kOk);
}

// The 40 texts (trimmed) of a key, nothing when the record is missing.
inline std::optional<std::vector<std::string>> read_texts(std::string_view id, std::string_view key) {
  files::KeyedFile f(DTK::decl(records::file_id_of(id)));
  if (f.open(path_of(id), files::OpenMode::Input) != files::status::kOk) return std::nullopt;
  DTK::Rec r;
  std::memcpy(r.data(), key.data(), 6);
  std::optional<std::vector<std::string>> out;
  if (f.read(r) == files::status::kOk) {
    out.emplace();
    for (int n = 1; n <= 40; ++n) out->push_back(utf8(r.get(DTK::TK_NAME.at(n))));
  }
  EXPECT_EQ(f.close(), files::status::kOk);
  return out;
}

// The raw bytes of one per-account text (to see blanks as stored).
inline std::string raw_text(std::string_view id, std::string_view key, int n) {
  files::KeyedFile f(DTK::decl(records::file_id_of(id)));
  if (f.open(path_of(id), files::OpenMode::Input) != files::status::kOk) return {};
  DTK::Rec r;
  std::memcpy(r.data(), key.data(), 6);
  std::string out;
  if (f.read(r) == files::status::kOk) out = std::string(r.get(DTK::TK_NAME.at(n)));
  EXPECT_EQ(f.close(), files::status::kOk);
  return out;
}

// Keys of every per-account record of a file.
inline std::vector<std::string> text_keys(std::string_view id) {
  std::vector<std::string> out;
  files::KeyedFile f(DTK::decl(records::file_id_of(id)));
  if (f.open(path_of(id), files::OpenMode::Input) != files::status::kOk) return out;
  DTK::Rec r;
  while (f.read_next(r) == files::status::kOk) out.emplace_back(r.view().substr(0, 6));
  EXPECT_EQ(f.close(), files::status::kOk);
  return out;
}

// The account model "SNR " of the model editor: account-master records.
inline void write_account_model(const std::vector<DKM::Rec>& recs) {
  std::filesystem::create_directories("DATA");
  files::KeyedFile f(DKM::decl());
  ASSERT_EQ(f.open(path_of("SNR "), files::OpenMode::Output), "00");
  for (const DKM::Rec& r : recs) EXPECT_EQ(f.write(r), "00");
  EXPECT_EQ(f.close(), files::status::kOk);
}

}  // namespace hrb::descriptions::test
