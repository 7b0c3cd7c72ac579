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
#include "validation/ConferenciaLotes.h"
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

// The gauge and the count as the lines are taken: the gauge moves when a line's end reaches
// the bytes of the next whole percentage, the count also every kLinhasEntreProgressos lines.
class Progresso {
  public:
    Progresso(Interacao& interacao, std::int64_t tamanhoArquivo)
        : interacao_(interacao),
          tamanho_(tamanhoArquivo),
          proximoPercentual_(BytesDoPercentual(1, tamanhoArquivo)) {}

    // Line `numero`, ending `bytesLidos` into the file, is taken with `qtd` records before
    // it; true when the progress was given.
    bool Linha(std::int64_t numero, std::int64_t bytesLidos, std::int64_t qtd) {
        if (bytesLidos >= proximoPercentual_) {
            percentual_ = PercentualCarga(bytesLidos, tamanho_);
            proximoPercentual_ = BytesDoPercentual(percentual_ + 1, tamanho_);
        } else if (numero % kLinhasEntreProgressos != 0) {
            return false;
        }
        interacao_.ProgressoCarga(percentual_, qtd);
        return true;
    }

    // The state now, given again.
    void Mostra(std::int64_t qtd) { interacao_.ProgressoCarga(percentual_, qtd); }

  private:
    Interacao& interacao_;
    std::int64_t tamanho_;
    std::int64_t proximoPercentual_;
    int percentual_ = 0;
};

// What the lines taken so far left, on the calling thread.
struct Tomada {
    Tomada(const TabelasCarga& t, const OpcoesCarga& opcoes, Interacao& i, std::int64_t tamanho,
           ResultadoCarga& r)
        : tabelas(t),
          guardaRegistros(opcoes.guardaRegistros),
          respostasLembradas(opcoes.respostasLembradas),
          interacao(i),
          progresso(i, tamanho),
          resultado(r) {}

    const TabelasCarga& tabelas;
    bool guardaRegistros;
    RespostasLinhasCurtas* respostasLembradas;
    Interacao& interacao;
    Progresso progresso;
    ResultadoCarga& resultado;
    std::int64_t qtdRegistros = 0;
    std::string ultimaDataGeracao;
};

// The answer to short line `indice` of `lote`: the one remembered for its fingerprint, else the
// user's; a No the user gives is followed by the message that the import was cancelled.
bool RespondeLinhaCurta(const LoteLinhas& lote, std::size_t indice, Tomada& tomada) {
    const LoteLinhas::Linha& linha = lote[indice];
    const std::uint64_t impressao = lote.Impressao(indice);
    tomada.resultado.linhasCurtas.push_back(linha.numero);
    tomada.resultado.impressoesCurtas.push_back(impressao);
    if (tomada.respostasLembradas) {
        if (const std::optional<bool> lembrada = tomada.respostasLembradas->Toma(impressao)) {
            return *lembrada;
        }
    }
    if (tomada.interacao.Pergunta("Erro na importação"_cp, TextoLinhaCurta(linha.numero))) {
        return true;
    }
    tomada.interacao.Mensagem(
        "Importação Cancelada!\rFaça a correção do arquivo e tente novamete."_cp);
    return false;
}

// Takes the lines of a checked batch in order: their records and error rows into the tables,
// the progress, and the answer about each short line; false when the reading stops there.
bool TomaLote(const LoteLinhas& lote, Tomada& tomada) {
    if (lote.falhaConferencia) std::rethrow_exception(lote.falhaConferencia);
    std::int64_t erro = 1;  // the batch's next error row
    std::size_t registro = 0;
    std::size_t substituicao = 0;  // the batch's next replaced character
    std::size_t ultimaComCampos = lote.Tamanho();
    auto guardaData = [&] {
        if (ultimaComCampos < lote.Tamanho()) {
            tomada.ultimaDataGeracao.assign(
                lote.Campo(ultimaComCampos, kColunaDataGeracao - kPrimeiroCampo));
        }
    };
    for (std::size_t i = 0; i < lote.Tamanho(); ++i) {
        const LoteLinhas::Linha& linha = lote[i];
        const bool mostrado =
            tomada.progresso.Linha(linha.numero, linha.bytesLidos, tomada.qtdRegistros);
        if (linha.qtdCampos < kCamposLinha) {
            if (!mostrado) tomada.progresso.Mostra(tomada.qtdRegistros);
            if (!RespondeLinhaCurta(lote, i, tomada)) {
                guardaData();
                return false;
            }
            continue;
        }
        const std::int64_t numero = ++tomada.qtdRegistros;
        if (tomada.guardaRegistros)
            tomada.tabelas.registros.AcrescentaGravado(lote.gravados[registro]);
        if (linha.dadosIgnorados != DadosIgnorados::Nenhum) {
            tomada.resultado.linhasComDadosIgnorados.push_back(
                {linha.numero, linha.dadosIgnorados});
        }
        for (; substituicao < lote.substituicoes.size() &&
               lote.substituicoes[substituicao].linha <= i;
             ++substituicao) {
            if (lote.substituicoes[substituicao].linha < i) continue;
            const CampoSubstituido campo{numero, lote.substituicoes[substituicao].campo + 1};
            std::vector<CampoSubstituido>& campos = tomada.resultado.camposSubstituidos;
            if (campos.empty() || campos.back() != campo) campos.push_back(campo);
        }
        for (; erro <= lote.erros.QtdErros() && lote.erros.Registro(erro) == numero; ++erro) {
            tomada.tabelas.erros.Adiciona(numero, lote.erros.Codigo(erro),
                                          lote.erros.ValorTestado(erro));
        }
        ultimaComCampos = i;
        ++registro;
    }
    guardaData();
    if (lote.falha) std::rethrow_exception(lote.falha);
    return true;
}

