// bench: the keyed-file layer against raw SQLite and GnuCOBOL's indexed files, on seeded
// journal-posting-like records (100 bytes, six keys as the journal posting file has).
//
//   bench [--n 10000,100000,1000000] [--dir DIR] [--seed S] [--no-cobol] [--write-only]
//
// Operations, each timed as records per second: write N in random slip order in one batch;
// read all by the prime key; start + read next over one account through alternate key 1
// (1,000 records, repeated over up to 100 accounts); random reads by the prime key; read next
// over the whole file; rewrite 10 %; delete 10 %.  The references run the same work: raw SQLite
// at its best (one table, one index, one transaction) and, when cobc is there, a small COBOL
// program (cobench.cob, compiled here at run time) on an indexed file with the same keys.
// --write-only times the layer's write alone (to profile it, e.g. under valgrind --tool=callgrind).
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "runtime/files/file.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"

using namespace hrb;
namespace fs = std::filesystem;

namespace {

// The length of every record buffer in the bench. The reads copy kLen bytes into one shared
// buffer, so a record of another length would break them.
constexpr std::size_t kLen = 100;
constexpr int kRange = 1000;

// The journal posting file's keys: account (0,6) or main account (0,3), next-year mark (93,1),
// date (6,8), the prime key (14,9) = side, slip, line and posting; sequence (23,3).
files::FileDecl posting_decl() {
  using files::KeyDecl;
  // The position in this list is the key number that start() and the SQLite key builder take: 0 is
  // the prime key, 1 the first alternate. Segments are {offset, length}. Every alternate key holds
  // all nine prime-key bytes, in order or rearranged (15,5 + 20,3 + 14,1), so no two records share
  // an alternate key as long as their prime keys differ.
  return {"BENCHMT", kLen,
          {KeyDecl{{{14, 9}}},
           KeyDecl{{{0, 6}, {93, 1}, {6, 8}, {14, 9}}},
           KeyDecl{{{0, 6}, {93, 1}, {6, 8}, {23, 3}, {15, 5}, {20, 3}, {14, 1}}},
           KeyDecl{{{0, 3}, {93, 1}, {6, 8}, {14, 9}}},
           KeyDecl{{{0, 3}, {93, 1}, {6, 8}, {23, 3}, {15, 5}, {20, 3}, {14, 1}}},
           KeyDecl{{{6, 8}, {14, 9}}}}};
}

// The work shared by all the contestants. The index lists point into `recs`, `rewritten` runs
// parallel to `rewrite`, and `rewrite` and `remove` have no index in common.
struct Data {
  std::vector<std::string> recs;       // in write order (random slip order)
  std::vector<std::size_t> random;     // indexes for the random reads
  std::vector<std::size_t> rewrite;    // 10 %
  std::vector<std::size_t> remove;     // another 10 %
  std::vector<std::string> starts;     // alternate-key-1 start records, one per account
  std::vector<std::string> rewritten;  // the records of `rewrite`, changed
};

// Everything random is drawn from the one generator in a fixed sequence, so adding, dropping or
// moving a draw changes all the data after it for the same seed.
Data generate(std::size_t n, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  Data d;
  // About 2,000 records fall to an account: 10,000 records give 5 accounts, 1,000,000 give 500.
  // The minimum of 1 keeps the modulo below from dividing by zero when n is small.
  const std::size_t accounts = std::max<std::size_t>(1, n / 2000);
  std::vector<std::size_t> acct_codes(accounts);
  // Codes rise with a and have gaps: a = 1 gives 101001, a = 8 gives 108001, a = 499 gives 599002.
  for (std::size_t a = 0; a < accounts; ++a) acct_codes[a] = 100000 + a * 1000 + (a % 7);
  d.recs.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    std::string r(kLen, ' ');
    char buf[32];
    const std::size_t slip = i / 20 + 1, line = (i / 2) % 10;
    std::snprintf(buf, sizeof buf, "%06zu", acct_codes[rng() % accounts]);
    std::memcpy(&r[0], buf, 6);
    // Days stop at 28 so that every month gives a real date.
    std::snprintf(buf, sizeof buf, "2024%02d%02d", static_cast<int>(rng() % 12 + 1), static_cast<int>(rng() % 28 + 1));
    std::memcpy(&r[6], buf, 8);
    std::snprintf(buf, sizeof buf, "%zu%05zu%02zu0", i % 2, slip, line);
    std::memcpy(&r[14], buf, 9);
    // This number may repeat between records. The keys that use it stay unique through the slip,
    // line and side that follow it.
    std::snprintf(buf, sizeof buf, "%03zu", static_cast<std::size_t>(rng() % 1000));
    std::memcpy(&r[23], buf, 3);
    // Amount (packed) and description text.
    const std::uint64_t amount = rng() % 100000000;
    // The amount is stored in binary, low byte first: 258 becomes 02 01 00 00 00 00. Values below
    // 100,000,000 need four bytes at most, so the last two are zero.
    for (int b = 0; b < 6; ++b) r[32 + b] = static_cast<char>((amount >> (8 * b)) & 0xFF);
    std::snprintf(buf, sizeof buf, "TEKIYO %08zu", static_cast<std::size_t>(rng() % 100000000));
    std::memcpy(&r[60], buf, std::strlen(buf));
    r[93] = '0';
    d.recs.push_back(std::move(r));
  }
  // The prime keys were made in rising order. Shuffling makes the writes land all over the key
  // range, and from here on an index no longer tells the slip.
  std::shuffle(d.recs.begin(), d.recs.end(), rng);
  d.random.resize(n);
  // Drawn with repetition, so a record may be read twice and another not at all.
  for (auto& x : d.random) x = rng() % n;
  std::vector<std::size_t> perm(n);
  for (std::size_t i = 0; i < n; ++i) perm[i] = i;
  std::shuffle(perm.begin(), perm.end(), rng);
  // Two neighbouring slices of one permutation: for n = 10,000, the first 1,000 entries are
  // rewritten and the next 1,000 removed. No index repeats, so each delete finds its record still
  // there. Below n = 10 both lists are empty.
  d.rewrite.assign(perm.begin(), perm.begin() + static_cast<long>(n / 10));
  d.remove.assign(perm.begin() + static_cast<long>(n / 10), perm.begin() + static_cast<long>(2 * (n / 10)));
  for (std::size_t i : d.rewrite) {
    std::string r = d.recs[i];
    // Only bytes 32 and 70 to 78 change, and no key covers them. The rewrite therefore finds its
    // record by the old prime key and leaves the alternate keys as they were.
    r[32] = static_cast<char>(r[32] + 1);
    std::memcpy(&r[70], "REWRITTEN", 9);
    d.rewritten.push_back(std::move(r));
  }
  for (std::size_t a = 0; a < std::min<std::size_t>(accounts, 100); ++a) {
    // After the account the record is all NUL bytes, which sort below the digits of the mark and
    // the date, so a GE start lands on the account's first posting.
    std::string r(kLen, '\0');
    char buf[8];
    std::snprintf(buf, sizeof buf, "%06zu", acct_codes[a]);
    std::memcpy(&r[0], buf, 6);
    d.starts.push_back(std::move(r));
  }
  return d;
}

