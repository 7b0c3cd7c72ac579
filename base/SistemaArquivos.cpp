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
            case ELOOP:
                return std::string("o caminho passa por links simbólicos demais"_cp);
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

std::string TextoFalhaArquivo(std::string_view acao, const fs::path& caminho,
                              std::string_view motivo, std::string_view complemento) {
    std::string texto;
    texto.append("Não foi possível "_cp);
    texto.append(acao);
    texto.append(" o arquivo \"");
    texto.append(TextoDoCaminho(caminho));
    texto.append("\": ");
    texto.append(motivo);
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
    : FalhaArquivo(acao, std::move(caminho), DescricaoErro(erro), complemento) {
    erro_ = erro;
}

FalhaArquivo::FalhaArquivo(std::string_view acao, fs::path caminho, std::string motivo,
                           std::string_view complemento)
    : Falha(TextoFalhaArquivo(acao, caminho, motivo, complemento)),
      acao_(acao),
      caminho_(std::move(caminho)),
      motivo_(std::move(motivo)) {}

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
    FalhaArquivo emNomeDe(falha.Acao(), nome, falha.Motivo(), complemento);
    throw emNomeDe;
}

namespace {

constexpr std::string_view kLetrasUnicas = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kTamanhoUnico = 10;

std::string NomeAleatorio(std::string_view prefixo) {
    static thread_local std::mt19937_64 gerador{std::random_device{}()};
    std::string nome(prefixo);
    std::uniform_int_distribution<std::size_t> letra(0, kLetrasUnicas.size() - 1);
    for (std::size_t i = 0; i < kTamanhoUnico; ++i)
        nome.push_back(kLetrasUnicas[letra(gerador)]);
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
    // A file another program is reading (the lists, read whole in a moment) cannot be replaced
    // until it is closed: the renaming is tried again for a while.
    for (int tentativa = 0;; ++tentativa) {
        if (MoveFileExW(origem.c_str(), destino.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return {};
        }
        const DWORD codigo = GetLastError();
        if (codigo == ERROR_NOT_SAME_DEVICE) {
            return std::make_error_code(std::errc::cross_device_link);
        }
        const bool emUso = codigo == ERROR_ACCESS_DENIED || codigo == ERROR_SHARING_VIOLATION ||
                           codigo == ERROR_LOCK_VIOLATION;
        if (!emUso || tentativa >= 100) return {static_cast<int>(codigo), std::system_category()};
        Sleep(20);
    }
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
        const fs::path candidato = pasta / CaminhoDoTexto(NomeAleatorio(prefixo));
        Arquivo arquivo = Arquivo::TentaAbrir(candidato, Arquivo::Modo::CriacaoExclusiva, erro);
        if (arquivo.Aberto()) {
            arquivo.Fecha();
            return candidato;
        }
        if (erro != std::errc::file_exists) break;
    }
    LancaFalhaArquivo("criar", pasta / CaminhoDoTexto(std::string(prefixo) + "*"), erro);
}

bool NomeUnicoDe(std::string_view nome, std::string_view prefixo) {
    if (nome.size() != prefixo.size() + kTamanhoUnico ||
        nome.substr(0, prefixo.size()) != prefixo) {
        return false;
    }
    for (const char c : nome.substr(prefixo.size())) {
        if (kLetrasUnicas.find(c) == std::string_view::npos) return false;
    }
    return true;
}

fs::path CriaPastaUnica(const fs::path& pasta, std::string_view prefixo) {
    std::error_code erro;
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        const fs::path candidato = pasta / CaminhoDoTexto(NomeAleatorio(prefixo));
        if (fs::create_directory(candidato, erro)) {
            fs::permissions(candidato, fs::perms::owner_all, fs::perm_options::replace, erro);
            return candidato;
        }
        if (erro) break;
    }
    LancaFalhaArquivo("criar", pasta / CaminhoDoTexto(std::string(prefixo) + "*"), erro);
}

fs::path CriaPastaTemporaria(std::string_view prefixo) {
    std::error_code erro;
    const fs::path base = fs::temp_directory_path(erro);
    if (erro) LancaFalhaArquivo("criar", fs::path(std::string(prefixo)), erro);
    return CriaPastaUnica(base, prefixo);
}

fs::path PastaDe(const fs::path& caminho) {
    return caminho.has_parent_path() ? caminho.parent_path() : fs::path(".");
}

