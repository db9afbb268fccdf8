// Test support: whether this build runs under AddressSanitizer. The exhaustive proofs over every
// board and limit take minutes of every core in a plain build and many times that under the
// sanitizer, so there they sweep a sample of the limits (those where boards change) instead.
#pragma once

namespace quembly {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

}  // namespace quembly
