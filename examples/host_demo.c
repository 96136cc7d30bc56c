/* A small host: loads the library through korva.h, calls a few exports and
 * prints what they return. */
#include <korva.h>
#include <stdio.h>

/* The callback takes no arguments, so its count lives at file level. */
static int callback_calls;
static void KORVA_CALL count_call(void) { ++callback_calls; }

static void print_floats(const char* label, const float* v, int n) {
  printf("%-28s", label);
  for (int i = 0; i < n; ++i) printf(" %g", v[i]);
  printf("\n");
}

int main(void) {
  const float a[4] = {1.0f, 2.0f, 3.0f, 4.0f};
  const float b[4] = {0.5f, -1.5f, 2.25f, 10.0f};
  float dest[4];

  Add_S_3(a, b, dest, 4);
  print_floats("Add_S_3 (a + b):", dest, 4);
  /* The first operand is subtracted from the second, so the first element is 0.5 - 1 = -0.5. */
  Sub_S_3(a, b, dest, 4);
  print_floats("Sub_S_3 (b - a):", dest, 4);
  Mpy_S_3(a, b, dest, 4);
  print_floats("Mpy_S_3 (a * b):", dest, 4);
  /* Works in place on the products above: 40 becomes 20. */
  Mpy_S_1(0.5f, dest, 4);
  print_floats("Mpy_S_1 (0.5 * that):", dest, 4);
  NegateAndDiv_S_1(4.0f, dest, 4);
  print_floats("NegateAndDiv_S_1 (/ 4):", dest, 4);

  int16_t samples[3] = {20000, -32768, 300};
  /* 40000 wraps to -25536, and -65536 to 0. */
  Mpy_16_1(2, samples, 3);
  printf("%-28s %d %d %d\n", "Mpy_16_1 (x 2, wraps):", samples[0], samples[1], samples[2]);

  double values[3] = {1.5, 2.5, 3.5};
  /* dbMpy1 moves the pointer it is given, so values stays behind as the base for measuring the
     advance. */
  double* cursor = values;
  dbMpy1(2.0, &cursor, 2);
  printf("%-28s %g %g %g, cursor advanced %d elements\n", "dbMpy1 (x 2, 2 elements):", values[0],
         values[1], values[2], (int)(cursor - values));

  CallBack(count_call);
  printf("%-28s %d\n", "CallBack calls:", callback_calls);
  return 0;
}
