/*
 * Wraps a C stream so that failures come out as an error code or as an exception carrying the
 * path. Opening goes through AbreNoSistema, where the two platforms' ways meet; both leave the
 * reason in errno, which ErroAtual turns into an error code. Reading, writing, seeking and syncing
 * need an open file, since they pass arquivo_ on unchecked, while Fecha and the destructor accept
 * a closed one.
 */
#include "base/Arquivo.h"

#include <cerrno>
#include <utility>

#include "base/Falha.h"
#include "base/SistemaArquivos.h"
#include "base/Texto.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quenvara {

namespace {

// To be called before any other library call, which could overwrite errno.
std::error_code ErroAtual() {
    return {errno, std::generic_category()};
}

#ifdef _WIN32

std::FILE* AbreNoWindows(const std::filesystem::path& caminho, Arquivo::Modo modo) {
    switch (modo) {
        case Arquivo::Modo::LeituraCompartilhada:
            return _wfsopen(caminho.c_str(), L"rb", _SH_DENYWR);
        case Arquivo::Modo::Escrita:
            return _wfsopen(caminho.c_str(), L"wb", _SH_DENYWR);
        case Arquivo::Modo::CriacaoExclusiva: {
            int fd = -1;
            if (_wsopen_s(&fd, caminho.c_str(), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY,
                          _SH_DENYRW, _S_IREAD | _S_IWRITE) != 0) {
                return nullptr;
            }
            // On success the stream takes over the descriptor, so it is closed by hand only when
            // _fdopen fails.
            std::FILE* arquivo = _fdopen(fd, "w+b");
            if (!arquivo) _close(fd);
            return arquivo;
        }
    }
    return nullptr;
}

// The C runtime calls "access denied" a file that another program holds and a folder alike;
// errno is made to say which it was (_doserrno keeps the system's own code).
void DistingueRecusa(const std::filesystem::path& caminho) {
    if (errno != EACCES) return;
    // Saved first, because is_directory below makes system calls of its own that may replace it.
    const unsigned long codigo = _doserrno;
    std::error_code erro;
    if (codigo == ERROR_SHARING_VIOLATION || codigo == ERROR_LOCK_VIOLATION) {
        errno = EBUSY;
    } else if (std::filesystem::is_directory(caminho, erro)) {
        errno = EISDIR;
    } else {
        errno = EACCES;
    }
}

#endif

std::FILE* AbreNoSistema(const std::filesystem::path& caminho, Arquivo::Modo modo) {
#ifdef _WIN32
    std::FILE* arquivo = AbreNoWindows(caminho, modo);
    if (!arquivo) DistingueRecusa(caminho);
    return arquivo;
#else
    switch (modo) {
        case Arquivo::Modo::LeituraCompartilhada: {
            std::FILE* arquivo = std::fopen(caminho.c_str(), "rb");
            if (!arquivo) return nullptr;
            struct stat info {};
            // Opening a folder for reading can succeed here, and the error would then come only at
            // the first read. errno is set after fclose, which may change it.
            if (fstat(fileno(arquivo), &info) == 0 && S_ISDIR(info.st_mode)) {
                std::fclose(arquivo);
                errno = EISDIR;
                return nullptr;
            }
            return arquivo;
        }
        case Arquivo::Modo::Escrita:
            return std::fopen(caminho.c_str(), "wb");
        case Arquivo::Modo::CriacaoExclusiva: {
            // O_EXCL turns an existing file into an error, 0600 keeps the new one to its owner,
            // and O_CLOEXEC keeps the descriptor from programs started by exec.
            const int fd = ::open(caminho.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
            if (fd < 0) return nullptr;
            std::FILE* arquivo = ::fdopen(fd, "w+b");
            if (!arquivo) ::close(fd);
            return arquivo;
        }
    }
    return nullptr;
#endif
}

}  // namespace

// A failed close goes unreported here; after writing, call Fecha to learn of it.
Arquivo::~Arquivo() {
    if (arquivo_) std::fclose(arquivo_);
}

Arquivo::Arquivo(Arquivo&& outro) noexcept
    : arquivo_(std::exchange(outro.arquivo_, nullptr)), caminho_(std::move(outro.caminho_)) {}

Arquivo& Arquivo::operator=(Arquivo&& outro) noexcept {
    if (this != &outro) {
        // The file held so far is closed before its handle is overwritten; without the
        // self-assignment test this would close the very file being moved.
        if (arquivo_) std::fclose(arquivo_);
        arquivo_ = std::exchange(outro.arquivo_, nullptr);
        caminho_ = std::move(outro.caminho_);
    }
    return *this;
}

Arquivo Arquivo::TentaAbrir(const std::filesystem::path& caminho, Modo modo,
                            std::error_code& erro) {
    erro.clear();
    // Cleared so that an old value cannot pass for the cause of this failure. If it is still zero
    // afterwards, io_error stands in, so a failed open never leaves `erro` empty.
    errno = 0;
    std::FILE* arquivo = AbreNoSistema(caminho, modo);
    if (!arquivo) {
        erro = errno ? ErroAtual() : std::make_error_code(std::errc::io_error);
        return {};
    }
    return Arquivo(arquivo, caminho);
}

Arquivo Arquivo::Abre(const std::filesystem::path& caminho, Modo modo) {
    std::error_code erro;
    Arquivo arquivo = TentaAbrir(caminho, modo, erro);
    if (erro) {
        LancaFalhaArquivo(modo == Modo::LeituraCompartilhada ? "abrir" : "criar", caminho, erro);
    }
    return arquivo;
}

void Arquivo::FalhaLeitura(std::error_code erro) const {
    LancaFalhaArquivo("ler", caminho_, erro);
}

void Arquivo::FalhaEscrita(std::error_code erro) const {
    LancaFalhaArquivo("gravar", caminho_, erro);
}

std::size_t Arquivo::Le(void* destino, std::size_t tamanho) {
    errno = 0;
    const std::size_t lidos = std::fread(destino, 1, tamanho, arquivo_);
    // A short count alone may just be the end of the file; ferror tells the two apart.
    if (lidos < tamanho && std::ferror(arquivo_)) {
        FalhaLeitura(errno ? ErroAtual() : std::make_error_code(std::errc::io_error));
    }
    return lidos;
}

// Success means only that the C library took the bytes: a full disk may show up later, in
// Descarrega or Fecha.
void Arquivo::Escreve(const void* origem, std::size_t tamanho) {
    if (tamanho == 0) return;
    errno = 0;
    if (std::fwrite(origem, 1, tamanho, arquivo_) != tamanho) {
        FalhaEscrita(errno ? ErroAtual() : std::make_error_code(std::errc::io_error));
    }
}

// The 64-bit calls are needed because ftell returns a long, which is 32 bits wide on Windows.
std::int64_t Arquivo::Posicao() {
#ifdef _WIN32
    const std::int64_t posicao = _ftelli64(arquivo_);
#else
    const std::int64_t posicao = ftello(arquivo_);
#endif
    if (posicao < 0) FalhaLeitura(ErroAtual());
    return posicao;
}

// On a stream open for both, C requires a repositioning such as this one between a read and a
// following write, and this or a flush the other way round.
void Arquivo::Posiciona(std::int64_t posicao) {
#ifdef _WIN32
    const int resultado = _fseeki64(arquivo_, posicao, SEEK_SET);
#else
    const int resultado = fseeko(arquivo_, static_cast<off_t>(posicao), SEEK_SET);
#endif
    if (resultado != 0) FalhaLeitura(ErroAtual());
}

std::int64_t Arquivo::Tamanho() {
    // fstat sees only what has left the stream's buffer: with 100 bytes still buffered in a new
    // file it would report 0.
    if (std::fflush(arquivo_) != 0) FalhaEscrita(ErroAtual());
#ifdef _WIN32
    struct _stat64 info {};
    if (_fstat64(_fileno(arquivo_), &info) != 0) FalhaLeitura(ErroAtual());
#else
    struct stat info {};
    if (fstat(fileno(arquivo_), &info) != 0) FalhaLeitura(ErroAtual());
#endif
    return static_cast<std::int64_t>(info.st_size);
}

void Arquivo::Descarrega() {
    errno = 0;
    // The flush comes first because the sync reaches only the bytes the system already has.
    if (std::fflush(arquivo_) != 0) FalhaEscrita(ErroAtual());
#ifdef _WIN32
    if (_commit(_fileno(arquivo_)) != 0) FalhaEscrita(ErroAtual());
#else
    // EINVAL and EROFS tell that the target does not support syncing, as some special files do
    // not, so they are not raised.
    if (::fsync(fileno(arquivo_)) != 0 && errno != EINVAL && errno != EROFS) {
        FalhaEscrita(ErroAtual());
    }
#endif
}

// Offset 0 with length 0 means the whole file up to its end. The result of sync_file_range is
// dropped: it merely starts the writing, and Descarrega does the real sync.
void Arquivo::IniciaDescarga() {
    if (std::fflush(arquivo_) != 0) FalhaEscrita(ErroAtual());
#ifdef __linux__
    ::sync_file_range(fileno(arquivo_), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

void Arquivo::Fecha() {
    if (!arquivo_) return;
    // arquivo_ is emptied before fclose, which releases the stream even when it fails; otherwise
    // the destructor would close it a second time. It also makes a repeated Fecha do nothing.
    std::FILE* arquivo = std::exchange(arquivo_, nullptr);
    errno = 0;
    if (std::fclose(arquivo) != 0) {
        FalhaEscrita(errno ? ErroAtual() : std::make_error_code(std::errc::io_error));
    }
}

}  // namespace quenvara
