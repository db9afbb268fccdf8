#!/bin/sh
# The strip that the package's install step runs: the symbols, and the compiler's .comment
# section, which Debian's checker finds unneeded.
exec strip --remove-section=.comment "$@"
