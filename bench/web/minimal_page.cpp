// The yardstick of the web page's load and idle figures (tests/web): the
// least an emscripten page does, built with the same compiler and served
// the same way. It writes one line to the console and stays loaded.
#include <cstdio>

int main() {
  std::puts("ready");
  return 0;
}
