#include "validation/CarregarArquivo.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "base/Arquivo.h"
#include "base/Campos.h"
#include "base/NomeImportacao.h"
#include "base/SistemaArquivos.h"
#include "base/Texto.h"
#include "validation/LotesLinhas.h"
#include "validation/MontadorRegistros.h"
#include "validation/PercentualCarga.h"

namespace quenvara {

namespace {

// The record count shown moves at least this often, also while the percentage stays.
constexpr std::int64_t kLinhasEntreProgressos = 4096;

std::string TextoLinhaCurta(std::int64_t linha) {
    std::string texto("A linha ");
    texto += std::to_string(linha);
    texto += " do arquivo CSV não possui "_cp;
    texto += "\r";
    texto += " todas as colunas e será ignorada."_cp;
    texto += "\r";
    texto += "\r";
    texto += "Deseja continuar a verificação?"_cp;
    return texto;
}

// Checks the lines of one batch; false when the user stopped at a short line.
bool ConfereLote(const LoteLinhas& lote, std::int64_t tamanhoArquivo, Interacao& interacao,
                 MontadorRegistros& montador, ResultadoCarga& resultado, int& percentual) {
    CamposLinha campos;
    for (std::size_t i = 0; i < lote.Tamanho(); ++i) {
        const LoteLinhas::Linha& linha = lote[i];
        const int novo = PercentualCarga(linha.bytesLidos, tamanhoArquivo);
        if (novo != percentual || linha.numero % kLinhasEntreProgressos == 0) {
            percentual = novo;
            interacao.ProgressoCarga(percentual, montador.QtdRegistros());
        }

        if (linha.qtdCampos < kCamposLinha) {
            resultado.linhasCurtas.push_back(linha.numero);
            if (!interacao.Pergunta("Erro na importação"_cp, TextoLinhaCurta(linha.numero))) {
                interacao.Mensagem(
                    "Importação Cancelada!\rFaça a correção do arquivo e tente novamete."_cp);
                return false;
            }
            continue;
        }
        lote.Campos(i, campos);
        montador.Adiciona(campos);
    }
    if (lote.falha) std::rethrow_exception(lote.falha);
    return true;
}

// Reads every line of the open file; false when the user stopped at a short line.
bool LeLinhas(Arquivo& arquivo, std::int64_t tamanhoArquivo, Interacao& interacao,
              MontadorRegistros& montador, ResultadoCarga& resultado, const OpcoesCarga& opcoes) {
    DivisorLotes divisor(arquivo);
    int percentual = 0;
    bool completo = true;
    // A large file is read and split on a second thread while the records are checked here,
    // where the questions and the progress reach the user. Without a thread to spare, this
    // thread does it all.
    std::optional<LeituraAntecipada> leitura;
    if (std::thread::hardware_concurrency() > 1 &&
        tamanhoArquivo >= opcoes.tamanhoMinimoLeituraAntecipada) {
        try {
            leitura.emplace(divisor);
        } catch (const std::system_error&) {
        }
    }
    LoteLinhas proprio;
    for (;;) {
        const LoteLinhas* lote = &proprio;
        if (leitura) {
            lote = &leitura->Proximo();
        } else {
            divisor.Preenche(proprio);
        }
        if (!ConfereLote(*lote, tamanhoArquivo, interacao, montador, resultado, percentual)) {
            completo = false;
            break;
        }
        if (lote->ultimo) break;
    }
    if (completo) interacao.ProgressoCarga(percentual, montador.QtdRegistros());
    // Once the reading thread is over: the encoding and the count are the whole file's, also
    // when the reading stopped before its end (the user's No, a code 26).
    leitura.reset();
    LeituraCodificada& codificada = divisor.Leitor().Leitura();
    codificada.Conclui();
    resultado.codificacao = codificada.Codificacao();
    resultado.caracteresSubstituidos = codificada.Substituidos();
    return completo;
}

// "Arquivo inexistente.": the user is told and the caller goes on.
ResultadoCarga Inexistente(Interacao& interacao) {
    interacao.Mensagem("Arquivo inexistente.");
    interacao.FimCarga();
    ResultadoCarga resultado;
    resultado.situacao = SituacaoCarga::Inexistente;
    return resultado;
}

}  // namespace

std::string TextoArquivoIncomum(const std::filesystem::path& caminho) {
    std::string texto("O arquivo \"");
    texto += TextoDoCaminho(caminho);
    texto += "\" não é um arquivo comum e não pode ser lido."_cp;
    return texto;
}

ResultadoCarga CarregarArquivo(const std::filesystem::path& NomeArquivo,
                               std::int64_t TamanhoArquivo, const TabelasCarga& tabelas,
                               Interacao& interacao, const OpcoesCarga& opcoes) {
    if (const std::optional<ArquivoLocalizado> arquivo = LocalizaArquivo(NomeArquivo)) {
        return CarregarArquivoLocalizado(*arquivo, TamanhoArquivo, tabelas, interacao, opcoes);
    }
    tabelas.registros.Limpa();
    tabelas.erros.Limpa();
    return Inexistente(interacao);
}

ResultadoCarga CarregarArquivoLocalizado(const ArquivoLocalizado& arquivo,
                                         std::int64_t TamanhoArquivo, const TabelasCarga& tabelas,
                                         Interacao& interacao, const OpcoesCarga& opcoes) {
    tabelas.registros.Limpa();
    tabelas.erros.Limpa();
    // A folder is no file: it is as missing as a name that is not there.
    if (arquivo.pasta) return Inexistente(interacao);
    ResultadoCarga resultado;
    if (!arquivo.comum) {
        interacao.Mensagem(TextoArquivoIncomum(arquivo.caminho));
        interacao.FimCarga();
        resultado.situacao = SituacaoCarga::NaoAberto;
        return resultado;
    }

    interacao.InicioCarga("Validando Arquivo...");
    std::error_code erro;
    Arquivo aberto =
        Arquivo::TentaAbrir(arquivo.caminho, Arquivo::Modo::LeituraCompartilhada, erro);
    // Gone between the look and the opening: missing all the same.
    if (erro == std::errc::no_such_file_or_directory) return Inexistente(interacao);
    if (erro) {
        interacao.Mensagem("O arquivo .CSV está aberto. Feche-o e tente novamente!"_cp);
        interacao.FimCarga();
        resultado.situacao = SituacaoCarga::NaoAberto;
        return resultado;
    }

    try {
        MontadorRegistros montador(tabelas.listas, tabelas.erros,
                                   opcoes.guardaRegistros ? &tabelas.registros : nullptr);
        resultado.interrompido =
            !LeLinhas(aberto, TamanhoArquivo, interacao, montador, resultado, opcoes);
        resultado.qtdRegistros = montador.QtdRegistros();
        resultado.nomeArquivoGerado = NomeDoArquivoGerado(montador.UltimaDataGeracao());
    } catch (...) {
        interacao.FimCarga();
        throw;
    }
    interacao.FimCarga();
    return resultado;
}

}  // namespace quenvara
