// Writing JSON as it goes, with texts mapped from cp1252 to UTF-8.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace quenvara::cli {

// Appends `texto` (cp1252) as a JSON string literal to `saida`.
void AcrescentaTextoJson(std::string& saida, std::string_view texto);

// Appends `utf8` (already UTF-8, such as a path given on the command line) as a JSON string.
void AcrescentaUtf8Json(std::string& saida, std::string_view utf8);

// A buffered writer to a FILE*.
class Saida {
  public:
    explicit Saida(std::FILE* arquivo) : arquivo_(arquivo) { buffer_.reserve(kLimite + 4096); }
    ~Saida() { Descarrega(); }
    Saida(const Saida&) = delete;
    Saida& operator=(const Saida&) = delete;

    std::string& Buffer() { return buffer_; }
    Saida& operator<<(std::string_view texto) {
        buffer_.append(texto);
        return *this;
    }
    Saida& operator<<(std::int64_t numero) { return *this << std::to_string(numero); }
    // Call after each unit of output; writes when the buffer is full.
    void Talvez() {
        if (buffer_.size() >= kLimite) Descarrega();
    }
    void Descarrega();

  private:
    static constexpr std::size_t kLimite = std::size_t{1} << 20;
    std::FILE* arquivo_;
    std::string buffer_;
};

}  // namespace quenvara::cli
