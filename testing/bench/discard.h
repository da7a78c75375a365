// A print destination for the benchmarks (run by hand, never by the tests): every job streamed,
// every page laid out and counted, nothing drawn.
//
//   bench::Discard discard;
//   discard.install();            // after the harness, which sets its own capture
//   ... print ...; discard.pages  // the pages laid out so far
#pragma once

#include <memory>
#include <string>

#include "runtime/print/document.h"
#include "runtime/print/service.h"

namespace hrb::bench {

class Discard : public print::Renderer {
 public:
  struct Sink : print::PageSink {
    long* pages;
    explicit Sink(long* p) : pages(p) {}
    std::string page(const print::Page&) override {
      ++*pages;
      return {};
    }
    std::string finish() override { return {}; }
  };
  long pages = 0;
  bool handles(print::DestKind k) const override { return k == print::DestKind::Printer; }
  std::string render(const print::Document&, const print::Destination&) override { return {}; }
  bool streams(print::DestKind k) const override { return k == print::DestKind::Printer; }
  std::unique_ptr<print::PageSink> stream(const print::Destination&, const std::string&) override {
    return std::make_unique<Sink>(&pages);
  }
  // Every assignment goes to it.
  void install() {
    print::set_renderer(this);
    print::AssignmentMap m;
    print::Destination d;
    d.kind = print::DestKind::Printer;
    m.set_default(d);
    print::set_assignment_map(m);
  }
};

}  // namespace hrb::bench
