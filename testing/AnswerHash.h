// A running hash for answers too many to keep: FNV-1a over eight bytes at a time, then the
// length, so that any one word that differs changes it. Plain C++17 on its own, as the one-file
// solution's test program is built with it too.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace quembly {

constexpr std::uint64_t kHashStart = 14695981039346656037ULL;

// The hash of `bytes` continued from `hash`.
inline std::uint64_t Hashed(std::uint64_t hash, const std::string& bytes) {
  constexpr std::uint64_t kPrime = 1099511628211ULL;
  std::size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + at, 8);
    hash = (hash ^ word) * kPrime;
  }
  for (; at < bytes.size(); ++at)
    hash = (hash ^ static_cast<unsigned char>(bytes[at])) * kPrime;
  return (hash ^ bytes.size()) * kPrime;
}

}  // namespace quembly
