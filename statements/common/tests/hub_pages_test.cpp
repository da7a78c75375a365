// The page walk of the three hubs: which ticked page follows when a page closes (the screens
// two page numbers share passed over), and what a processing number opens and ticks.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "statements/HRB150/hub.h"
#include "statements/HRB160/hub.h"
#include "statements/HRB170/hub.h"
#include "statements/common/hub_pages.h"

namespace hrb::statements {
namespace {

struct Hub {
  const char* name;
  const HubPages& pages;
};
const Hub kGeneral{"HRB150", hrb150::kHubPages};
const Hub kRealEstate{"HRB160", hrb160::kHubPages};
const Hub kFarm{"HRB170", hrb170::kHubPages};

std::vector<bool> ticked(const Hub& hub, std::initializer_list<int> pages) {
  std::vector<bool> t(static_cast<std::size_t>(hub.pages.count()));
  for (int p : pages) t[static_cast<std::size_t>(p - 1)] = true;
  return t;
}

int next(const Hub& hub, std::initializer_list<int> ticks, int from, int code) {
  const std::vector<bool> t = ticked(hub, ticks);
  const std::unique_ptr<bool[]> flags(new bool[t.size()]);
  for (std::size_t i = 0; i < t.size(); ++i) flags[i] = t[i];
  return walk_next(hub.pages, {flags.get(), t.size()}, from, code, hub.pages.screen_of(from));
}

TEST(PageWalk, NextPageByExitCode) {
  struct Case { const char* name; const Hub& hub; std::initializer_list<int> ticks; int from, code, want; };
  const Case cases[] = {
      {"next ticked page", kGeneral, {3, 5, 9}, 5, 1, 9},
      {"previous ticked page", kGeneral, {3, 5, 9}, 5, 2, 3},
      {"last blue page, next: the walk ends", kGeneral, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 14, 1, 0},
      {"never wraps back", kGeneral, {1, 2}, 2, 1, 0},
      {"from 15, previous, nothing below", kGeneral, {15, 16, 17}, 15, 2, 0},
      {"8 and 23 share a screen: 23 passed over", kGeneral, {8, 23}, 8, 1, 0},
      {"10 and 24 share a screen, a later page still found", kGeneral, {10, 24, 25}, 10, 1, 25},
      {"another exit code ends it", kGeneral, {3, 5, 9}, 5, 0, 0},
      {"exit code 9 ends it too", kGeneral, {3, 5, 9}, 5, 9, 0},
      {"the screen 1 and 15 share, walked from 1", kGeneral, {1, 15}, 1, 1, 0},
      {"4 and 15 share a screen: 15 passed over", kRealEstate, {4, 15, 16}, 4, 1, 16},
      {"6 and 19 share a screen, walked back", kRealEstate, {6, 19}, 19, 2, 0},
      {"the blue pages one after another", kRealEstate, {10, 11, 12}, 10, 1, 11},
      {"1 and 17 share a screen", kFarm, {1, 17}, 1, 1, 0},
      {"14 and 25 share a screen, 26 found", kFarm, {14, 25, 26}, 14, 1, 26},
      {"previous over unticked pages", kFarm, {2, 16}, 16, 2, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(next(c.hub, c.ticks, c.from, c.code), c.want) << c.hub.name << ": " << c.name;
}

TEST(PageWalk, ProcessingNumbers) {
  struct Case { const Hub& hub; long long number; int open, from, to; };
  const Case cases[] = {
      {kGeneral, 1, 1, 1, 1},       {kGeneral, 25, 25, 25, 25},   {kGeneral, 80, 1, 1, 14},
      {kGeneral, 90, 15, 15, 25},   {kGeneral, 0, 0, 0, 0},       {kGeneral, 26, 0, 0, 0},
      {kGeneral, 85, 0, 0, 0},      {kGeneral, -5, 0, 0, 0},      {kRealEstate, 17, 17, 17, 17},
      {kRealEstate, 18, 0, 0, 0},   {kRealEstate, 20, 0, 0, 0},   {kRealEstate, 21, 0, 0, 0},   {kRealEstate, 80, 1, 1, 11},  {kRealEstate, 90, 12, 12, 20},
      {kFarm, 26, 26, 26, 26},      {kFarm, 27, 0, 0, 0},         {kFarm, 80, 1, 1, 16},
      {kFarm, 90, 17, 17, 26},
  };
  for (const Case& c : cases) {
    const PageChoice got = choose_pages(c.hub.pages, c.number);
    EXPECT_EQ(got.open, c.open) << c.hub.name << " " << c.number;
    EXPECT_EQ(got.tick_from, c.from) << c.hub.name << " " << c.number;
    EXPECT_EQ(got.tick_to, c.to) << c.hub.name << " " << c.number;
  }
}

}  // namespace
}  // namespace hrb::statements
