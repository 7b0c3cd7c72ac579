// quenvara-cli listas: shows the reference lists, or packs list files into a "Listas.lst".
#include <array>
#include <string_view>

#include "app/Arquivo.h"
#include "app/SistemaArquivos.h"
#include "cli/Comandos.h"
#include "cli/Conferencia.h"
#include "cli/Opcoes.h"
#include "cli/SaidaJson.h"
#include "lists/ArquivoListas.h"
#include "lists/NomesListas.h"

namespace quenvara::cli {

namespace {

// The names the lists carry in the JSON document and in the printed listing.
constexpr std::array<std::string_view, kListasArquivadas.size()> kNomesMostrados = {
    "Paises", "PRelacionados", "Uf", "Marcas", "Especies", "Modelos", "Calibres"};

int Mostrar(const Argumentos& argumentos) {
    const LeituraOpcoes leitura = LeOpcoes(argumentos, {{"--listas"}, {"--json"}, 0, kAjudaListas});
    if (!leitura.opcoes) return leitura.saida;
    InteracaoTerminal interacao;
    ListasReferencia listas;
    if (!CarregaListasCli(listas, leitura.opcoes->Valor("--listas"), interacao)) {
        return kSaidaFalha;
    }
    const bool json = leitura.opcoes->Tem("--json");
    Saida saida(stdout);
    std::string& b = saida.Buffer();
    if (json) b.append("{");
    for (std::size_t i = 0; i < kListasArquivadas.size(); ++i) {
        const auto& itens = (listas.*kListasArquivadas[i].membro).Itens();
        if (json) {
            b.append(i ? ",\n  \"" : "\n  \"").append(kNomesMostrados[i]).append("\": [");
            for (std::size_t k = 0; k < itens.size(); ++k) {
                if (k) b.append(", ");
                AcrescentaTextoJson(b, itens[k]);
                saida.Talvez();
            }
            b.append("]");
        } else {
            saida << "== " << std::string(kNomesMostrados[i]) << " ("
                  << static_cast<std::int64_t>(itens.size()) << ")\n";
            for (const std::string& item : itens) {
                saida << TextoTerminal(item) << "\n";
                saida.Talvez();
            }
        }
    }
    if (json) b.append("\n}\n");
    return kSaidaSemErros;
}

int Empacotar(const Argumentos& argumentos) {
    const LeituraOpcoes leitura = LeOpcoes(argumentos, {{}, {}, 2, kAjudaListas});
    if (!leitura.opcoes) return leitura.saida;
    const std::filesystem::path pasta = CaminhoArgumento(leitura.opcoes->posicionais[0]);
    const std::filesystem::path destino = CaminhoArgumento(leitura.opcoes->posicionais[1]);
    try {
        ListasReferencia listas;
        for (const ListaArquivada& lista : kListasArquivadas) {
            auto arquivo = BuscaIgnorandoCaixa(pasta, lista.nomeSalvo);
            if (!arquivo) {
                Aviso("Erro: a pasta não tem o arquivo de lista " + std::string(lista.nomeSalvo) +
                      ".");
                return kSaidaFalha;
            }
            Arquivo entrada = Arquivo::Abre(*arquivo, Arquivo::Modo::LeituraCompartilhada);
            std::string texto(static_cast<std::size_t>(entrada.Tamanho()), '\0');
            texto.resize(entrada.Le(texto.data(), texto.size()));
            (listas.*lista.membro).Define(LeTextoLista(texto));
        }
        SalvaLista(listas, destino);
    } catch (const Falha& falha) {
        ReportaFalha(falha);
        return kSaidaFalha;
    }
    return kSaidaSemErros;
}

}  // namespace

int ComandoListas(const Argumentos& argumentos) {
    const std::string subcomando = argumentos.empty() ? std::string() : argumentos[0];
    const Argumentos resto(argumentos.begin() + (argumentos.empty() ? 0 : 1), argumentos.end());
    if (subcomando == "mostrar") return Mostrar(resto);
    if (subcomando == "empacotar") return Empacotar(resto);
    if (subcomando == "--help" || subcomando == "-h") {
        std::fputs(kAjudaListas, stdout);
        return kSaidaSemErros;
    }
    std::fputs(kAjudaListas, stderr);
    return kSaidaFalha;
}

}  // namespace quenvara::cli