// Reads every line of the open file; false when the user stopped at a short line.
bool LeLinhas(Arquivo& arquivo, Tomada& tomada, const TabelasCarga& tabelas,
              const OpcoesCarga& opcoes, std::int64_t tamanhoArquivo) {
    DivisorLotes divisor(arquivo, opcoes.instrucoes.value_or(InstrucoesDoProcessador()),
                         opcoes.tamanhoBlocoLeitura);
    const bool duasThreads = std::thread::hardware_concurrency() > 1 &&
                             tamanhoArquivo >= opcoes.tamanhoMinimoLeituraAntecipada;
    bool completo = true;
    {
        TabelaRegistros* registros = opcoes.guardaRegistros ? &tabelas.registros : nullptr;
        MontadorRegistros doChamador(tabelas.listas, registros);
        std::optional<MontadorRegistros> doAjudante;
        if (duasThreads) doAjudante.emplace(tabelas.listas, registros, true);
        ConferenciaLotes conferencia(
            divisor, [&](LoteLinhas& lote) { doChamador.ConfereLote(lote); },
            duasThreads ? ConferenciaLotes::Conferencia(
                              [&](LoteLinhas& lote) { doAjudante->ConfereLote(lote); })
                        : ConferenciaLotes::Conferencia());
        for (;;) {
            const LoteLinhas& lote = conferencia.Proximo();
            if (!TomaLote(lote, tomada)) {
                completo = false;
                break;
            }
            if (lote.ultimo) break;
        }
    }
    // Once the helper thread is over: the encoding and the count are the whole file's, also
    // when the reading stopped before its end (the user's No, a code 26).
    LeituraCodificada& codificada = divisor.Leitor().Leitura();
    codificada.Conclui();
    tomada.resultado.codificacao = codificada.Codificacao();
    tomada.resultado.caracteresSubstituidos = codificada.Substituidos();
    return completo;
}

// "Arquivo inexistente.", with the file's name: the user is told and the caller goes on.
ResultadoCarga Inexistente(Interacao& interacao, const std::filesystem::path& caminho,
                           const OpcoesCarga& opcoes) {
    interacao.Mensagem(TextoComArquivo(opcoes.textoInexistente, caminho));
    interacao.FimCarga();
    ResultadoCarga resultado;
    resultado.situacao = SituacaoCarga::Inexistente;
    return resultado;
}

}  // namespace

std::string TextoComArquivo(std::string_view texto, const std::filesystem::path& caminho) {
    std::string completo(texto);
    completo += '\r';
    completo += TextoDoCaminho(caminho);
    return completo;
}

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
    return Inexistente(interacao, NomeArquivo, opcoes);
}

ResultadoCarga CarregarArquivoLocalizado(const ArquivoLocalizado& arquivo,
                                         std::int64_t TamanhoArquivo, const TabelasCarga& tabelas,
                                         Interacao& interacao, const OpcoesCarga& opcoes) {
    tabelas.registros.Limpa();
    tabelas.erros.Limpa();
    // A folder is no file: it is as missing as a name that is not there.
    if (arquivo.pasta) return Inexistente(interacao, arquivo.caminho, opcoes);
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
    if (erro == std::errc::no_such_file_or_directory)
        return Inexistente(interacao, arquivo.caminho, opcoes);
    if (erro) {
        interacao.Mensagem(TextoComArquivo(
            "O arquivo .CSV está aberto. Feche-o e tente novamente!"_cp, arquivo.caminho));
        interacao.FimCarga();
        resultado.situacao = SituacaoCarga::NaoAberto;
        return resultado;
    }

    Tomada tomada(tabelas, opcoes, interacao, TamanhoArquivo, resultado);
    try {
        resultado.interrompido = !LeLinhas(aberto, tomada, tabelas, opcoes, TamanhoArquivo);
        // At the end, the state of the whole load (after a No, it was given at the question).
        if (!resultado.interrompido) tomada.progresso.Mostra(tomada.qtdRegistros);
        resultado.qtdRegistros = tomada.qtdRegistros;
        resultado.nomeArquivoGerado = NomeDoArquivoGerado(tomada.ultimaDataGeracao);
    } catch (...) {
        tomada.progresso.Mostra(tomada.qtdRegistros);
        interacao.FimCarga();
        throw;
    }
    interacao.FimCarga();
    return resultado;
}

}  // namespace quenvara
