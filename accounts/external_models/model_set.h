// The external models' set on a medium: the four account models' main accounts, one keyed file a
// business type (SNRG1.FDD to SNRG4.FDD, the account model record byte for byte), that the model
// save writes and the model registration reads into the installed models of another installation.
//
//   ModelOutcome s = save_model(type, "A:", progress);       // type 1-4
//   ModelOutcome r = register_model(type, "A:", progress);
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace hrb::accounts {

// The set's file of a business type, and the files whose presence marks a medium of another kind.
std::string model_set_file(int type);          // "SNRG1.FDD" ...
inline constexpr std::string_view kOlderGenerationMark = "NR.ID";
inline constexpr std::string_view kCompanySetMark = "WINNRID.FDD";

struct ModelOutcome {
  bool ok = false;
  bool model_missing = false;   // save: the installation has no model of the type (an empty file was written)
  bool close_screen = false;    // a file fault: the screen closes after the message
  int records = 0;              // save: main accounts written; registration: accounts given a code
  std::string message;          // CP932, when not ok
};

using Progress = std::function<void(int count)>;

// Writes the type's installed main accounts to the location: first under a temporary name beside
// the set's file, then moved over it in one step, so the location always holds the type's old
// file or its new one.
ModelOutcome save_model(int type, std::string_view location, const Progress& progress = {});

// Takes the codes of the location's file into the installed model of the type: each main account
// the file holds gets its code, its sub-accounts following; accounts the file lacks keep theirs.
// Refused before anything is written when the file cannot be read or holds a record that is no
// main account of the layout (the file and the record named), or when two main accounts would
// end with one code.  One unit: the model is changed whole or not at all.
ModelOutcome register_model(int type, std::string_view location, const Progress& progress = {});

}  // namespace hrb::accounts
