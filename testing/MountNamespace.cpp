/*
 * Enters the namespace on the first call and gives that call's result, success or failure, to
 * later ones.
 */
#include "testing/MountNamespace.h"

#include <sched.h>
#include <sys/mount.h>

namespace quembly {

bool EnterPrivateMountNamespace() {
  // Without MS_PRIVATE, mounts that were shared would still pass new ones on to the machine's
  // tree.
  static const bool entered =
      unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  return entered;
}

}  // namespace quembly