struct Result {
  double seconds = 0;
  std::size_t count = 0;
  double rate() const { return seconds > 0 ? static_cast<double>(count) / seconds : 0; }
};
using Results = std::map<std::string, Result>;
// These names are the keys of each Results map and, for COBOL, the argument given to the program.
// The order is that of the printed rows; main looks each one up with at(), which throws if a
// contestant did not fill it.
const std::vector<std::string> kOps = {"write", "read", "range", "random", "scan", "rewrite", "delete"};

template <class F>
Result timed(F&& f) {
  // Whatever the callable does is timed, commits included, and the count it returns becomes the
  // numerator of the rate. Set-up that should not count must stay outside it.
  const auto t0 = std::chrono::steady_clock::now();
  const std::size_t n = f();
  const auto t1 = std::chrono::steady_clock::now();
  return {std::chrono::duration<double>(t1 - t0).count(), n};
}

// Ends the process at once, so callers need no error path, but main's clean-up is not reached and
// the work files stay in the folder.
void fail(const std::string& what) {
  std::cerr << "bench: " << what << "\n";
  std::exit(1);
}

// ------------------------------------------------------------------ the file layer

Results run_layer(const Data& d, const fs::path& dir, bool write_only) {
  Results res;
  const fs::path p = dir / "layer.dat";
  // A threshold of about a billion is never reached by these runs, so the explicit commit_all
  // calls decide where a batch ends. It holds for the rewrites and deletes too.
  files::set_auto_commit_every(1 << 30);   // the whole write in one batch
  files::KeyedFile f(posting_decl());
  if (f.open(files::HostPath{p}, files::OpenMode::Output) != files::status::kOk) fail("layer open");
  res["write"] = timed([&] {
    for (const auto& r : d.recs)
      if (!f.write(r.data()).ok()) fail("layer write");
    if (!files::commit_all().ok()) fail("layer commit");
    return d.recs.size();
  });
  if (!f.close().ok()) fail("layer close");
  if (write_only) return res;
  // The closing and reopening fall outside the timings. IO mode is needed because the same open
  // file then serves reads, rewrites and deletes.
  if (f.open(files::HostPath{p}, files::OpenMode::IO) != files::status::kOk) fail("layer reopen");
  std::string r(kLen, ' ');
  res["read"] = timed([&] {
    for (const auto& x : d.recs) {
      // The buffer carries the key in and the record out, so it is filled afresh before each read.
      std::memcpy(r.data(), x.data(), kLen);
      if (f.read(r.data()) != files::status::kOk) fail("layer read");
    }
    return d.recs.size();
  });
  res["range"] = timed([&] {
    std::size_t n = 0;
    for (const auto& s : d.starts) {
      if (f.start(s.data(), files::Rel::GE, 1) != files::status::kOk) fail("layer start");
      // Nothing checks that the account is still the same: a short account runs on into the next
      // one, and the end of the file stops the loop early. The count is of the records really
      // read.
      for (int i = 0; i < kRange && f.read_next(r.data()) == files::status::kOk; ++i) ++n;
    }
    return n;
  });
  res["random"] = timed([&] {
    for (std::size_t i : d.random) {
      std::memcpy(r.data(), d.recs[i].data(), kLen);
      if (f.read(r.data()) != files::status::kOk) fail("layer random read");
    }
    return d.random.size();
  });
  res["scan"] = timed([&] {
    std::size_t n = 0;
    // A key of NUL bytes sorts below every prime key, so the scan starts at the first record.
    std::string low(kLen, '\0');
    if (!f.start(low.data(), files::Rel::GE, 0).ok()) fail("layer scan start");
    while (f.read_next(r.data()) == files::status::kOk) ++n;
    return n;
  });
  res["rewrite"] = timed([&] {
    for (const auto& x : d.rewritten)
      if (!f.rewrite(x.data()).ok()) fail("layer rewrite");
    if (!files::commit_all().ok()) fail("layer commit");
    return d.rewritten.size();
  });
  res["delete"] = timed([&] {
    for (std::size_t i : d.remove)
      if (f.remove(d.recs[i].data()) != files::status::kOk) fail("layer delete");
    if (!files::commit_all().ok()) fail("layer commit");
    return d.remove.size();
  });
  if (!f.close().ok()) fail("layer close");
  return res;
}

