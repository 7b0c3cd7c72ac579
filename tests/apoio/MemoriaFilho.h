// The memory a piece of a test takes, measured in a child process of its own. The peak resident
// size of the test's own process never comes down: where a whole test program runs as one
// process (the ThreadSanitizer and Windows stages), an earlier test's peak would hide what the
// piece took. A child forked for the piece starts from the test's current size, not from its
// peak. POSIX only.
#pragma once

#ifndef _WIN32

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>

namespace quenvara::teste {

struct MedidaFilho {
    // What the piece returned, or why the child gave no measure (then `medida` is false).
    std::string relato;
    bool medida = false;
    // How far the child's peak resident size rose while the piece ran, in bytes.
    std::int64_t crescimento = 0;
};

namespace detalhe {

inline std::int64_t PicoProcesso() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return static_cast<std::int64_t>(uso.ru_maxrss) * 1024;
}

// The resident size now (Linux), or -1.
inline std::int64_t ResidenteAgora() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return -1;
    long total = 0;
    long residente = 0;
    const bool lido = std::fscanf(statm, "%ld %ld", &total, &residente) == 2;
    std::fclose(statm);
    return lido ? static_cast<std::int64_t>(residente) * sysconf(_SC_PAGESIZE) : -1;
}

}  // namespace detalhe

// Runs `peca` in a child process and measures it. The piece cannot use the test's assertions
// (they would fail in the child): it returns a short text of what it found, which the test
// compares.
inline MedidaFilho MedeEmFilho(const std::function<std::string()>& peca) {
    int canal[2];
    if (::pipe(canal) != 0) return {"no pipe", false, 0};
    const pid_t filho = ::fork();
    if (filho < 0) return {"no fork", false, 0};
    if (filho == 0) {
        ::close(canal[0]);
        std::string resposta;
        const std::int64_t inicio = detalhe::PicoProcesso();
        const std::int64_t residente = detalhe::ResidenteAgora();
        if (residente >= 0 && inicio > residente + (std::int64_t{32} << 20)) {
            // The child took its parent's peak over: it cannot tell what the piece took.
            resposta = "-\nthe child's peak is its parent's";
        } else {
            std::string relato;
            try {
                relato = peca();
            } catch (const std::exception& erro) {
                relato = std::string("exception: ") + erro.what();
            } catch (...) {
                relato = "exception";
            }
            resposta = std::to_string(detalhe::PicoProcesso() - inicio) + "\n" + relato;
        }
        for (std::size_t escrito = 0; escrito < resposta.size();) {
            const ssize_t n =
                ::write(canal[1], resposta.data() + escrito, resposta.size() - escrito);
            if (n <= 0) break;
            escrito += static_cast<std::size_t>(n);
        }
        ::_exit(0);  // no handler of the test's process runs in the child
    }
    ::close(canal[1]);
    std::string resposta;
    char bloco[4096];
    for (ssize_t n; (n = ::read(canal[0], bloco, sizeof bloco)) > 0;)
        resposta.append(bloco, static_cast<std::size_t>(n));
    ::close(canal[0]);
    int situacao = 0;
    ::waitpid(filho, &situacao, 0);
    const std::size_t quebra = resposta.find('\n');
    if (!WIFEXITED(situacao) || quebra == std::string::npos) {
        return {"the child ended abnormally (status " + std::to_string(situacao) + ")", false, 0};
    }
    if (resposta.compare(0, quebra, "-") == 0) return {resposta.substr(quebra + 1), false, 0};
    return {resposta.substr(quebra + 1), true, std::stoll(resposta.substr(0, quebra))};
}

}  // namespace quenvara::teste

#endif  // _WIN32
