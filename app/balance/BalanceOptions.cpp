/*
 * Checks the level range and policy names given as text. ParseLevels splits at the first dash and
 * leaves each number to ParseLevel.
 */
#include "app/balance/BalanceOptions.h"

#include <charconv>

namespace rp {

namespace {

bool ParseLevel(std::string_view text, int& level) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, level);
  // ptr must reach the end, so "5x" fails, as does "1-2-3", whose second part is "2-3".
  return ec == std::errc() && ptr == end && level >= 1 && level <= BalanceOptions::kMaxLevel;
}

}  // namespace

bool BalanceOptions::ParseLevels(const std::string& text, int& first, int& last) {
  const std::string_view whole(text);
  const std::size_t dash = whole.find('-');
  int a = 0, b = 0;
  if (dash == std::string_view::npos) {
    if (!ParseLevel(whole, a)) return false;
    b = a;
  } else if (!ParseLevel(whole.substr(0, dash), a) || !ParseLevel(whole.substr(dash + 1), b) || a > b) {
    return false;
  }
  // Set only on success; a rejected text leaves the caller's values alone.
  first = a;
  last = b;
  return true;
}

bool BalanceOptions::KnownPolicy(const std::string& name) {
  return name == "thrifty" || name == "none" || name == "spender";
}

}  // namespace rp