// ------------------------------------------------------------------ raw SQLite at its best

Results run_sqlite(const Data& d, const fs::path& dir) {
  Results res;
  const fs::path p = dir / "raw.db";
  sqlite3* db = nullptr;
  sqlite3_open(p.c_str(), &db);
  auto exec = [&](const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(std::string("sqlite: ") + sqlite3_errmsg(db));
  };
  // A negative cache_size is in KiB, here 512 MiB. The page size has to come before the first
  // table, since it takes effect when the database is created.
  exec("PRAGMA page_size=8192; PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA cache_size=-524288;");
  // WITHOUT ROWID keeps the rows in the primary key's own tree, so a read by k is a single search.
  // Only alternate key 1 is indexed here, against five alternate keys in the layer's file.
  exec("CREATE TABLE t(k BLOB PRIMARY KEY, a1 BLOB NOT NULL, d BLOB NOT NULL) WITHOUT ROWID;"
       "CREATE INDEX t_a1 ON t(a1);");
  auto prep = [&](const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) fail(sqlite3_errmsg(db));
    return st;
  };
  const files::FileDecl decl = posting_decl();
  // Joins the segments of key k into one blob, taken from the same declaration as the layer. Key 1
  // gives 6 + 1 + 8 + 9 = 24 bytes. SQLite compares blobs byte by byte, so they sort as the joined
  // segments do.
  auto key = [&](const std::string& r, int k) {
    std::string out;
    for (const auto& s : decl.keys[static_cast<std::size_t>(k)].segments) out.append(r, s.off, s.len);
    return out;
  };
  sqlite3_stmt* ins = prep("INSERT INTO t VALUES(?1, ?2, ?3)");
  sqlite3_stmt* get = prep("SELECT d FROM t WHERE k = ?1");
  sqlite3_stmt* range = prep("SELECT d FROM t WHERE a1 >= ?1 ORDER BY a1");
  sqlite3_stmt* scan = prep("SELECT d FROM t ORDER BY k");
  sqlite3_stmt* upd = prep("UPDATE t SET d = ?2 WHERE k = ?1");
  sqlite3_stmt* del = prep("DELETE FROM t WHERE k = ?1");
  std::string r(kLen, ' ');
  // Runs a statement whose only parameter is the key and returns the step's code: SQLITE_ROW for a
  // read that found its record, SQLITE_DONE for a delete. The record is copied before the reset,
  // which invalidates the column pointer.
  auto one = [&](sqlite3_stmt* st, const std::string& k) {
    sqlite3_bind_blob(st, 1, k.data(), static_cast<int>(k.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) std::memcpy(r.data(), sqlite3_column_blob(st, 0), kLen);
    sqlite3_reset(st);
    return rc;
  };
  res["write"] = timed([&] {
    exec("BEGIN");
    for (const auto& x : d.recs) {
      const std::string k = key(x, 0), a = key(x, 1);
      // The key strings die at the end of each turn, so SQLite takes its own copy. The record
      // below stays untouched in `d` until the step is done and can be bound without one.
      sqlite3_bind_blob(ins, 1, k.data(), static_cast<int>(k.size()), SQLITE_TRANSIENT);
      sqlite3_bind_blob(ins, 2, a.data(), static_cast<int>(a.size()), SQLITE_TRANSIENT);
      sqlite3_bind_blob(ins, 3, x.data(), static_cast<int>(kLen), SQLITE_STATIC);
      if (sqlite3_step(ins) != SQLITE_DONE) fail("raw insert");
      sqlite3_reset(ins);
    }
    exec("COMMIT");
    return d.recs.size();
  });
  // Best case: all the reads inside one transaction, as the layer's batch does within an event.
  exec("BEGIN");
  res["read"] = timed([&] {
    for (const auto& x : d.recs)
      if (one(get, key(x, 0)) != SQLITE_ROW) fail("raw read");
    return d.recs.size();
  });
  res["range"] = timed([&] {
    std::size_t n = 0;
    for (const auto& s : d.starts) {
      const std::string a = key(s, 1);
      sqlite3_bind_blob(range, 1, a.data(), static_cast<int>(a.size()), SQLITE_TRANSIENT);
      for (int i = 0; i < kRange && sqlite3_step(range) == SQLITE_ROW; ++i) {
        std::memcpy(r.data(), sqlite3_column_blob(range, 0), kLen);
        ++n;
      }
      // The query has no LIMIT and is usually left unfinished after kRange rows. It must be reset
      // before the next account can be bound.
      sqlite3_reset(range);
    }
    return n;
  });
  res["random"] = timed([&] {
    for (std::size_t i : d.random)
      if (one(get, key(d.recs[i], 0)) != SQLITE_ROW) fail("raw random read");
    return d.random.size();
  });
  res["scan"] = timed([&] {
    std::size_t n = 0;
    while (sqlite3_step(scan) == SQLITE_ROW) {
      std::memcpy(r.data(), sqlite3_column_blob(scan, 0), kLen);
      ++n;
    }
    sqlite3_reset(scan);
    return n;
  });
  // The rewrites open a transaction of their own, and SQLite refuses a BEGIN inside another.
  exec("COMMIT");
  res["rewrite"] = timed([&] {
    exec("BEGIN");
    for (const auto& x : d.rewritten) {
      const std::string k = key(x, 0);
      sqlite3_bind_blob(upd, 1, k.data(), static_cast<int>(k.size()), SQLITE_TRANSIENT);
      sqlite3_bind_blob(upd, 2, x.data(), static_cast<int>(kLen), SQLITE_STATIC);
      if (sqlite3_step(upd) != SQLITE_DONE) fail("raw update");
      sqlite3_reset(upd);
    }
    exec("COMMIT");
    return d.rewritten.size();
  });
  res["delete"] = timed([&] {
    exec("BEGIN");
    for (std::size_t i : d.remove)
      if (one(del, key(d.recs[i], 0)) != SQLITE_DONE) fail("raw delete");
    exec("COMMIT");
    return d.remove.size();
  });
  // Statements are finalized first because sqlite3_close refuses a connection that still has some.
  for (sqlite3_stmt* st : {ins, get, range, scan, upd, del}) sqlite3_finalize(st);
  sqlite3_close(db);
  return res;
}

