// The appended-table print screen of both consumption-tax returns (消費税申告書（帳票印字）): the
// simplified return's HRB580F1 and the standard return's HRB590F1 are this one program with
// their own settings.  It opens the master files DTX and DTX2 for input (a missing one made
// empty, any other failure "消費税マスタオープンエラー" and the close), shows the list of tables of
// the period's set (older, four or six tables), takes a choice only when it is exactly one of the
// numbers offered, lets the return's own refusal of the older table 3 speak first, asks the A4
// question titled with the table and on Yes has the return compute and print it.
//
//   const tax::AppendedTablesSetup kSetup{"HRB590F1", kSets, &open_set, &refusal, &message};
//   return tax::make_appended_tables(rt, kSetup);
//
// The message boxes are built in the return's work area (text, title and style) and shown from
// it, so that the area holds the last message afterwards, as the return's other screens do.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "runtime/files/record.h"
#include "runtime/form/program.h"

namespace hrb::tax {

// One entry of a set: the list's caption (UTF-8; empty for a number not offered), the paper
// question's title (nullptr: not offered) and the print, which computes the return and prints
// the table's pages as one job.  It answers with a message to show (CP932), or empty: printed,
// or the print layer has told the user why not.
struct TableChoice {
  const char* label = "";
  const char* title = nullptr;
  std::string (*print)() = nullptr;
};

// The set in force: its index in AppendedTablesSetup::sets.
enum class TableSet : int { Older = 0, Four = 1, Six = 2 };

// Where the return's work area keeps its message block.
struct MessageBlock {
  char* record;
  files::X text;
  files::X title;
  files::Bin16 style;
};

struct AppendedTablesSetup {
  const char* screen;                               // "HRB580F1", "HRB590F1"
  std::array<std::array<TableChoice, 6>, 3> sets;   // by TableSet, choices 1-6
  // The set of the period on view when the screen opens; it also writes the work area's flag
  // of the six-table edition as the return keeps it.
  TableSet (*open_set)();
  // The refusal of choice n (1-6) of the set before its paper question (UTF-8 text, titled
  // "消費税申告書（付表３）"), or nullptr.
  const char* (*refusal)(TableSet set, int n);
  MessageBlock (*message)();
};

std::unique_ptr<form::Program> make_appended_tables(form::Runtime& rt, const AppendedTablesSetup& setup);

}  // namespace hrb::tax
