/*
 * Parses the command line, then either prints the parser's message and returns its exit code or
 * runs the game.
 */
#include <cstdio>

#include "app/Options.hpp"
#include "app/Runner.hpp"

int main(int argc, char** argv) {
  ParseResult parsed = ParseOptions(argc, argv);
  if (!parsed.options) {
    std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    std::fputc('\n', parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  return Runner(*parsed.options).Run();
}