// ------------------------------------------------------------------ GnuCOBOL

fs::path build_cobol(const fs::path& dir) {
  // An empty path means no COBOL run, whether cobc is absent or the compilation fails; the bench
  // then goes on with the other two.
  if (std::system("command -v cobc >/dev/null 2>&1") != 0) return {};
  const fs::path exe = dir / "cobench";
  // HRB_BENCH_COBOL_SOURCE must be defined as a string literal, as it is joined to its neighbours
  // at compile time.
  const std::string cmd = "cobc -x -O2 -o '" + exe.string() + "' '" HRB_BENCH_COBOL_SOURCE "'";
  if (std::system(cmd.c_str()) != 0) return {};
  return exe;
}

void write_input(const fs::path& dir, const std::vector<std::string>& recs) {
  std::ofstream out(dir / "bench-in.dat", std::ios::binary | std::ios::trunc);
  // Records follow each other with no separator, so 10,000 of them make a file of 1,000,000 bytes.
  for (const auto& r : recs) out.write(r.data(), static_cast<std::streamsize>(r.size()));
}

std::size_t run_cobench(const fs::path& exe, const fs::path& dir, const std::string& op) {
  const std::string cmd = "cd '" + dir.string() + "' && '" + exe.string() + "' " + op;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) fail("cobench");
  char buf[256] = {};
  std::string out;
  while (fgets(buf, sizeof buf, p)) out += buf;
  if (pclose(p) != 0) fail("cobench " + op + ": " + out);
  std::size_t done = 0, failed = 0;
  // The program must print two numbers, the records done and the failures. A missing number or any
  // failure ends the bench with the program's output in the message.
  if (std::sscanf(out.c_str(), "%zu %zu", &done, &failed) != 2 || failed) fail("cobench " + op + ": " + out);
  return done;
}