namespace {

[[noreturn]] void RecusaIncomum(const fs::path& destino) {
    throw FalhaArquivo("gravar", destino,
                       std::string("não é um arquivo comum (é um dispositivo, um pipe ou outro "
                                   "arquivo especial)"_cp));
}

}  // namespace

#ifdef _WIN32

namespace {

// A handle on whatever `caminho` names (file, folder or device), links followed, only to ask
// about it.
HANDLE AbreParaConsulta(const fs::path& caminho) {
    return CreateFileW(caminho.c_str(), FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// The path the handle's file has, links resolved, in the usual "C:\..." or "\\server\..."
// form; empty when the system cannot say.
fs::path CaminhoFinal(HANDLE arquivo) {
    std::wstring nome(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n =
            GetFinalPathNameByHandleW(arquivo, nome.data(), static_cast<DWORD>(nome.size()),
                                      FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (n == 0) return {};
        if (n < nome.size()) {
            nome.resize(n);
            break;
        }
        nome.resize(n + 1);
    }
    if (nome.rfind(L"\\\\?\\UNC\\", 0) == 0) return fs::path(L"\\\\" + nome.substr(8));
    if (nome.rfind(L"\\\\?\\", 0) == 0) return fs::path(nome.substr(4));
    return fs::path(nome);
}

}  // namespace

fs::path DestinoDaGravacao(const fs::path& destino) {
    const HANDLE arquivo = AbreParaConsulta(destino);
    // Nothing there yet, or nothing this program may ask about: the writing says what fails.
    if (arquivo == INVALID_HANDLE_VALUE) return destino;
    const DWORD tipo = GetFileType(arquivo);
    BY_HANDLE_FILE_INFORMATION info{};
    const bool temInfo = GetFileInformationByHandle(arquivo, &info);
    const DWORD atributos = GetFileAttributesW(destino.c_str());
    fs::path real = destino;
    if (atributos != INVALID_FILE_ATTRIBUTES && (atributos & FILE_ATTRIBUTE_REPARSE_POINT)) {
        real = CaminhoFinal(arquivo);
        if (real.empty()) real = destino;
    }
    CloseHandle(arquivo);
    if (temInfo && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        throw FalhaArquivo("gravar", destino, std::make_error_code(std::errc::is_a_directory));
    }
    if (tipo != FILE_TYPE_DISK) RecusaIncomum(destino);
    return real;
}

bool MesmoArquivo(const fs::path& a, const fs::path& b) {
    const auto identidade = [](const fs::path& caminho, BY_HANDLE_FILE_INFORMATION& info) {
        const HANDLE arquivo = AbreParaConsulta(caminho);
        if (arquivo == INVALID_HANDLE_VALUE) return false;
        const bool ok = GetFileInformationByHandle(arquivo, &info);
        CloseHandle(arquivo);
        return ok;
    };
    BY_HANDLE_FILE_INFORMATION ia{};
    BY_HANDLE_FILE_INFORMATION ib{};
    return identidade(a, ia) && identidade(b, ib) &&
           ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
           ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
}

#else

fs::path DestinoDaGravacao(const fs::path& destino) {
    fs::path atual = destino;
    for (int saltos = 0;; ++saltos) {
        std::error_code erro;
        const fs::file_status estado = fs::symlink_status(atual, erro);
        // Nothing there yet, or nothing this program may look at: the writing says what fails.
        if (erro || !fs::exists(estado) || fs::is_regular_file(estado)) return atual;
        if (fs::is_directory(estado)) {
            throw FalhaArquivo("gravar", destino, std::make_error_code(std::errc::is_a_directory));
        }
        if (!fs::is_symlink(estado)) RecusaIncomum(destino);
        if (saltos >= 40) {
            throw FalhaArquivo("gravar", destino,
                               std::make_error_code(std::errc::too_many_symbolic_link_levels));
        }
        const fs::path alvo = fs::read_symlink(atual, erro);
        if (erro) LancaFalhaArquivo("gravar", destino, erro);
        atual = alvo.is_absolute() ? alvo : atual.parent_path() / alvo;
    }
}

bool MesmoArquivo(const fs::path& a, const fs::path& b) {
    struct stat ia {};
    struct stat ib {};
    return ::stat(a.c_str(), &ia) == 0 && ::stat(b.c_str(), &ib) == 0 && ia.st_dev == ib.st_dev &&
           ia.st_ino == ib.st_ino;
}

#endif

void SubstituiArquivo(const fs::path& novo, const fs::path& destino) {
    DaPermissoesDoDestino(novo, destino);
    DescarregaArquivo(novo);
    std::error_code erro = Renomeia(novo, destino);
    if (erro == std::errc::cross_device_link) {
        // Different file systems: copy beside the target first, so that the last step is
        // again a rename within one file system.
        const fs::path vizinho = CriaArquivoUnico(PastaDe(destino), ".quenvara-");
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

std::optional<CarimboArquivo> CarimboDe(const fs::path& caminho) {
#ifdef _WIN32
    const HANDLE arquivo = AbreParaConsulta(caminho);
    if (arquivo == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool temInfo = GetFileInformationByHandle(arquivo, &info);
    CloseHandle(arquivo);
    if (!temInfo || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;
    const auto junta = [](DWORD alto, DWORD baixo) {
        return (static_cast<std::uint64_t>(alto) << 32) | baixo;
    };
    CarimboArquivo carimbo;
    carimbo.volume = info.dwVolumeSerialNumber;
    carimbo.identificador = junta(info.nFileIndexHigh, info.nFileIndexLow);
    carimbo.tamanho = static_cast<std::int64_t>(junta(info.nFileSizeHigh, info.nFileSizeLow));
    carimbo.modificado = static_cast<std::int64_t>(
        junta(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime));
    return carimbo;
#else
    struct stat info {};
    if (::stat(caminho.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    CarimboArquivo carimbo;
    carimbo.volume = static_cast<std::uint64_t>(info.st_dev);
    carimbo.identificador = static_cast<std::uint64_t>(info.st_ino);
    carimbo.tamanho = static_cast<std::int64_t>(info.st_size);
    carimbo.modificado = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 +
                         static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    return carimbo;
#endif
}

void GuardaCopia(const fs::path& original, const fs::path& copia) {
    const fs::path real = DestinoDaGravacao(copia);
    // A second name of the file, made under a name of the program's own and then renamed
    // over the copy's place in one step.
    std::error_code erro;
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        const fs::path vinculo = PastaDe(real) / CaminhoDoTexto(NomeAleatorio(".quenvara-bak-"));
        fs::create_hard_link(original, vinculo, erro);
        if (erro == std::errc::file_exists) continue;
        if (erro) break;
        erro = Renomeia(vinculo, real);
        // Renaming a name over another name of the same file leaves both: the program's own
        // goes either way.
        RemoveSemFalha(vinculo);
        if (erro) LancaFalhaArquivo("gravar", copia, erro);
        DescarregaPasta(PastaDe(real));
        return;
    }
    // No second name here (a file system without them, another volume): a copy.
    GravaSubstituindo(copia, ".quenvara-bak-",
                      [&](const fs::path& parcial) { CopiaDuravel(original, parcial); });
}

namespace {

// The lock `trava` of the file `guardado` cannot be used: said with both names.
[[noreturn]] void TravaInutilizavel(const fs::path& guardado, const fs::path& trava,
                                    std::string_view motivo) {
    std::string texto("a trava \"");
    texto.append(TextoDoCaminho(trava));
    texto.append("\" não pode ser usada ("_cp);
    texto.append(motivo);
    texto.push_back(')');
    throw FalhaArquivo("gravar", guardado, std::move(texto));
}

[[noreturn]] void TravaInutilizavel(const fs::path& guardado, const fs::path& trava,
                                    std::error_code erro) {
    TravaInutilizavel(guardado, trava, DescricaoErro(erro));
}

// The lock `trava` was still held by another program when the wait ended.
[[noreturn]] void TravaOcupada(const fs::path& guardado, const fs::path& trava) {
    std::string texto;
    texto.append("outro programa o está gravando (a trava \""_cp);
    texto.append(TextoDoCaminho(trava));
    texto.append("\" não foi liberada)"_cp);
    throw FalhaArquivo("gravar", guardado, std::move(texto));
}

}  // namespace

#ifdef _WIN32

TravaExclusiva::TravaExclusiva(const fs::path& caminho, const fs::path& nomeVisivel,
                               std::chrono::milliseconds espera)
    : caminho_(caminho) {
    const auto limite = std::chrono::steady_clock::now() + espera;
    for (;;) {
        // Opened shared with nobody, the file is the lock; it goes when its handle closes,
        // also when the program that holds it is ended.
        const HANDLE arquivo =
            CreateFileW(caminho_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                        FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (arquivo != INVALID_HANDLE_VALUE) {
            arquivo_ = arquivo;
            return;
        }
        const DWORD codigo = GetLastError();
        const DWORD atributos = GetFileAttributesW(caminho_.c_str());
        const bool existe = atributos != INVALID_FILE_ATTRIBUTES;
        if (existe && (atributos & FILE_ATTRIBUTE_DIRECTORY)) {
            TravaInutilizavel(nomeVisivel, caminho_,
                              std::make_error_code(std::errc::is_a_directory));
        }
        // Held by another program, or going away with the handle that held it: wait. Refused
        // otherwise, when there is no lock file yet: the folder cannot be written.
        const bool espera =
            codigo == ERROR_SHARING_VIOLATION || (codigo == ERROR_ACCESS_DENIED && existe);
        if (!espera) {
            LancaFalhaArquivo("criar", nomeVisivel,
                              {static_cast<int>(codigo), std::system_category()});
        }
        if (std::chrono::steady_clock::now() >= limite) {
            if (codigo == ERROR_SHARING_VIOLATION) TravaOcupada(nomeVisivel, caminho_);
            TravaInutilizavel(nomeVisivel, caminho_,
                              {static_cast<int>(codigo), std::system_category()});
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TravaExclusiva::~TravaExclusiva() {
    CloseHandle(static_cast<HANDLE>(arquivo_));
}

#else

namespace {

// The lock file, as it was just opened or created: any user who may write its folder may take
// it once its owner has gone (a lock file left by a program that was ended stays).
mode_t PermissoesDaTrava(const fs::path& caminho) {
    mode_t permissoes = S_IRUSR | S_IWUSR;
    struct stat pasta {};
    if (::stat(PastaDe(caminho).c_str(), &pasta) == 0) {
        if (pasta.st_mode & S_IWGRP) permissoes |= S_IRGRP | S_IWGRP;
        if (pasta.st_mode & S_IWOTH) permissoes |= S_IROTH | S_IWOTH;
    }
    return permissoes;
}

// Opens the lock file, creating it when there is none; -1 when it went away meanwhile (to be
// tried again). A lock file that cannot be used is refused, naming it.
int AbreTrava(const fs::path& caminho, const fs::path& nomeVisivel) {
    // Created anew: it cannot be something else, and it is ours to give its permissions.
    int arquivo = ::open(caminho.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (arquivo >= 0) {
        ::fchmod(arquivo, PermissoesDaTrava(caminho));
        return arquivo;
    }
    if (errno != EEXIST) LancaFalhaArquivo("criar", nomeVisivel, {errno, std::generic_category()});
    // There already. A lock only needs to be open: one that may only be read serves too.
    arquivo = ::open(caminho.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (arquivo < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        arquivo = ::open(caminho.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    }
    if (arquivo < 0) {
        const int falha = errno;
        if (falha == ENOENT) return -1;
        struct stat info {};
        if (::lstat(caminho.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
            TravaInutilizavel(nomeVisivel, caminho, "é um link simbólico, não um arquivo"_cp);
        }
        TravaInutilizavel(nomeVisivel, caminho, {falha, std::generic_category()});
    }
    struct stat info {};
    if (::fstat(arquivo, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(arquivo);
        if (S_ISDIR(info.st_mode)) {
            TravaInutilizavel(nomeVisivel, caminho,
                              std::make_error_code(std::errc::is_a_directory));
        }
        TravaInutilizavel(nomeVisivel, caminho, "não é um arquivo comum"_cp);
    }
    return arquivo;
}

}  // namespace

TravaExclusiva::TravaExclusiva(const fs::path& caminho, const fs::path& nomeVisivel,
                               std::chrono::milliseconds espera)
    : caminho_(caminho) {
    const auto limite = std::chrono::steady_clock::now() + espera;
    for (;;) {
        const int arquivo = AbreTrava(caminho_, nomeVisivel);
        if (arquivo < 0) continue;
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
            TravaInutilizavel(nomeVisivel, caminho_, {falha, std::generic_category()});
        }
        if (std::chrono::steady_clock::now() >= limite) TravaOcupada(nomeVisivel, caminho_);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TravaExclusiva::~TravaExclusiva() {
    // Removed while still held, so that no one takes the lock on a file about to go.
    ::unlink(caminho_.c_str());
    ::close(arquivo_);
}

#endif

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
