// Test support: whether a folder's advisory lock (flock) is held by someone now, as another
// writer of the folder would find when it asks for the lock.
#pragma once

#include <string>

namespace quembly {

// True while another descriptor holds `folder`'s exclusive or shared lock.
[[nodiscard]] bool LockIsHeld(const std::string& folder);

}  // namespace quembly