Results run_cobol(const Data& d, const fs::path& dir, const fs::path& exe) {
  Results res;
  std::vector<std::string> v;
  // The input file is written before the clock starts, but the timing includes starting the
  // process. An `expect` of 0 skips the count check, as for the range, whose total depends on the
  // data.
  auto op = [&](const std::string& name, const std::vector<std::string>& in, std::size_t expect) {
    write_input(dir, in);
    res[name] = timed([&] {
      const std::size_t n = run_cobench(exe, dir, name);
      if (expect && n != expect) fail("cobench " + name + " did " + std::to_string(n));
      return n;
    });
  };
  op("write", d.recs, d.recs.size());
  op("read", d.recs, d.recs.size());
  op("range", d.starts, 0);
  v.clear();
  for (std::size_t i : d.random) v.push_back(d.recs[i]);
  op("random", v, v.size());
  // The scan expects every record, so it has to come before the delete.
  op("scan", {}, d.recs.size());
  op("rewrite", d.rewritten, d.rewritten.size());
  v.clear();
  for (std::size_t i : d.remove) v.push_back(d.recs[i]);
  op("delete", v, v.size());
  return res;
}

// The files of one round; Berkeley DB keeps each alternate key in a file of its own (.1 to .5).
void remove_work_files(const fs::path& dir) {
  // fs::remove returns false for a file that is not there, so this also works before the first
  // round or without COBOL.
  for (const char* f : {"layer.dat", "layer.dat-journal", "raw.db", "raw.db-journal", "bench-in.dat"}) fs::remove(dir / f);
  for (const char* f : {"bench-cobol.dat", "bench-cobol.dat.1", "bench-cobol.dat.2", "bench-cobol.dat.3", "bench-cobol.dat.4",
                        "bench-cobol.dat.5"})
    fs::remove(dir / f);
}

