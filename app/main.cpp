/*
 * Passes the arguments after the program name to Main, as views into argv.
 */
#include <string_view>
#include <vector>

#include "app.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  return deckrunner::Main(args);
}
