#include "session/Sessao.h"

#include <algorithm>
#include <utility>

#include "base/Falha.h"
#include "base/Texto.h"
#include "export/GeracaoImportacao.h"
#include "report/RelatorioErros.h"
#include "session/ValoresLista.h"

namespace quenvara {

namespace fs = std::filesystem;

Sessao::Sessao(Interacao& interacao, fs::path caminhoListas)
    : interacao_(interacao), caminhoListas_(std::move(caminhoListas)) {}

std::size_t Sessao::Ouve(Ouvinte ouvinte) {
    ouvintes_.emplace_back(proximoOuvinte_, std::move(ouvinte));
    return proximoOuvinte_++;
}

void Sessao::DeixaDeOuvir(std::size_t numero) {
    std::erase_if(ouvintes_, [numero](const auto& ouvinte) { return ouvinte.first == numero; });
}

void Sessao::Avisa(MudancaSessao mudanca) {
    // Every change but a list's is a change of the tables.
    if (mudanca != MudancaSessao::ListasAlteradas) resumo_.reset();
    // A listener may stop listening while it hears; the others still hear this change.
    const auto ouvintes = ouvintes_;
    for (const auto& [numero, ouvinte] : ouvintes)
        ouvinte(mudanca);
}

SituacaoListas Sessao::CarregaListas() {
    const SituacaoListas situacao =
        quenvara::CarregaListas(listas_, caminhoListas_, interacao_, listasLidas_);
    Avisa(MudancaSessao::ListasAlteradas);
    return situacao;
}

std::optional<SituacaoCarga> Sessao::AbreArquivo(const fs::path& NomeArquivo,
                                                 const OpcoesCarga& opcoes) {
    const std::optional<ArquivoLocalizado> arquivo = LocalizaArquivo(NomeArquivo);
    if (!arquivo || arquivo->pasta) return std::nullopt;
    // A pipe or a device is refused before anything of the file open now is touched.
    if (!arquivo->comum) {
        interacao_.Mensagem(TextoArquivoIncomum(NomeArquivo));
        return SituacaoCarga::NaoAberto;
    }
    registros_.Limpa();
    erros_.Limpa();
    qtdRegistros_ = 0;
    tamanhoArquivo_ = arquivo->tamanho;
    nomeArquivo_ = NomeArquivo;
    motivo_ = MotivoCarga::Abertura;
    Avisa(MudancaSessao::ArquivoEscolhido);
    return Carrega(arquivo, opcoes);
}

SituacaoCarga Sessao::Revalida() {
    motivo_ = MotivoCarga::Revalidacao;
    LimpaGrades();
    return Carrega(std::nullopt, {});
}

SituacaoCarga Sessao::RevalidaArquivoAlterado() {
    motivo_ = MotivoCarga::ArquivoAlterado;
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
        lembradas = RespostasDadas();
        opcoes.respostasLembradas = &lembradas;
    }
    const TabelasCarga tabelas{listas_, registros_, erros_};
    ResultadoCarga resultado;
    carregando_ = true;
    try {
        resultado =
            arquivo
                ? CarregarArquivoLocalizado(*arquivo, tamanhoArquivo_, tabelas, interacao_, opcoes)
                : CarregarArquivo(nomeArquivo_, tamanhoArquivo_, tabelas, interacao_, opcoes);
    } catch (...) {
        // What was read of a file that could not be read to its end is no file to generate.
        carregando_ = false;
        arquivoAberto_ = false;
        Avisa(MudancaSessao::CargaAbandonada);
        throw;
    }
    carregando_ = false;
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
    respostasNaoAlcancadas_ = alcancouTudo ? RespostasLinhasCurtas() : std::move(lembradas);
    qtdRegistros_ = ultimaCarga_.qtdRegistros;
    if (ultimaCarga_.situacao == SituacaoCarga::Carregado) {
        nomeArquivoGerado_ = ultimaCarga_.nomeArquivoGerado;
    }
    // A file gone since it was chosen leaves empty tables, which are no file loaded.
    arquivoAberto_ = ultimaCarga_.situacao == SituacaoCarga::Carregado;
    Avisa(MudancaSessao::CargaConcluida);
    return ultimaCarga_.situacao;
}

void Sessao::AcrescentaNaLista(ListaTextos ListasReferencia::*lista, std::string entrada) {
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
