#include "base/SistemaArquivos.h"

#include <cerrno>
#include <random>
#include <thread>

#include "base/Arquivo.h"
#include "base/Falha.h"
#include "base/Texto.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quenvara {

namespace fs = std::filesystem;

std::string TextoDoCaminho(const fs::path& caminho) {
    const std::u8string utf8 = caminho.u8string();
    return Utf8ParaCp1252(
        std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

fs::path CaminhoDoTexto(std::string_view texto) {
    const std::string utf8 = Cp1252ParaUtf8(texto);
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string DescricaoErro(std::error_code erro) {
    if (erro.category() == std::generic_category() || erro.category() == std::system_category()) {
        switch (erro.default_error_condition().value()) {
            case ENOENT:
                return std::string("arquivo ou pasta não encontrado"_cp);
            case EACCES:
            case EPERM:
                return std::string("acesso negado"_cp);
            case ENOSPC:
                return std::string("não há espaço livre no disco"_cp);
            case EROFS:
                return std::string("o disco só permite leitura"_cp);
            case EISDIR:
                return std::string("é uma pasta, não um arquivo"_cp);
            case ENOTDIR:
                return std::string("o caminho não é uma pasta"_cp);
            case EEXIST:
                return std::string("o arquivo já existe"_cp);
            case EIO:
                return std::string("erro de leitura ou gravação no disco"_cp);
            case EBUSY:
                return std::string("o arquivo está em uso por outro programa"_cp);
            case ENAMETOOLONG:
                return std::string("o nome é longo demais"_cp);
#ifdef EDQUOT
            case EDQUOT:
                return std::string("a cota de disco foi excedida"_cp);
#endif
            case EFBIG:
                return std::string("o arquivo é grande demais"_cp);
            default:
                break;
        }
    }
    return std::string("erro do sistema "_cp) + std::to_string(erro.value());
}

namespace {

std::string TextoFalhaArquivo(std::string_view acao, const fs::path& caminho, std::error_code erro,
                              std::string_view complemento) {
    std::string texto;
    texto.append("Não foi possível "_cp);
    texto.append(acao);
    texto.append(" o arquivo \"");
    texto.append(TextoDoCaminho(caminho));
    texto.append("\": ");
    texto.append(DescricaoErro(erro));
    texto.append(complemento);
    return texto;
}

// True when `caminho` lies in `pasta`, comparing the names as given.
bool Dentro(const fs::path& caminho, const fs::path& pasta) {
    const fs::path relativo =
        caminho.lexically_normal().lexically_relative(pasta.lexically_normal());
    return !relativo.empty() && *relativo.begin() != "..";
}

}  // namespace

FalhaArquivo::FalhaArquivo(std::string_view acao, fs::path caminho, std::error_code erro,
                           std::string_view complemento)
    : Falha(TextoFalhaArquivo(acao, caminho, erro, complemento)),
      acao_(acao),
      caminho_(std::move(caminho)),
      erro_(erro) {}

void LancaFalhaArquivo(std::string_view acao, const fs::path& caminho, std::error_code erro) {
    throw FalhaArquivo(acao, caminho, erro);
}

void detalhe::LancaFalhaEmNomeDe(const fs::path& nome, const FalhaArquivo& falha) {
    std::error_code erro;
    const fs::path temporaria = fs::temp_directory_path(erro);
    std::string complemento;
    // Named only when it is not where the user's file is anyway.
    const fs::path pastaDoNome = nome.has_parent_path() ? nome.parent_path() : fs::path(".");
    if (!erro && Dentro(falha.Caminho(), temporaria) && !Dentro(pastaDoNome, temporaria)) {
        fs::path pasta = temporaria.lexically_normal();
        if (!pasta.has_filename()) pasta = pasta.parent_path();  // written with a final "/"
        complemento.append(" (na pasta temporária do sistema, \""_cp);
        complemento.append(TextoDoCaminho(pasta));
        complemento.append("\")");
    }
    throw FalhaArquivo(falha.Acao(), nome, falha.Erro(), complemento);
}

namespace {

std::string NomeAleatorio(std::string_view prefixo) {
    static constexpr char kLetras[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static thread_local std::mt19937_64 gerador{std::random_device{}()};
    std::string nome(prefixo);
    std::uniform_int_distribution<int> letra(0, sizeof(kLetras) - 2);
    for (int i = 0; i < 10; ++i)
        nome.push_back(kLetras[letra(gerador)]);
    return nome;
}

// Makes a closed file's contents durable on the disk before it takes another file's place.
// The new file was made private (it started as a unique temporary file); it takes the
// permissions of the file it replaces, or those of a newly created file.
void DaPermissoesDoDestino([[maybe_unused]] const fs::path& novo,
                           [[maybe_unused]] const fs::path& destino) {
#ifndef _WIN32
    std::error_code erro;
    fs::perms permissoes = fs::status(destino, erro).permissions();
    if (erro || permissoes == fs::perms::unknown) {
        const mode_t mascara = ::umask(0);
        ::umask(mascara);
        permissoes = static_cast<fs::perms>(0666 & ~mascara);
    }
    fs::permissions(novo, permissoes, fs::perm_options::replace, erro);
#endif
}

void DescarregaArquivo(const fs::path& caminho) {
#ifdef _WIN32
    // Windows flushes a file only through a handle that may write it.
    const HANDLE arquivo = CreateFileW(caminho.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (arquivo == INVALID_HANDLE_VALUE) {
        LancaFalhaArquivo("abrir", caminho,
                          {static_cast<int>(GetLastError()), std::system_category()});
    }
    const bool descarregado = FlushFileBuffers(arquivo);
    const DWORD codigo = GetLastError();
    CloseHandle(arquivo);
    if (!descarregado) {
        LancaFalhaArquivo("gravar", caminho, {static_cast<int>(codigo), std::system_category()});
    }
#else
    Arquivo arquivo = Arquivo::Abre(caminho, Arquivo::Modo::LeituraCompartilhada);
    arquivo.Descarrega();
#endif
}

void DescarregaPasta([[maybe_unused]] const fs::path& pasta) noexcept {
#ifndef _WIN32
    const int fd = ::open(pasta.empty() ? "." : pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
}

// Renames in one step, replacing `destino` when it exists.
std::error_code Renomeia(const fs::path& origem, const fs::path& destino) {
#ifdef _WIN32
    if (MoveFileExW(origem.c_str(), destino.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return {};
    }
    const DWORD codigo = GetLastError();
    if (codigo == ERROR_NOT_SAME_DEVICE) return std::make_error_code(std::errc::cross_device_link);
    return {static_cast<int>(codigo), std::system_category()};
#else
    std::error_code erro;
    fs::rename(origem, destino, erro);
    return erro;
#endif
}

// Copies `origem` over `destino` and makes the copy durable. Written through Arquivo, so that a
// full disk is reported as such (the library's copy reports a short copy as a mere I/O error).
void CopiaDuravel(const fs::path& origem, const fs::path& destino) {
    Arquivo entrada = Arquivo::Abre(origem, Arquivo::Modo::LeituraCompartilhada);
    Arquivo saida = Arquivo::Abre(destino, Arquivo::Modo::Escrita);
    std::string bloco(std::size_t{1} << 20, '\0');
    while (const std::size_t lidos = entrada.Le(bloco.data(), bloco.size()))
        saida.Escreve(bloco.data(), lidos);
    saida.Descarrega();
    saida.Fecha();
}

}  // namespace

fs::path CriaArquivoUnico(const fs::path& pasta, std::string_view prefixo) {
    std::error_code erro;
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        const fs::path candidato = pasta / NomeAleatorio(prefixo);
        Arquivo arquivo = Arquivo::TentaAbrir(candidato, Arquivo::Modo::CriacaoExclusiva, erro);
        if (arquivo.Aberto()) {
            arquivo.Fecha();
            return candidato;
        }
        if (erro != std::errc::file_exists) break;
    }
    LancaFalhaArquivo("criar", pasta / (std::string(prefixo) + "*"), erro);
}

fs::path CriaPastaTemporaria(std::string_view prefixo) {
    std::error_code erro;
    const fs::path base = fs::temp_directory_path(erro);
    if (erro) LancaFalhaArquivo("criar", fs::path(std::string(prefixo)), erro);
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        const fs::path candidato = base / NomeAleatorio(prefixo);
        if (fs::create_directory(candidato, erro)) {
            fs::permissions(candidato, fs::perms::owner_all, fs::perm_options::replace, erro);
            return candidato;
        }
        if (erro) break;
    }
    LancaFalhaArquivo("criar", base / (std::string(prefixo) + "*"), erro);
}

void SubstituiArquivo(const fs::path& novo, const fs::path& destino) {
    DaPermissoesDoDestino(novo, destino);
    DescarregaArquivo(novo);
    std::error_code erro = Renomeia(novo, destino);
    if (erro == std::errc::cross_device_link) {
        // Different file systems: copy beside the target first, so that the last step is
        // again a rename within one file system.
        const fs::path pasta = destino.parent_path();
        const fs::path vizinho = CriaArquivoUnico(pasta.empty() ? "." : pasta, ".quenvara-");
        try {
            CopiaDuravel(novo, vizinho);
            erro = Renomeia(vizinho, destino);
            if (erro) LancaFalhaArquivo("substituir", destino, erro);
        } catch (...) {
            RemoveSemFalha(vizinho);
            throw;
        }
        RemoveSemFalha(novo);
    } else if (erro) {
        LancaFalhaArquivo("substituir", destino, erro);
    }
    DescarregaPasta(destino.parent_path());
}

TravaExclusiva::TravaExclusiva(const fs::path& caminho, const fs::path& nomeVisivel,
                               std::chrono::milliseconds espera)
    : caminho_(caminho) {
    const auto limite = std::chrono::steady_clock::now() + espera;
    const auto aguarda = [&](std::error_code erro) {
        if (std::chrono::steady_clock::now() >= limite) {
            LancaFalhaArquivo("gravar", nomeVisivel, erro);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    for (;;) {
#ifdef _WIN32
        // Opened shared with nobody, the file is the lock; it goes when its handle closes.
        const HANDLE arquivo =
            CreateFileW(caminho_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                        FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (arquivo != INVALID_HANDLE_VALUE) {
            arquivo_ = arquivo;
            return;
        }
        const DWORD codigo = GetLastError();
        if (codigo != ERROR_SHARING_VIOLATION && codigo != ERROR_ACCESS_DENIED) {
            LancaFalhaArquivo("criar", nomeVisivel,
                              {static_cast<int>(codigo), std::system_category()});
        }
        aguarda(std::make_error_code(std::errc::device_or_resource_busy));
#else
        const int arquivo = ::open(caminho_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (arquivo < 0) LancaFalhaArquivo("criar", nomeVisivel, {errno, std::generic_category()});
        if (::flock(arquivo, LOCK_EX | LOCK_NB) == 0) {
            // The holder before may have removed the file after this one opened it: the lock
            // counts only on the file that is there now.
            struct stat aberto {};
            struct stat nome {};
            if (::fstat(arquivo, &aberto) == 0 && ::stat(caminho_.c_str(), &nome) == 0 &&
                aberto.st_dev == nome.st_dev && aberto.st_ino == nome.st_ino) {
                arquivo_ = arquivo;
                return;
            }
            ::close(arquivo);
            continue;
        }
        const int falha = errno;
        ::close(arquivo);
        if (falha != EWOULDBLOCK && falha != EINTR) {
            LancaFalhaArquivo("gravar", nomeVisivel, {falha, std::generic_category()});
        }
        aguarda(std::make_error_code(std::errc::device_or_resource_busy));
#endif
    }
}

TravaExclusiva::~TravaExclusiva() {
#ifdef _WIN32
    CloseHandle(static_cast<HANDLE>(arquivo_));
#else
    // Removed while still held, so that no one takes the lock on a file about to go.
    ::unlink(caminho_.c_str());
    ::close(arquivo_);
#endif
}

void RemoveSemFalha(const fs::path& caminho) noexcept {
    std::error_code erro;
    fs::remove(caminho, erro);
}

void RemovePastaSemFalha(const fs::path& caminho) noexcept {
    std::error_code erro;
    fs::remove_all(caminho, erro);
}

std::optional<fs::path> BuscaIgnorandoCaixa(const fs::path& pasta, std::string_view nome) {
    std::error_code erro;
    const fs::path exato = pasta / CaminhoDoTexto(nome);
    if (fs::exists(exato, erro)) return exato;
#ifdef _WIN32
    return std::nullopt;  // the file system already ignores letter case
#else
    for (fs::directory_iterator it(pasta, erro), fim; !erro && it != fim; it.increment(erro)) {
        if (IguaisIgnorandoCaixa(TextoDoCaminho(it->path().filename()), nome)) return it->path();
    }
    return std::nullopt;
#endif
}

fs::path PastaDoPrograma() {
#ifdef _WIN32
    std::wstring nome(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, nome.data(), static_cast<DWORD>(nome.size()));
        if (n == 0) return fs::current_path();
        if (n < nome.size()) {
            nome.resize(n);
            break;
        }
        nome.resize(nome.size() * 2);
    }
    return fs::path(nome).parent_path();
#else
    std::error_code erro;
    const fs::path programa = fs::read_symlink("/proc/self/exe", erro);
    if (erro) return fs::current_path();
    return programa.parent_path();
#endif
}

}  // namespace quenvara
