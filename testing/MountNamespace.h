// Test support: a private mount namespace for the tests that mount a tmpfs as root, so that a
// mount (and anything a faulty step does inside it) never reaches the machine's own tree.
#pragma once

namespace quembly {

// Moves this test program into a mount namespace of its own, once, with every mount private to
// it; false (and errno) where that is not allowed.
[[nodiscard]] bool EnterPrivateMountNamespace();

}  // namespace quembly
