/* The floor of quembly-gen --solve as a whole process: a plain C program, linked as dynamically
   as any, that reads its standard input and writes the answer's bytes (read from the file named
   by its argument) with one fwrite. */
#include <stdio.h>

int main(int argc, char** argv) {
  static char input[64], answer[1 << 17];
  if (argc != 2) return 2;
  (void)fread(input, 1, sizeof input, stdin);
  FILE* file = fopen(argv[1], "rb");
  if (file == NULL) return 1;
  const size_t size = fread(answer, 1, sizeof answer, file);
  fclose(file);
  return fwrite(answer, 1, size, stdout) == size ? 0 : 1;
}
