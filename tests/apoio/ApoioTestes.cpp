/*
 * Gives tests a file system and a user they control: folders that remove themselves, whole-file
 * reads and writes, and prompts answered from a queue. The two guard types do their work in
 * constructor and destructor, so their effects end with the scope. Redirecting the temporary
 * folder changes the process environment, which all threads share, and nested redirections must
 * end in reverse order, since each puts back the values it found. The remaining functions turn
 * lines, lists and failures into plain values that a test can compare.
 */
#include "apoio/ApoioTestes.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdlib>
#endif

#include "base/Falha.h"

namespace quenvara::teste {

PastaTemporaria::PastaTemporaria() {
    std::random_device aleatorio;
    const auto base = std::filesystem::temp_directory_path();
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        auto candidato = base / ("quenvara-teste-" + std::to_string(aleatorio()));
        // A false result means the name is already taken, so another number is tried; other
        // failures, such as a missing parent folder, throw at once.
        if (std::filesystem::create_directory(candidato)) {
            caminho_ = candidato;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

// The calls take an error_code because an exception leaving a destructor would end the process.
PastaTemporaria::~PastaTemporaria() {
    std::error_code erro;
    // Folders a test made read-only must be writable again to be removed.
    for (auto it = std::filesystem::recursive_directory_iterator(caminho_, erro);
         !erro && it != std::filesystem::recursive_directory_iterator(); it.increment(erro)) {
        // Must come before the increment, which opens this entry if it is a folder and so needs
        // its read and search permissions.
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, erro);
    }
    std::filesystem::permissions(caminho_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, erro);
    std::filesystem::remove_all(caminho_, erro);
}

std::vector<std::string> PastaTemporaria::Conteudo() const {
    std::vector<std::string> nomes;
    for (const auto& entrada : std::filesystem::directory_iterator(caminho_)) {
        const std::u8string nome = entrada.path().filename().u8string();
        nomes.emplace_back(nome.begin(), nome.end());
    }
    // Directory iteration has no specified order; sorting lets tests compare with a fixed list.
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

namespace {

using TextoNativo = std::filesystem::path::string_type;

// Returns nullopt for an unset variable, so that restoring it can unset it again.
std::optional<TextoNativo> LeVariavel(const TextoNativo& nome) {
#ifdef _WIN32
    const DWORD tamanho = GetEnvironmentVariableW(nome.c_str(), nullptr, 0);
    if (tamanho == 0) return std::nullopt;
    TextoNativo valor(tamanho, L'\0');
    // The first call counts the terminating null and this one does not: for a value of 4
    // characters they return 5 and 4, and the resize drops the null.
    valor.resize(GetEnvironmentVariableW(nome.c_str(), valor.data(), tamanho));
    return valor;
#else
    const char* valor = std::getenv(nome.c_str());
    if (!valor) return std::nullopt;
    return TextoNativo(valor);
#endif
}

void DefineVariavel(const TextoNativo& nome, const std::optional<TextoNativo>& valor) {
#ifdef _WIN32
    SetEnvironmentVariableW(nome.c_str(), valor ? valor->c_str() : nullptr);
#else
    if (valor) {
        setenv(nome.c_str(), valor->c_str(), 1);
    } else {
        unsetenv(nome.c_str());
    }
#endif
}

}  // namespace

TemporarioDoSistema::TemporarioDoSistema(const std::filesystem::path& pasta) {
#ifdef _WIN32
    const std::vector<TextoNativo> nomes = {L"TMP", L"TEMP"};
#else
    const std::vector<TextoNativo> nomes = {"TMPDIR"};
#endif
    for (const TextoNativo& nome : nomes) {
        // The old value must be read before the next line overwrites it.
        variaveis_.push_back({nome, LeVariavel(nome)});
        DefineVariavel(nome, pasta.native());
    }
}

TemporarioDoSistema::~TemporarioDoSistema() {
    for (const Variavel& variavel : variaveis_)
        DefineVariavel(variavel.nome, variavel.anterior);
}

void EscreveArquivo(const std::filesystem::path& caminho, std::string_view bytes) {
    std::ofstream arquivo(caminho, std::ios::binary | std::ios::trunc);
    if (!arquivo) throw std::runtime_error("cannot write " + caminho.string());
    arquivo.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string LeArquivo(const std::filesystem::path& caminho) {
    std::ifstream arquivo(caminho, std::ios::binary);
    if (!arquivo) throw std::runtime_error("cannot read " + caminho.string());
    std::ostringstream conteudo;
    conteudo << arquivo.rdbuf();
    return conteudo.str();
}

std::filesystem::path Fixture(std::string_view nome) {
    return std::filesystem::path(QUENVARA_FIXTURES) / nome;
}

// `fim` counts the bytes dropped from the text too: "A\r\nB" gives {"A", 3} and {"B", 4}.
std::vector<LinhaDeArquivo> LinhasDoTexto(const std::string& texto) {
    std::vector<LinhaDeArquivo> linhas;
    std::size_t i = 0;
    // A code 26 further along a line does not stop the loop and stays in that line's text.
    while (i < texto.size() && texto[i] != '\x1A') {
        std::size_t fim = texto.find('\n', i);
        fim = fim == std::string::npos ? texto.size() : fim + 1;
        std::string linha;
        for (std::size_t k = i; k < fim; ++k) {
            if (texto[k] != '\r' && texto[k] != '\n') linha += texto[k];
        }
        linhas.push_back({std::move(linha), static_cast<std::int64_t>(fim)});
        i = fim;
    }
    return linhas;
}

std::vector<std::string> Entradas(const ListaTextos& lista) {
    std::vector<std::string> entradas;
    for (std::size_t i = 0; i < lista.Tamanho(); ++i)
        entradas.emplace_back(lista.Entrada(i));
    return entradas;
}

bool InteracaoRoteirizada::Pergunta(std::string_view legenda, std::string_view texto) {
    perguntas.push_back({std::string(legenda), std::string(texto)});
    // With `respostas` holding only false and the default true, the first question gets false and
    // later ones true.
    if (respostas.empty()) return respostaPadrao;
    const bool resposta = respostas.front();
    respostas.pop_front();
    return resposta;
}

// Exceptions of types other than Falha pass through to the caller.
std::string TextoDaFalha(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const Falha& falha) {
        return falha.Texto();
    }
    return "(no failure)";
}

}  // namespace quenvara::teste
