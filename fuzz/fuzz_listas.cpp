// Fuzz target: reading the reference lists, as an archive "Listas.lst" and as list-file text.
//
// As an archive, the input either fills the seven lists or fails with a text the user can be
// shown, and then no list is read. As list-file text, the entries must be those of the plain
// rule (a line ends at CR LF, LF or CR; a final line end adds no entry; code 0 ends the text),
// and writing them back and reading them again must give the same entries.
#include <cstdint>
#include <string>
#include <vector>

#include "ApoioFuzz.h"
#include "base/Falha.h"
#include "base/Interacao.h"
#include "base/Texto.h"
#include "lists/ArquivoListas.h"
#include "lists/NomesListas.h"

namespace quenvara::fuzz {
namespace {

class InteracaoSemMensagem : public Interacao {
  public:
    void Mensagem(std::string_view) override { Falhou("a message for an archive that exists"); }
    bool Pergunta(std::string_view, std::string_view) override { return true; }
    void InicioCarga(std::string_view) override {}
    void ProgressoCarga(int, std::int64_t) override {}
    void FimCarga() override {}
    std::optional<std::filesystem::path> EscolhePasta(std::string_view) override { return {}; }
};

std::vector<std::string> EntradasPelaRegra(std::string_view texto) {
    std::vector<std::string> entradas;
    std::string atual;
    bool aberta = false;
    for (std::size_t i = 0; i < texto.size() && texto[i] != '\0'; ++i) {
        const char c = texto[i];
        if (c == '\r' || c == '\n') {
            entradas.push_back(atual);
            atual.clear();
            aberta = false;
            if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
        } else {
            atual.push_back(c);
            aberta = true;
        }
    }
    if (aberta) entradas.push_back(atual);
    return entradas;
}

std::vector<std::string> Entradas(const ListaTextos& lista) {
    std::vector<std::string> entradas;
    for (std::size_t i = 0; i < lista.Tamanho(); ++i)
        entradas.emplace_back(lista.Entrada(i));
    return entradas;
}

void ConfereTexto(std::string_view texto) {
    const ListaTextos lista = LeTextoLista(std::string(texto));
    const std::vector<std::string> entradas = Entradas(lista);
    Exige(entradas == EntradasPelaRegra(texto), "the entries differ from the rule");
    Exige(Entradas(LeTextoLista(TextoLista(lista))) == entradas,
          "written and read again, entries differ");
}

}  // namespace
}  // namespace quenvara::fuzz

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* dados, std::size_t tamanho,
                                               std::size_t maximo, unsigned int semente) {
    return quenvara::fuzz::MutaArquivo(dados, tamanho, maximo, semente);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    using namespace quenvara;
    using namespace quenvara::fuzz;
    const std::string_view texto(reinterpret_cast<const char*>(dados), tamanho);
    ConfereTexto(texto);

    const std::filesystem::path& pasta = PastaPrivada();
    const std::filesystem::path arquivo = pasta / "Listas.lst";
    Grava(arquivo, dados, tamanho);
    ListasReferencia listas;
    listas.ListaMarcas.Define({"antes"});
    InteracaoSemMensagem interacao;
    try {
        Exige(CarregaListas(listas, arquivo, interacao) == SituacaoListas::Carregadas,
              "an archive that exists was not loaded");
        for (const std::string& pais : Entradas(listas.ListaPaises)) {
            Exige(Apara(pais) == pais, "a country name was not trimmed");
        }
        for (const ListaArquivada& lista : kListasArquivadas) {
            for (const std::string& entrada : Entradas(listas.*lista.membro)) {
                Exige(entrada.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos,
                      "an entry holds a line end or a code 0");
            }
        }
    } catch (const Falha& falha) {
        Exige(TextoDeFalhaConhecido(falha.Texto()), "CarregaListas: " + falha.Texto());
        for (const ListaArquivada& lista : kListasArquivadas) {
            Exige((listas.*lista.membro).Tamanho() == 0, "a list was read from a bad archive");
        }
    }
    Exige(Conteudo(pasta) == std::vector<std::string>{"Listas.lst"},
          "a list file was left beside the archive");
    return 0;
}
