// The command line and the terminal as each platform gives them: the arguments as UTF-8 texts,
// and a terminal that shows UTF-8 while the program runs.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace quenvara::cli {

// Every argument, the program's name first, in UTF-8. On Windows they are read from the
// system's Unicode command line, so that names outside the ANSI code page arrive whole; on
// other systems they are the bytes given.
std::vector<std::string> ArgumentosUtf8(int argc, char** argv);

// Makes `saida` write bytes as they are: on Windows, no "\n" becomes CR LF (a CSV file's own
// CR LF would become CR CR LF).
void SaidaBinaria(std::FILE* saida);

// On Windows, switches the console's output to UTF-8 and back when it ends.
class TerminalUtf8 {
  public:
    TerminalUtf8();
    ~TerminalUtf8();
    TerminalUtf8(const TerminalUtf8&) = delete;
    TerminalUtf8& operator=(const TerminalUtf8&) = delete;

  private:
    unsigned paginaAnterior_ = 0;
};

}  // namespace quenvara::cli
