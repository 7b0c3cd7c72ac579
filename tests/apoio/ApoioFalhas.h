// Ways to make the file system fail under the code, for the tests of failing writes and
// unreadable files, none of which needs a change to the program (the private temporary folder
// whose leftovers a test can see is teste::TemporarioPrivado):
// - a limit on the size of every file the process writes (RLIMIT_FSIZE, with SIGXFSZ ignored),
//   so that a write fails once a file would pass N bytes, as on a full disk;
// - a tiny tmpfs mounted in a mount namespace of the test's own (root only; the test is skipped
//   otherwise), to fill up for real or to make read-only;
// - running for a while as another user, so that root meets permissions too.
// POSIX only: on Windows the tests that need them are skipped.
#pragma once

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

#include "apoio/ApoioTestes.h"

namespace quenvara::teste {

#ifndef _WIN32

// No file of this process may grow past `bytes` while it lives: the write that would pass the
// limit fails with EFBIG, as one fails on a full disk.
class LimiteTamanhoArquivo {
  public:
    explicit LimiteTamanhoArquivo(std::uint64_t bytes) {
        sinalAnterior_ = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &anterior_);
        rlimit limite = anterior_;
        limite.rlim_cur = static_cast<rlim_t>(bytes);
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~LimiteTamanhoArquivo() {
        setrlimit(RLIMIT_FSIZE, &anterior_);
        signal(SIGXFSZ, sinalAnterior_);
    }
    LimiteTamanhoArquivo(const LimiteTamanhoArquivo&) = delete;
    LimiteTamanhoArquivo& operator=(const LimiteTamanhoArquivo&) = delete;

  private:
    rlimit anterior_{};
    sighandler_t sinalAnterior_ = SIG_DFL;
};

// Whether this process may mount file systems: it then has a mount namespace of its own, so a
// mount vanishes with the process however the test ends.
inline bool PodeMontar() {
    static const bool pode = [] {
        if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0) return false;
        return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    return pode;
}

// A tmpfs of `bytes` mounted on a new folder while it lives. Check Montado() (the test skips
// when mounting is not possible).
class SistemaArquivosMinusculo {
  public:
    explicit SistemaArquivosMinusculo(std::uint64_t bytes) {
        if (!PodeMontar()) return;
        const std::string opcoes = "size=" + std::to_string(bytes) + ",mode=0755";
        montado_ = ::mount("tmpfs", pasta_.Caminho().c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                           opcoes.c_str()) == 0;
    }
    ~SistemaArquivosMinusculo() {
        if (montado_) ::umount2(pasta_.Caminho().c_str(), MNT_DETACH);
    }
    SistemaArquivosMinusculo(const SistemaArquivosMinusculo&) = delete;
    SistemaArquivosMinusculo& operator=(const SistemaArquivosMinusculo&) = delete;

    bool Montado() const { return montado_; }
    const std::filesystem::path& Caminho() const { return pasta_.Caminho(); }
    std::filesystem::path operator/(std::string_view nome) const { return pasta_ / nome; }

    std::uint64_t Livre() const {
        struct statvfs info {};
        ::statvfs(pasta_.Caminho().c_str(), &info);
        return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
    }

    // Fills the file system with a file of its own until only `livre` bytes (rounded down to
    // whole pages) are free.
    void DeixaLivre(std::uint64_t livre) {
        const std::filesystem::path enchimento = pasta_ / ".enchimento";
        std::filesystem::remove(enchimento);
        const std::uint64_t agora = Livre();
        if (agora > livre) EscreveArquivo(enchimento, std::string(agora - livre, 'e'));
    }
    void RemoveEnchimento() { std::filesystem::remove(pasta_ / ".enchimento"); }

    // Makes the file system read-only (or writable again).
    void SomenteLeitura(bool sim) {
        const unsigned long base = MS_REMOUNT | MS_NOSUID | MS_NODEV;
        ::mount(nullptr, pasta_.Caminho().c_str(), nullptr, sim ? base | MS_RDONLY : base, nullptr);
    }

  private:
    PastaTemporaria pasta_;
    bool montado_ = false;
};

// While it lives, the process acts on files as the user "nobody" (only for root; Ativo() says
// whether it did).
class ComoOutroUsuario {
  public:
    ComoOutroUsuario() {
        if (::geteuid() == 0) ativo_ = ::seteuid(65534) == 0;
    }
    ~ComoOutroUsuario() {
        if (ativo_) static_cast<void>(::seteuid(0));
    }
    ComoOutroUsuario(const ComoOutroUsuario&) = delete;
    ComoOutroUsuario& operator=(const ComoOutroUsuario&) = delete;
    bool Ativo() const { return ativo_; }

  private:
    bool ativo_ = false;
};

#endif  // _WIN32

// `tamanho` bytes of entries of random bytes (never a line end, a code 0 or a blank at either
// end), each followed by CR LF as a list file holds them: text that does not compress.
inline std::vector<std::string> EntradasAleatorias(std::size_t tamanho, std::mt19937& gerador) {
    std::uniform_int_distribution<int> byte(33, 255);
    std::vector<std::string> entradas;
    while (tamanho >= 3) {
        std::size_t comprimento = std::min<std::size_t>(tamanho - 2, 120);
        if (tamanho - 2 - comprimento > 0 && tamanho - 2 - comprimento < 3) comprimento -= 3;
        std::string entrada(comprimento, ' ');
        for (char& c : entrada)
            c = static_cast<char>(byte(gerador));
        entradas.push_back(std::move(entrada));
        tamanho -= comprimento + 2;
    }
    return entradas;
}

}  // namespace quenvara::teste
