// A tiny writer of LZH archives for the tests: stored entries (method -lh0-, or -lhd- for a
// folder) with level-0 headers, names as given (CP932, "\" between folders).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hrb::testing {

class LzhWriter {
 public:
  LzhWriter& file(std::string_view name, std::string_view data) { return add("-lh0-", name, data); }
  LzhWriter& folder(std::string_view name) { return add("-lhd-", name, {}); }
  // The archive's bytes, ended by the 0 byte that closes an archive.
  std::string bytes() const { return out_ + std::string(1, '\0'); }

 private:
  static std::uint16_t crc16(std::string_view d) {
    std::uint16_t c = 0;
    for (unsigned char b : d) {
      c ^= b;
      for (int i = 0; i < 8; ++i) c = (c & 1) ? static_cast<std::uint16_t>((c >> 1) ^ 0xA001) : static_cast<std::uint16_t>(c >> 1);
    }
    return c;
  }
  static void le32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
  }
  LzhWriter& add(std::string_view method, std::string_view name, std::string_view data) {
    std::string h(method);
    le32(h, static_cast<std::uint32_t>(data.size()));   // stored: packed size = original size
    le32(h, static_cast<std::uint32_t>(data.size()));
    le32(h, 0x58810000);                                  // MS-DOS date and time (2024-04-01)
    h.push_back(0x20);                                    // attribute: archive
    h.push_back(0);                                       // header level 0
    h.push_back(static_cast<char>(name.size()));
    h.append(name);
    const std::uint16_t crc = crc16(data);
    h.push_back(static_cast<char>(crc & 0xFF));
    h.push_back(static_cast<char>(crc >> 8));
    unsigned sum = 0;
    for (unsigned char b : h) sum += b;
    out_.push_back(static_cast<char>(h.size()));
    out_.push_back(static_cast<char>(sum & 0xFF));
    out_ += h;
    out_ += data;
    return *this;
  }
  std::string out_;
};

}  // namespace hrb::testing
