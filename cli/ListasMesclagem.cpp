#include "cli/ListasMesclagem.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/Falha.h"
#include "base/Interacao.h"
#include "base/SistemaArquivos.h"
#include "base/Texto.h"
#include "cli/InteracaoTerminal.h"
#include "cli/Opcoes.h"
#include "cli/SessaoCli.h"
#include "lists/ArquivoListas.h"
#include "lists/NomesListas.h"
#include "session/ValoresLista.h"

namespace quenvara::cli {

namespace {

// The entries of `outra` that `nossa` lacks, in their order: neither blank nor held by `nossa`
// (both trimmed, byte for byte, as the checks and `listas incluir` compare), each once.
std::vector<std::string> Ausentes(const ListaTextos& nossa, const ListaTextos& outra) {
    std::vector<std::string> ausentes;
    std::unordered_set<std::string_view> vistas;
    for (std::size_t i = 0; i < outra.Tamanho(); ++i) {
        const std::string_view entrada = Apara(outra.Entrada(i));
        if (entrada.empty() || !vistas.insert(entrada).second) continue;
        if (!nossa.ContemAparado(entrada)) ausentes.emplace_back(outra.Entrada(i));
    }
    return ausentes;
}

}  // namespace

int MesclarListas(const Opcoes& opcoes) {
    const std::filesystem::path outro = CaminhoArgumento(opcoes.posicionais[0]);
    const std::string nomeOutro = opcoes.posicionais[0];

    std::error_code erro;
    if (!std::filesystem::is_regular_file(outro, erro)) {
        Aviso("Erro: o arquivo " + nomeOutro + " não existe.");
        return kSaidaFalha;
    }
    ListasReferencia outras;
    InteracaoMuda semConversa(false);  // the file is there: nothing to tell
    try {
        FalhasEmNomeDe(outro, [&] { CarregaListas(outras, outro, semConversa); });
    } catch (const Falha& falha) {
        Aviso("Erro: " + nomeOutro + ": " + TextoTerminal(falha.Texto()));
        return kSaidaFalha;
    }

    SessaoCli sessao(opcoes);
    if (!sessao.ListasCarregadas()) return kSaidaFalha;
    // Everything to add is found before anything is added: the lists' lookups stay built. Each
    // entry is checked as an addition from the details window or `listas incluir`/`relacionar`
    // is; a refused one is named with its list and the reason, and the others are added. A
    // relation's official name may be a country this merge adds.
    const ListasReferencia& nossas = sessao->Listas();
    std::vector<std::vector<std::string>> novas;
    std::size_t total = 0;
    std::size_t recusadas = 0;
    ListaTextos paisesNovos;
    const auto ehPais = [&](std::string_view nome) {
        return nossas.ListaPaises.Busca(nome) >= 0 || paisesNovos.Busca(nome) >= 0;
    };
    for (const ListaArquivada& lista : kListasArquivadas) {
        std::vector<std::string> aceitas;
        for (std::string& entrada : Ausentes(nossas.*lista.membro, outras.*lista.membro)) {
            const std::string motivo = lista.membro == &ListasReferencia::ListaPRelacionados
                                           ? RecusaRelacao(entrada, ehPais)
                                           : RecusaEntradaLista(lista.membro, entrada);
            if (!motivo.empty()) {
                Aviso("Entrada recusada em " + std::string(lista.nomeSalvo) + ": \"" +
                      TextoTerminal(entrada) + "\": " + TextoTerminal(motivo));
                ++recusadas;
                continue;
            }
            if (lista.membro == &ListasReferencia::ListaPaises)
                paisesNovos.Adiciona(Apara(entrada));
            aceitas.push_back(std::move(entrada));
        }
        total += aceitas.size();
        novas.push_back(std::move(aceitas));
    }
    const int saida = recusadas > 0 ? kSaidaComErros : kSaidaSemErros;
    const std::string quantasRecusadas =
        recusadas == 1 ? "1 entrada recusada" : std::to_string(recusadas) + " entradas recusadas";
    if (total == 0) {
        if (recusadas > 0) {
            std::printf("Nada foi incluído de %s (%s).\n", nomeOutro.c_str(),
                        quantasRecusadas.c_str());
        } else {
            std::printf("As listas já têm todas as entradas de %s: nada foi incluído.\n",
                        nomeOutro.c_str());
        }
        return saida;
    }
    std::string resumo;
    for (std::size_t i = 0; i < kListasArquivadas.size(); ++i) {
        if (novas[i].empty()) continue;
        for (std::string& entrada : novas[i]) {
            sessao->AcrescentaNaLista(kListasArquivadas[i].membro, std::move(entrada));
        }
        resumo += resumo.empty() ? "" : ", ";
        resumo +=
            std::string(kListasArquivadas[i].nomeSalvo) + " " + std::to_string(novas[i].size());
    }
    // Saved as every change of the lists is: under their lock, keeping what another copy of the
    // program saved meanwhile.
    sessao.SalvaLista();
    const std::string quantas =
        total == 1 ? "Incluída 1 entrada" : "Incluídas " + std::to_string(total) + " entradas";
    if (recusadas > 0) resumo += "; " + quantasRecusadas;
    std::printf("%s de %s (%s).\n", quantas.c_str(), nomeOutro.c_str(), resumo.c_str());
    return saida;
}

}  // namespace quenvara::cli
