# The shell tests' one way to report, sourced by each with its name set first:
#   test_name=streams; source "$(dirname "$0")/../scripts/test_lib.sh"
# fail MESSAGE: a failure, counted, and the test goes on; die MESSAGE: a failure that ends it;
# expect STATUS MESSAGE COMMAND...: COMMAND must end with STATUS and say MESSAGE on standard
# error (its standard output is dropped); finish SUMMARY: status 1 after any failure, else the
# summary on standard output.
# shellcheck shell=bash
: "${test_name:?each test sets test_name before it sources test_lib.sh}"
failures=0
# The test's own standard error, wherever a command's own is sent.
exec 9>&2

fail() {
  echo "$test_name: $*" >&9
  failures=$((failures + 1))
}

die() {
  echo "$test_name: $*" >&9
  exit 1
}

expect() {
  local want=$1 message=$2
  shift 2
  local err status
  err=$("$@" 2>&1 >/dev/null)
  status=$?
  if [ "$status" -ne "$want" ] || [ "$err" != "$message" ]; then
    fail "$*: status $status, '$err'; expected $want, '$message'"
  fi
}

finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$test_name: $failures failure(s)" >&9
    exit 1
  fi
  echo "$test_name: $*"
}
