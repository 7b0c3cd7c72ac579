// Helpers shared by the core tests: private temporary folders, whole-file reading and writing,
// and an interaction that records what the core says and answers from a script.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Interacao.h"
#include "base/ListaTextos.h"

namespace quenvara::teste {

// A new empty folder under the system's temporary folder, removed with everything in it.
class PastaTemporaria {
  public:
    PastaTemporaria();
    ~PastaTemporaria();
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;

    const std::filesystem::path& Caminho() const { return caminho_; }
    std::filesystem::path operator/(std::string_view nome) const { return caminho_ / nome; }

    // Names (UTF-8) of the entries directly in the folder, sorted.
    std::vector<std::string> Conteudo() const;

  private:
    std::filesystem::path caminho_;
};

// Points the system's temporary folder at `pasta` while it lives, then puts the old one back
// (TMPDIR; on Windows TMP and TEMP, which the system reads in that order).
class TemporarioDoSistema {
  public:
    explicit TemporarioDoSistema(const std::filesystem::path& pasta);
    ~TemporarioDoSistema();
    TemporarioDoSistema(const TemporarioDoSistema&) = delete;
    TemporarioDoSistema& operator=(const TemporarioDoSistema&) = delete;

  private:
    struct Variavel {
        std::filesystem::path::string_type nome;
        std::optional<std::filesystem::path::string_type> anterior;
    };
    std::vector<Variavel> variaveis_;
};

// Points the system's temporary folder at a private folder while it lives: a new empty one of its
// own, or `pasta` when given. What the code under test leaves there can be seen.
class TemporarioPrivado {
  public:
    TemporarioPrivado() : TemporarioPrivado(std::filesystem::path()) {}
    explicit TemporarioPrivado(const std::filesystem::path& pasta)
        : caminho_(pasta.empty() ? propria_.emplace().Caminho() : pasta), desvio_(caminho_) {}

    const std::filesystem::path& Caminho() const { return caminho_; }
    bool Vazio() const { return std::filesystem::is_empty(caminho_); }

  private:
    std::optional<PastaTemporaria> propria_;
    std::filesystem::path caminho_;
    TemporarioDoSistema desvio_;
};

void EscreveArquivo(const std::filesystem::path& caminho, std::string_view bytes);
std::string LeArquivo(const std::filesystem::path& caminho);

// Path of a file in tests/fixtures.
std::filesystem::path Fixture(std::string_view nome);

// A line of a record file as the reading rules give it: its bytes without the line end and
// without any carriage return, and the bytes of the file consumed once it is read.
struct LinhaDeArquivo {
    std::string texto;
    std::int64_t fim = 0;
    bool operator==(const LinhaDeArquivo&) const = default;
};

// The lines of a whole text, step by step: a line feed ends a line, a carriage return never
// belongs to one, and a code 26 where a line would begin ends the text.
std::vector<LinhaDeArquivo> LinhasDoTexto(const std::string& texto);

// The entries of a list, in order, to compare.
std::vector<std::string> Entradas(const ListaTextos& lista);

class InteracaoRoteirizada : public Interacao {
  public:
    struct PerguntaFeita {
        std::string legenda;
        std::string texto;
    };

    std::vector<std::string> mensagens;
    std::vector<PerguntaFeita> perguntas;
    std::deque<bool> respostas;  // answers to the next questions, in order
    bool respostaPadrao = true;  // when the script runs out
    std::optional<std::filesystem::path> pastaEscolhida;
    std::vector<std::string> instrucoesPasta;
    int inicios = 0;
    int fins = 0;
    std::vector<int> percentuais;
    std::int64_t ultimaQtd = -1;
    std::string rotulo;

    void Mensagem(std::string_view texto) override { mensagens.emplace_back(texto); }
    bool Pergunta(std::string_view legenda, std::string_view texto) override;
    void InicioCarga(std::string_view r) override {
        ++inicios;
        rotulo = r;
    }
    void ProgressoCarga(int percentual, std::int64_t qtd) override {
        if (percentuais.empty() || percentuais.back() != percentual) {
            percentuais.push_back(percentual);
        }
        ultimaQtd = qtd;
    }
    void FimCarga() override { ++fins; }
    std::optional<std::filesystem::path> EscolhePasta(std::string_view instrucao) override {
        instrucoesPasta.emplace_back(instrucao);
        return pastaEscolhida;
    }
};

// The text of the Falha that `acao` throws, or "(no failure)" when it throws none.
std::string TextoDaFalha(const std::function<void()>& acao);

}  // namespace quenvara::teste
