// The screen of the two list prints, the account list (HRB322) and the description list
// (HRB324): a title, the option field GKAMOKU (1 or 2) with its label, one button for each option
// and F12.  It holds the company master open for its life and has read the company's record when
// it opens; what a run of an option prints is the subclass's.  Both modules build this file.
//
// A run reads what it prints whole before its first page: a read that fails is told by its file
// and code and prints nothing, so that no part of a file is ever printed as all of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/program.h"

namespace hrb::accounts {

class ListScreen : public form::Program {
 public:
  // The screen's texts, UTF-8.
  struct Texts {
    std::string_view name;         // the screen's name, "HRB322"
    std::string_view caption;
    std::string_view label1;       // the option field's label
    std::string_view pf12;
    std::string_view push1, push2;
    std::string_view label8;       // the title
    std::string_view no_company;   // the company master has no record "1"
  };
  static form::FormDef layout(const Texts& t);

 protected:
  ListScreen(form::Runtime& rt, const Texts& t);
  // Enter in GKAMOKU with 1 or 2, or a button (which has set GKAMOKU first).
  virtual void run(int option) = 0;

  const DJM::Rec& company() const { return jm_rec_; }
  // The company master's code and name as the print records carry them (6 and 40 bytes).
  std::string company_code() const;
  std::string_view company_name() const { return jm_rec_.get(DJM::JM_NAME); }
  // The paper question before a run, titled `title_utf8`; No puts the focus back on GKAMOKU.
  bool ask_paper(std::string_view title_utf8);

  // The file of id `fid` ("DKM ") opened for input for a run: false when it does not open, told by
  // its name and code (another program holding it asked about); the screen then closes.
  bool open_for_run(files::KeyedFile& f, const char* fid);
  // Every record of `f` from the first key not below `from`'s, in key order; nothing after the box
  // that names the file and the code of a read that failed (the run then prints nothing).
  template <class R>
  std::optional<std::vector<R>> read_all(files::KeyedFile& f, const R& from) {
    std::vector<R> all;
    files::FileStatus st = f.start(from, files::Rel::GE);
    while (st.ok()) {
      files::Got<R> got = f.next<R>();
      if (!got) {
        st = got.status();
        break;
      }
      all.push_back(*std::move(got));
    }
    if (st == files::status::kNotFound || st == files::status::kAtEnd) return all;
    read_failed(f, st);
    return std::nullopt;
  }
  // A read of a run's file `f` that failed with `st`, told by the file and the code.
  void read_failed(const files::KeyedFile& f, files::FileStatus st);

  common::FileIds ids_;

 private:
  void opened();
  void closed();

  Texts texts_;
  files::KeyedFile jm_;
  DJM::Rec jm_rec_;
};

}  // namespace hrb::accounts
