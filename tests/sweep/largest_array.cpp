// Prints the largest count of doubles one allocation can get in a process
// started like this one: the scale against which the limit tests choose the
// counts just below and just above what a program can hold.
#include "tests/sweep/largest_array.h"

#include <cstdio>

int main() {
  std::printf("%zu\n", sweep::largest_array());
  return 0;
}
