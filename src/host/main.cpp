#include <cstdio>

int main() {
  std::puts("quorbel " QUORBEL_VERSION);
  return 0;
}