std::string cpu_model() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
  return "unknown";
}

std::string rate(const Results& r, const std::string& op) {
  auto it = r.find(op);
  if (it == r.end()) return "–";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", it->second.rate());
  return buf;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::size_t> sizes = {10000, 100000, 1000000};
  fs::path dir;
  std::uint64_t seed = 20240401;
  bool cobol = true;
  bool write_only = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--n" && i + 1 < argc) {
      sizes.clear();
      std::string s = argv[++i];
      for (std::size_t p = 0; p < s.size();) {
        // For "10000,500" the first turn takes 10000 and moves p to 6; the second finds no comma,
        // takes the rest and ends the loop.
        const std::size_t c = s.find(',', p);
        sizes.push_back(std::stoul(s.substr(p, c - p)));
        p = c == std::string::npos ? s.size() : c + 1;
      }
    } else if (a == "--dir" && i + 1 < argc) {
      dir = argv[++i];
    } else if (a == "--seed" && i + 1 < argc) {
      seed = std::stoull(argv[++i]);
    } else if (a == "--no-cobol") {
      cobol = false;
    } else if (a == "--write-only") {
      write_only = true;
      cobol = false;
    } else {
      std::cerr << "usage: bench [--n 10000,100000,1000000] [--dir DIR] [--seed S] [--no-cobol] [--write-only]\n";
      return 2;
    }
  }
  // Noted before `dir` is filled in, so that only a folder made here is removed at the end, not
  // one given with --dir.
  const bool made_dir = dir.empty();
  if (dir.empty()) {
    std::string t = (fs::temp_directory_path() / "hrb-bench-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs the string's own writable buffer.
    dir = mkdtemp(t.data());
  }
  fs::create_directories(dir);
  const fs::path cob = cobol ? build_cobol(dir) : fs::path();

  std::cout << "# File layer bench\n\nMachine: " << sysconf(_SC_NPROCESSORS_ONLN) << " processors (nproc), " << cpu_model()
            << "; SQLite " << sqlite3_libversion() << "; GnuCOBOL " << (cob.empty() ? "not run" : "with Berkeley DB") << "; seed "
            << seed << ".\nFigures are records per second (higher is better); ratio = layer / raw SQLite.\n";
  for (std::size_t n : sizes) {
    // Each size starts from new files, even if an earlier run in the same folder broke off.
    remove_work_files(dir);
    const Data d = generate(n, seed);
    const Results layer = run_layer(d, dir, write_only);
    if (write_only) {
      const Result& w = layer.at("write");
      std::printf("\nN = %zu: layer write %zu records in %.3f s (%.0f per second)\n", n, w.count, w.seconds, w.rate());
      continue;
    }
    const Results raw = run_sqlite(d, dir);
    const Results cobres = cob.empty() ? Results{} : run_cobol(d, dir, cob);
    std::cout << "\n## N = " << n << "\n\n| operation | records | file layer | raw SQLite | GnuCOBOL | layer / SQLite | layer seconds |\n"
              << "|---|---:|---:|---:|---:|---:|---:|\n";
    for (const std::string& op : kOps) {
      const Result& l = layer.at(op);
      char ratio[16], secs[16];
      // The floor of 1 avoids a division by zero when SQLite's rate is 0. A ratio of 1.50 means
      // the layer did half as many records again per second.
      std::snprintf(ratio, sizeof ratio, "%.2f", l.rate() / std::max(1.0, raw.at(op).rate()));
      std::snprintf(secs, sizeof secs, "%.3f", l.seconds);
      std::cout << "| " << op << " | " << l.count << " | " << rate(layer, op) << " | " << rate(raw, op) << " | "
                << rate(cobres, op) << " | " << ratio << " | " << secs << " |\n";
    }
    std::cout.flush();
  }
  remove_work_files(dir);
  fs::remove(dir / "cobench");
  // fs::remove takes only an empty folder, so the work files and the compiled program have to go
  // first.
  if (made_dir) fs::remove(dir);
  return 0;
}
