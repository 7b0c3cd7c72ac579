/*
 * On Windows this reads the process's own UTF-16 command line instead of argv, turns off a
 * stream's newline translation, and keeps the console's output code page switched for the lifetime
 * of one object. Elsewhere argv passes through and the rest does nothing.
 */
#include "cli/LinhaComando.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// after windows.h, whose types it uses
#include <shellapi.h>
#endif

namespace quenvara::cli {

#ifdef _WIN32

namespace {

std::string Utf8(const wchar_t* texto) {
    const int tamanho = WideCharToMultiByte(CP_UTF8, 0, texto, -1, nullptr, 0, nullptr, nullptr);
    // The size counts the terminating zero, so 1 is an empty argument and 0 a failed conversion;
    // both give an empty string.
    if (tamanho <= 1) return {};
    std::string utf8(static_cast<std::size_t>(tamanho), '\0');
    WideCharToMultiByte(CP_UTF8, 0, texto, -1, utf8.data(), tamanho, nullptr, nullptr);
    utf8.pop_back();  // the terminating zero
    return utf8;
}

}  // namespace

std::vector<std::string> ArgumentosUtf8(int argc, char** argv) {
    int quantos = 0;
    wchar_t** largos = CommandLineToArgvW(GetCommandLineW(), &quantos);
    if (!largos) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> argumentos;
    argumentos.reserve(static_cast<std::size_t>(quantos));
    for (int i = 0; i < quantos; ++i)
        argumentos.push_back(Utf8(largos[i]));
    LocalFree(largos);
    return argumentos;
}

void SaidaBinaria(std::FILE* saida) {
    // What is already buffered goes out under the old mode before the mode changes.
    std::fflush(saida);
    _setmode(_fileno(saida), _O_BINARY);
}

TerminalUtf8::TerminalUtf8() : paginaAnterior_(GetConsoleOutputCP()) {
    if (paginaAnterior_ != 0 && paginaAnterior_ != CP_UTF8) SetConsoleOutputCP(CP_UTF8);
}

TerminalUtf8::~TerminalUtf8() {
    // The same test as in the constructor, so only a page that was really switched is put back.
    if (paginaAnterior_ != 0 && paginaAnterior_ != CP_UTF8) SetConsoleOutputCP(paginaAnterior_);
}

#else

std::vector<std::string> ArgumentosUtf8(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

void SaidaBinaria(std::FILE*) {}

TerminalUtf8::TerminalUtf8() = default;
TerminalUtf8::~TerminalUtf8() = default;

#endif

}  // namespace quenvara::cli
