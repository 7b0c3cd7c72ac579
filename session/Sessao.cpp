/*
 * Runs the operations the windows share over one set of tables, lists and held corrections.
 * AbreArquivo, Revalida and RevalidaArquivoAlterado empty the tables, record why they load and
 * pass to Carrega, which reads the file, settles the counters and makes the held corrections
 * again. Corrige, Desfaz and Refaz change the loaded records in memory until SalvaCorrecoes writes
 * them; additions to the lists likewise wait for SalvaLista. State is settled before Avisa tells
 * the listeners, so a listener can read the session from inside its call.
 */
#include "session/Sessao.h"

#include <algorithm>
#include <utility>

#include "base/CodigosErro.h"
#include "base/Falha.h"
#include "base/NomeImportacao.h"
#include "base/SistemaArquivos.h"
#include "base/Texto.h"
#include "export/GeracaoImportacao.h"
#include "report/RelatorioErros.h"
#include "session/ValoresLista.h"

namespace quenvara {

namespace fs = std::filesystem;

Sessao::Sessao(Interacao& interacao, fs::path caminhoListas)
    : interacao_(interacao), caminhoListas_(std::move(caminhoListas)) {}

// Numbers start at 1 and are not reused, so a number kept after DeixaDeOuvir cannot remove a later
// listener.
std::size_t Sessao::Ouve(Ouvinte ouvinte) {
    ouvintes_.emplace_back(proximoOuvinte_, std::move(ouvinte));
    return proximoOuvinte_++;
}

void Sessao::DeixaDeOuvir(std::size_t numero) {
    std::erase_if(ouvintes_, [numero](const auto& ouvinte) { return ouvinte.first == numero; });
}

void Sessao::Avisa(MudancaSessao mudanca) {
    // Every change but a list's, or the corrections' being written, is a change of the tables.
    if (mudanca != MudancaSessao::ListasAlteradas && mudanca != MudancaSessao::CorrecoesGravadas) {
        // Dropped before the listeners are called: one that asks for Resumo while hearing the
        // change gets it made from the new tables.
        resumo_.reset();
    }
    // A listener may stop listening while it hears; the others still hear this change.
    const auto ouvintes = ouvintes_;
    // One removed during this round is still called from the copy, so what it refers to must
    // outlive the round; one added meanwhile first hears the next change.
    for (const auto& [numero, ouvinte] : ouvintes)
        ouvinte(mudanca);
}

SituacaoListas Sessao::CarregaListas() {
    // The qualifier reaches the free function, which the method of the same name hides. A Falha
    // raised here skips the notification below.
    const SituacaoListas situacao =
        quenvara::CarregaListas(listas_, caminhoListas_, interacao_, listasLidas_);
    Avisa(MudancaSessao::ListasAlteradas);
    return situacao;
}

std::optional<SituacaoCarga> Sessao::AbreArquivo(const fs::path& NomeArquivo,
                                                 const OpcoesCarga& opcoes) {
    const std::optional<ArquivoLocalizado> arquivo = LocalizaArquivo(NomeArquivo);
    // Both early returns, this one and the NaoAberto below, leave the file open now with its
    // tables and corrections.
    if (!arquivo || arquivo->pasta) return std::nullopt;
    // A pipe or a device is refused before anything of the file open now is touched.
    if (!arquivo->comum) {
        interacao_.Mensagem(TextoArquivoIncomum(NomeArquivo));
        return SituacaoCarga::NaoAberto;
    }
    registros_.Limpa();
    erros_.Limpa();
    qtdRegistros_ = 0;
    // Carrega makes the held corrections again after a successful load, so those of the previous
    // file must go before the new one is read.
    correcoes_.Descarta();
    tamanhoArquivo_ = arquivo->tamanho;
    nomeArquivo_ = NomeArquivo;
    motivo_ = MotivoCarga::Abertura;
    Avisa(MudancaSessao::ArquivoEscolhido);
    return Carrega(arquivo, opcoes);
}

SituacaoCarga Sessao::Revalida() {
    // Set before LimpaGrades, which notifies: a listener may read the reason at that moment.
    motivo_ = MotivoCarga::Revalidacao;
    LimpaGrades();
    return Carrega(std::nullopt, {});
}

SituacaoCarga Sessao::RevalidaArquivoAlterado() {
    motivo_ = MotivoCarga::ArquivoAlterado;
    // Revalida keeps the old size; here the file changed, and the new size is known before
    // LimpaGrades notifies.
    tamanhoArquivo_ = TamanhoDoArquivo(nomeArquivo_);
    LimpaGrades();
    // It was there when it was loaded last: no longer there, it was deleted or moved.
    OpcoesCarga opcoes;
    opcoes.textoInexistente = kTextoArquivoSumiu;
    return Carrega(std::nullopt, opcoes, true);
}

void Sessao::LimpaGrades() {
    registros_.Limpa();
    erros_.Limpa();
    qtdRegistros_ = 0;
    Avisa(MudancaSessao::TabelasMudaram);
}

RespostasLinhasCurtas Sessao::RespostasDadas() const {
    RespostasLinhasCurtas respostas;
    respostas.GuardaCarga(ultimaCarga_.impressoesCurtas, ultimaCarga_.interrompido);
    respostas.GuardaRestantes(respostasNaoAlcancadas_);
    return respostas;
}

SituacaoCarga Sessao::Carrega(const std::optional<ArquivoLocalizado>& arquivo, OpcoesCarga opcoes,
                              bool lembraRespostas) {
    // Taken one by one as the load gives them; what is left was not reached.
    RespostasLinhasCurtas lembradas;
    if (lembraRespostas) {
        // Must be collected before the load, since RespostasDadas reads ultimaCarga_, which is
        // replaced below. `opcoes` then points at this local, valid only during this call.
        lembradas = RespostasDadas();
        opcoes.respostasLembradas = &lembradas;
    }
    const TabelasCarga tabelas{listas_, registros_, erros_};
    const std::optional<ArquivoLocalizado> localizado =
        arquivo ? arquivo : LocalizaArquivo(nomeArquivo_);
    // The file as it is before it is read: a correction is never written over another one.
    const std::optional<CarimboArquivo> carimbo =
        localizado ? CarimboDe(localizado->caminho) : std::nullopt;
    // From here ArquivoEhOGravado answers false until SalvaCorrecoes writes again, even when the
    // load fails.
    carimboGravado_.reset();
    ResultadoCarga resultado;
    carregando_ = true;
    try {
        resultado = localizado ? CarregarArquivoLocalizado(*localizado, tamanhoArquivo_, tabelas,
                                                           interacao_, opcoes)
                               : CarregarArquivo(nomeArquivo_, tamanhoArquivo_, tabelas, interacao_,
                                                 opcoes);
    } catch (...) {
        // What was read of a file that could not be read to its end is no file to generate.
        carregando_ = false;
        // ultimaCarga_ and the generated name still describe the load before, while the tables may
        // hold part of this file. The exception goes on once the listeners have heard.
        arquivoAberto_ = false;
        Avisa(MudancaSessao::CargaAbandonada);
        throw;
    }
    carregando_ = false;
    // Returning before ultimaCarga_ is replaced keeps the earlier answers, so the next
    // RevalidaArquivoAlterado can still give them.
    if (resultado.situacao == SituacaoCarga::NaoAberto) {
        arquivoAberto_ = false;
        Avisa(MudancaSessao::CargaAbandonada);
        return resultado.situacao;
    }
    ultimaCarga_ = std::move(resultado);
    // The answers this load gave are its short lines'. Of those given before, the ones it did
    // not reach stand; the others were for lines that changed or are gone.
    const bool alcancouTudo =
        ultimaCarga_.situacao == SituacaoCarga::Carregado && !ultimaCarga_.interrompido;
    // For example, with five remembered answers, a load the user stops after it has taken two
    // keeps the other three; a load that reaches the end keeps none.
    respostasNaoAlcancadas_ = alcancouTudo ? RespostasLinhasCurtas() : std::move(lembradas);
    qtdRegistros_ = ultimaCarga_.qtdRegistros;
    if (ultimaCarga_.situacao == SituacaoCarga::Carregado) {
        nomeArquivoGerado_ = ultimaCarga_.nomeArquivoGerado;
    }
    // A file gone since it was chosen leaves empty tables, which are no file loaded.
    arquivoAberto_ = ultimaCarga_.situacao == SituacaoCarga::Carregado;
    if (arquivoAberto_ && localizado) {
        // The corrections held, made again on the records just loaded.
        correcoes_.DefineArquivo(localizado->caminho, ultimaCarga_, carimbo);
        // Comes before CargaConcluida so that listeners see the corrected records, and after
        // nomeArquivoGerado_ was set, which a corrected date may replace.
        ReaplicaCorrecoes();
    }
    Avisa(MudancaSessao::CargaConcluida);
    return ultimaCarga_.situacao;
}

void Sessao::AcrescentaNaLista(ListaTextos ListasReferencia::*lista, std::string entrada) {
    // A relation goes through its own check: RecusaValorLista would refuse it for the very
    // separator it must contain.
    if (lista == &ListasReferencia::ListaPRelacionados) {
        AcrescentaRelacao(std::move(entrada));
        return;
    }
    if (std::string motivo = RecusaValorLista(lista, entrada); !motivo.empty()) {
        throw Falha(std::move(motivo));
    }
    (listas_.*lista).Adiciona(std::move(entrada));
    Avisa(MudancaSessao::ListasAlteradas);
}

void Sessao::AcrescentaRelacao(std::string relacionamento) {
    // Without a separator the position is npos and substr takes the whole text as the used name.
    // That name is judged first; only if it passes is the missing official name reported.
    const std::size_t separador = relacionamento.find(kSeparadorRelacao);
    std::string motivo =
        RecusaNomeRelacionado(std::string_view(relacionamento).substr(0, separador));
    if (motivo.empty() && separador == std::string::npos) {
        motivo = "O relacionamento não tem o nome oficial do país."_cp;
    }
    if (!motivo.empty()) throw Falha(std::move(motivo));
    listas_.ListaPRelacionados.Adiciona(std::move(relacionamento));
    Avisa(MudancaSessao::ListasAlteradas);
}

void Sessao::SalvaLista() {
    // Merging may bring entries saved by another copy into listas_, so the listeners are told even
    // when nothing was added here.
    SalvaListaMesclando(listas_, caminhoListas_, listasLidas_);
    Avisa(MudancaSessao::ListasAlteradas);
}

std::optional<fs::path> Sessao::GerarArquivoImportacao() {
    return quenvara::GerarArquivoImportacao({registros_, listas_, nomeArquivoGerado_},
                                            arquivoAberto_, TotalErros(), interacao_,
                                            ultimaCarga_.Ignoradas());
}

void Sessao::GravaRelatorioCsv(const fs::path& destino) const {
    ConfereDestinoRelatorio(destino);
    GravaCsvErros(erros_, registros_, destino, ultimaCarga_.Ignoradas());
}

void Sessao::ConfereDestinoRelatorio(const fs::path& destino) const {
    if (!nomeArquivo_.empty()) quenvara::ConfereDestinoRelatorio(destino, nomeArquivo_);
}

void Sessao::ReaplicaCorrecoes() {
    if (!correcoes_.Pendentes()) return;
    std::int64_t descartadas = 0;
    try {
        descartadas = correcoes_.Reaplica({listas_, registros_, erros_});
    } catch (const Falha& falha) {
        // The corrections stay held, as the records do not show them: the file is told.
        interacao_.Mensagem(falha.Texto());
        return;
    }
    if (const std::optional<std::string> data = correcoes_.NovaDataGeracao())
        nomeArquivoGerado_ = NomeDoArquivoGerado(*data);
    if (descartadas == 0) return;
    std::string texto;
    // One dropped field gives the singular sentence alone; three give the plural one with "(3
    // campos)", finished in the block below.
    texto += descartadas == 1 ? "Uma correção ainda não gravada foi descartada: o registro "
                                "corrigido mudou no arquivo."_cp
                              : "Correções ainda não gravadas foram descartadas ("_cp;
    if (descartadas > 1) {
        texto += std::to_string(descartadas);
        texto += " campos): os registros corrigidos mudaram no arquivo."_cp;
    }
    interacao_.Mensagem(TextoComArquivo(texto, nomeArquivo_));
}

void Sessao::CorrecoesMudaram() {
    if (const std::optional<std::string> data = correcoes_.NovaDataGeracao())
        nomeArquivoGerado_ = NomeDoArquivoGerado(*data);
    Avisa(MudancaSessao::RegistrosCorrigidos);
}

std::int64_t Sessao::Corrige(std::span<const Correcao> correcoes) {
    const std::int64_t alterados = correcoes_.Corrige(correcoes, {listas_, registros_, erros_});
    // With no field changed there is no news, and a summary already made is kept.
    if (alterados > 0) CorrecoesMudaram();
    return alterados;
}

bool Sessao::Desfaz() {
    if (!correcoes_.Desfaz({listas_, registros_, erros_})) return false;
    CorrecoesMudaram();
    return true;
}

bool Sessao::Refaz() {
    if (!correcoes_.Refaz({listas_, registros_, erros_})) return false;
    CorrecoesMudaram();
    return true;
}

std::int64_t Sessao::SalvaCorrecoes() {
    const std::int64_t gravados = correcoes_.Grava();
    if (gravados == 0) return 0;
    carimboGravado_ = correcoes_.Carimbo();
    tamanhoArquivo_ = carimboGravado_ ? carimboGravado_->tamanho : TamanhoDoArquivo(nomeArquivo_);
    Avisa(MudancaSessao::CorrecoesGravadas);
    return gravados;
}

bool Sessao::ArquivoEhOGravado() const {
    // Without the first test, a session that wrote nothing and a file that cannot be stamped would
    // compare as two empty optionals, and so as equal.
    return carimboGravado_ && CarimboDe(nomeArquivo_) == carimboGravado_;
}

std::vector<std::int64_t> Sessao::RegistrosComErro(int codigo, std::string_view valor) const {
    std::vector<std::int64_t> registros;
    const bool comValor = MensagemUsaValor(codigo);
    for (std::int64_t linha = 1; linha <= erros_.QtdErros(); ++linha) {
        if (erros_.Codigo(linha) != codigo || (comValor && erros_.Valor(linha) != valor)) continue;
        const std::int64_t registro = erros_.Registro(linha);
        // Only the last record added is compared, which is enough while the rows of a record stand
        // together: rows for records 4, 4 and 7 give 4 and 7.
        if (registros.empty() || registros.back() != registro) registros.push_back(registro);
    }
    return registros;
}

std::shared_ptr<const ResumoErros> Sessao::Resumo() const {
    if (!resumo_) {
        resumo_ = std::make_shared<const ResumoErros>(MontaResumo(erros_, listas_, sugestoes_));
    }
    return resumo_;
}

std::vector<Sugestao> Sessao::Sugestoes(int codigo, std::string_view valor) const {
    return sugestoes_.Sugere(listas_, codigo, valor);
}

fs::path Sessao::GravaArquivoImportacao(const fs::path& pasta) const {
    return quenvara::GravaArquivoImportacao({registros_, listas_, nomeArquivoGerado_}, pasta);
}

}  // namespace quenvara
