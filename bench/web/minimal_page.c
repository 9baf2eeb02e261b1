/* The yardstick of bench/web/page_bench.js: the smallest emscripten page
   that does something, a main that writes one line into the page. It is
   built on the machine that measures, with the same emscripten as mesh3's
   page. */
#include <emscripten.h>

int main(void) {
  EM_ASM(document.getElementById("out").textContent = "ready";);
  return 0;
}
