// The work-line file "DPB" of either edition, seen by the import as current work lines
// (DPB::Rec, 164 bytes).  The current edition stores them as they are; the older edition
// stores the 163-byte line (DPB163), which has no company mark: the line is converted at each
// read and write.  Line 00000, the stamp of the text the lines came from, reads back with its
// company mark set, so that in both editions nothing shows, prints or posts it.
//
//   autojournal::WorkFile dpb(Edition::Older);
//   if (dpb.open(name, files::OpenMode::IO) == files::status::kMismatch) ...   // the other layout
//   if (files::Got<DPB::Rec> l = dpb.get(key)) use(*l);   // else none() or failed(), as got.h says
//
// Each edition refuses the other's file: opening it says "39" (the declaration stored in the
// file differs), and `other_layout` tells it before an Output open would empty it.
#pragma once

#include <string_view>

#include "common/records/dpb.h"
#include "common/records/dpb163.h"
#include "journal/autojournal/engine.h"
#include "runtime/files/keyed_file.h"

namespace hrb::autojournal {

// The older line of a current one (its company mark dropped) and back (the mark 0, 1 on the stamp).
DPB163::Rec to_older(const DPB::Rec& line);
DPB::Rec from_older(const DPB163::Rec& line);

const files::FileDecl& work_file_decl(Edition e);

// Whether `name` holds a work-line file in the other edition's layout (a missing or unreadable
// file is not).
bool other_layout(std::string_view name, Edition e);

// "会計リンクワーク（…）は…" : the refusal of a work file of the other edition's layout.
std::string other_layout_message();

class WorkFile {
 public:
  explicit WorkFile(Edition e);

  files::FileStatus open(std::string_view name, files::OpenMode mode) { return f_.open(name, mode); }
  files::FileStatus close() { return f_.close(); }
  bool is_open() const { return f_.is_open(); }
  files::KeyedFile& file() { return f_; }   // for the posting's units

  // The line by its number (the key's line number set in `key`), and the line after the
  // position, read in either edition's layout: the record only when the read succeeded.
  files::Got<DPB::Rec> get(DPB::Rec key);
  files::Got<DPB::Rec> next();
  files::FileStatus start(const DPB::Rec& key, files::Rel rel, int key_no = 0, bool reversed = false);
  files::FileStatus write(const DPB::Rec& r);
  files::FileStatus rewrite(const DPB::Rec& r);
  files::FileStatus remove(const DPB::Rec& r);

 private:
  Edition e_;
  files::KeyedFile f_;
};

}  // namespace hrb::autojournal
