// The one error type of the core. It carries the exact text the user is to see, in cp1252
// (the archive component's fixed English texts, or a Portuguese text naming the file that
// failed). The desktop shows it in its error box; the command-line program prints it.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "base/Texto.h"

namespace quenvara {

class Falha : public std::exception {
  public:
    explicit Falha(std::string texto) : texto_(std::move(texto)) {}
    explicit Falha(std::string_view texto) : texto_(texto) {}
    explicit Falha(const char* texto) : texto_(texto) {}

    // The text in cp1252.
    const std::string& Texto() const noexcept { return texto_; }
    const char* what() const noexcept override { return texto_.c_str(); }

  private:
    std::string texto_;
};

// What the user is told of a failure that carries no text of its own (cp1252): no memory left,
// and anything else unforeseen.
inline constexpr std::string_view kTextoMemoriaInsuficiente =
    "Memória insuficiente para concluir a operação"_cp;
inline constexpr std::string_view kTextoErroInesperado = "Ocorreu um erro inesperado"_cp;

}  // namespace quenvara
