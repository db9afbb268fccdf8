// The one-file input validator for testlib (Polygon, Codeforces): the task's rules read with
// testlib's strict reader, which names the place of a mistake itself.
#include <climits>

int main(int argc, char* argv[]) {
  registerValidation(argc, argv);
  inf.readInt(2, 100, "n");
  inf.readSpace();
  inf.readInt(3, 100, "m");
  inf.readEoln();
  inf.readInt(INT_MIN, INT_MAX, "k");
  inf.readEoln();
  inf.readEof();
}
