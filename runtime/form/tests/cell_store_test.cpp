#include "runtime/form/cell_store.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace hrb::form {
namespace {

// The store against a plain vector of strings through a long run of writes (longer, shorter,
// empty, a cell's own text again), growth and shrinking: every cell must read as the model's,
// whatever compactions ran in between.
TEST(CellStore, ReadsBackWhatWasWrittenThroughOverwritesResizesAndCompactions) {
  CellStore store;
  std::vector<std::string> model;
  std::mt19937 rng(280);
  auto check = [&](int step) {
    ASSERT_EQ(store.size(), model.size()) << step;
    for (std::size_t i = 0; i < model.size(); ++i) ASSERT_EQ(store.get(i), model[i]) << "cell " << i << " step " << step;
  };
  store.assign(50);
  model.assign(50, "");
  for (int step = 0; step < 20000; ++step) {
    const unsigned op = rng() % 100;
    if (op < 2) {   // grow or shrink the grid
      const std::size_t n = 1 + rng() % 400;
      store.resize(n);
      model.resize(n);
    } else if (op < 5 && !model.empty()) {   // a cell given another cell's text, read from the store
      const std::size_t to = rng() % model.size(), from = rng() % model.size();
      store.set(to, store.get(from));
      model[to] = model[from];
    } else if (!model.empty()) {
      const std::size_t i = rng() % model.size();
      const std::size_t len = rng() % 5 == 0 ? 0 : rng() % 40;
      std::string t(len, static_cast<char>('A' + step % 26));
      if (len > 1) t[0] = static_cast<char>(0x82), t[1] = static_cast<char>(0xA0);   // a CP932 character
      store.set(i, t);
      model[i] = t;
    }
    if (step % 997 == 0) check(step);
  }
  check(-1);
  store.resize(0);
  EXPECT_EQ(store.size(), 0u);
  store.resize(3);
  EXPECT_EQ(store.get(2), "");
}

}  // namespace
}  // namespace hrb::form
