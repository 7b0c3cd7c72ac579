// The lines of a record file as their bytes stand on disk, found by their numbers (from 1,
// counting every line as the loading does). A line ends at its line-feed unit, which is not
// part of it; what comes before it (a carriage return among them) is.
//
// Finding a line means counting the line feeds before it. Where every 4096th line begins is
// kept as the counting passes it, so that a later search starts near its line: while the file
// stays as it was, a line is found by reading a few megabytes at most.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/Arquivo.h"
#include "correction/FormaArquivo.h"

namespace quenvara {

class LinhasBrutas {
  public:
    // Lines longer than this are not read whole (Le refuses them).
    static constexpr std::size_t kMaximoLinha = std::size_t{64} << 20;

    struct Linha {
        std::int64_t numero = 0;
        // Where its first byte and its line feed stand in the file (the line feed: the file's
        // size, for a last line without one).
        std::int64_t inicio = 0;
        std::int64_t fim = 0;
        std::string bytes;
    };

    // Reads lines `numeros` (ascending, each once) of `arquivo`, which has the form `forma`,
    // into `linhas` (whose texts keep their room from call to call), as far as the file has
    // them: the lines after its last are left out. A line longer than kMaximoLinha is refused
    // with a Falha that says so.
    void Le(Arquivo& arquivo, const FormaArquivo& forma, std::span<const std::int64_t> numeros,
            std::vector<Linha>& linhas);

    // The places kept belong to the file as it was: forgotten when it changes.
    void Esquece() { inicios_.clear(); }

  private:
    static constexpr std::int64_t kPasso = 4096;
    // inicios_[k]: where line 1 + k * kPasso begins.
    std::vector<std::int64_t> inicios_;
};

}  // namespace quenvara
