// The main window's reports to hand on: the error rows as a CSV file, and the report of the
// checked file as a PDF.
#include <QDateTime>
#include <QFileInfo>
#include <filesystem>
#include <functional>
#include <optional>

#include "app/JanelaPrincipal.h"
#include "app/ModeloResumo.h"
#include "app/RelatorioPdf.h"
#include "base/Campos.h"
#include "base/LinhasIgnoradas.h"
#include "base/Texto.h"
#include "desktop/CaixaMensagem.h"
#include "desktop/Dialogos.h"
#include "desktop/GuardaErros.h"
#include "desktop/TextoQt.h"
#include "report/RelatorioErros.h"

namespace quenvara {

namespace {

// A name beside the record file for what is made of it: "vendas_erros.csv" for "vendas.csv".
QString NomeAoLado(const Sessao& sessao, const QString& sufixo) {
    const QFileInfo arquivo(QDeCaminho(sessao.NomeArquivo()));
    return arquivo.absolutePath() + QLatin1Char('/') + arquivo.completeBaseName() + sufixo;
}

// The summary's groups as a table of the report, with the columns of the "Resumo" page.
TabelaRelatorio TabelaDoResumo(std::shared_ptr<const ResumoErros> resumo) {
    TabelaRelatorio tabela;
    tabela.titulo = QStringLiteral("Resumo");
    tabela.cabecalhos = {QStringLiteral("Erro"), QStringLiteral("Valor"),
                         QStringLiteral("Registros"), QStringLiteral("Sugestões")};
    tabela.larguras = {0.49, 0.17, 0.12, 0.22};
    tabela.qtdLinhas = static_cast<std::int64_t>(resumo->QtdGrupos());
    tabela.linha = [resumo](std::int64_t i) {
        const GrupoResumo grupo = resumo->Grupo(static_cast<std::size_t>(i));
        return QStringList{QDeCp(grupo.Mensagem()), grupo.valor ? QDeCp(*grupo.valor) : QString(),
                           ModeloResumo::TextoRegistros(grupo),
                           ModeloResumo::TextoSugestoes(grupo)};
    };
    return tabela;
}

// The lines the load left out as a table of the report: each skipped line, each line with
// data ignored, then the one where the reading stopped.
TabelaRelatorio TabelaDasLinhasIgnoradas(const LinhasIgnoradas& ignoradas) {
    TabelaRelatorio tabela;
    tabela.titulo = QStringLiteral("Linhas ignoradas");
    tabela.cabecalhos = {QStringLiteral("Linha"), QStringLiteral("Situação")};
    tabela.larguras = {0.12, 0.88};
    const auto qtdIgnoradas = static_cast<std::int64_t>(ignoradas.ignoradas.size());
    const auto qtdComDados = static_cast<std::int64_t>(ignoradas.comDadosIgnorados.size());
    tabela.qtdLinhas = qtdIgnoradas + qtdComDados + (ignoradas.interrupcao > 0 ? 1 : 0);
    tabela.linha = [ignoradas, qtdIgnoradas, qtdComDados](std::int64_t i) {
        if (i < qtdIgnoradas) {
            return QStringList{
                QString::number(ignoradas.ignoradas[static_cast<std::size_t>(i)]),
                QStringLiteral("Ignorada: não tem os 24 campos; essa venda não estará no arquivo "
                               "de importação.")};
        }
        if (i < qtdIgnoradas + qtdComDados) {
            const LinhaComDadosIgnorados& linha =
                ignoradas.comDadosIgnorados[static_cast<std::size_t>(i - qtdIgnoradas)];
            return QStringList{
                QString::number(linha.linha),
                linha.onde == DadosIgnorados::DepoisDeByteZero
                    ? QStringLiteral("Dados ignorados depois de um byte 0: não estarão no arquivo "
                                     "de importação.")
                    : QStringLiteral("Dados ignorados depois do 24º campo: não estarão no arquivo "
                                     "de importação.")};
        }
        return QStringList{QString::number(ignoradas.interrupcao),
                           QStringLiteral("Leitura interrompida: as linhas seguintes não foram "
                                          "lidas nem conferidas.")};
    };
    return tabela;
}

// The fields holding a character replaced by "?", as a table of the report: the record, the
// field and what it holds.
TabelaRelatorio TabelaDosCaracteresSubstituidos(const Sessao& sessao) {
    const LinhasIgnoradas ignoradas = sessao.UltimaCarga().Ignoradas();
    TabelaRelatorio tabela;
    tabela.titulo = QStringLiteral("Caracteres trocados por \"?\"");
    tabela.cabecalhos = {QStringLiteral("Registro"), QStringLiteral("Campo"),
                         QStringLiteral("Valor")};
    tabela.larguras = {0.12, 0.33, 0.55};
    tabela.qtdLinhas = static_cast<std::int64_t>(ignoradas.camposSubstituidos.size());
    tabela.linha = [&sessao, ignoradas](std::int64_t i) {
        const CampoSubstituido& campo = ignoradas.camposSubstituidos[static_cast<std::size_t>(i)];
        const TabelaRegistros& registros = sessao.Registros();
        return QStringList{QString::number(campo.registro),
                           QDeCp(kCabecalhoRegistro[static_cast<std::size_t>(campo.coluna)]),
                           campo.registro <= registros.QtdRegistros()
                               ? QDeCp(registros.Celula(campo.coluna, campo.registro))
                               : QString()};
    };
    return tabela;
}

// What the PDF shows of the session: the file, when, the totals, the summary of the errors,
// every error row, the lines left out or with data ignored, and the fields holding a replaced
// character.
ConteudoRelatorio ConteudoDaSessao(const Sessao& sessao) {
    ConteudoRelatorio conteudo;
    conteudo.arquivo = QDeCaminho(sessao.NomeArquivo());
    conteudo.quando =
        QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy 'às' HH:mm"));
    conteudo.totais << QStringLiteral("Registros: %1").arg(sessao.QtdRegistros())
                    << QStringLiteral("Erros: %1").arg(sessao.TotalErros());
    const LinhasIgnoradas ignoradas = sessao.UltimaCarga().Ignoradas();
    if (!ignoradas.ignoradas.empty()) {
        conteudo.totais << QStringLiteral("Linhas ignoradas (menos de 24 campos): %1")
                               .arg(ignoradas.ignoradas.size());
    }
    if (!ignoradas.comDadosIgnorados.empty()) {
        conteudo.totais << QStringLiteral("Linhas com dados ignorados: %1")
                               .arg(ignoradas.comDadosIgnorados.size());
    }
    if (ignoradas.substituidos > 0) {
        conteudo.totais
            << QStringLiteral("Caracteres trocados por \"?\": %1").arg(ignoradas.substituidos);
    }
    if (ignoradas.interrupcao > 0) {
        conteudo.totais
            << QStringLiteral("Leitura interrompida na linha %1").arg(ignoradas.interrupcao);
    }
    if (std::shared_ptr<const ResumoErros> resumo = sessao.Resumo(); resumo->QtdGrupos() > 0) {
        conteudo.tabelas.push_back(TabelaDoResumo(std::move(resumo)));
    }
    TabelaRelatorio erros;
    erros.titulo = QStringLiteral("Erros");
    erros.cabecalhos = {QStringLiteral("Registro"), QStringLiteral("Erro"),
                        QStringLiteral("Campo")};
    erros.larguras = {0.09, 0.63, 0.28};
    erros.qtdLinhas = sessao.TotalErros();
    erros.linha = [&sessao](std::int64_t i) {
        const LinhaRelatorio linha = LinhaDoErro(sessao.Erros(), sessao.Registros(), i + 1);
        return QStringList{QString::number(linha.registro), QDeCp(linha.mensagem),
                           QDeCp(linha.campo)};
    };
    conteudo.tabelas.push_back(std::move(erros));
    if (!ignoradas.SemLinhasCurtas() || !ignoradas.comDadosIgnorados.empty())
        conteudo.tabelas.push_back(TabelaDasLinhasIgnoradas(ignoradas));
    if (!ignoradas.camposSubstituidos.empty())
        conteudo.tabelas.push_back(TabelaDosCaracteresSubstituidos(sessao));
    return conteudo;
}

// Asks where to write a report of the open file (offering a name beside it), writes it with
// `grava` and says where it went; `aviso` holds "%1" for the chosen name.
void SalvaRelatorio(QWidget* janela, const Sessao& sessao, const QString& titulo,
                    const QString& filtro, const QString& sufixo, const QString& aviso,
                    const std::function<void(const std::filesystem::path&)>& grava) {
    ProtegeErros(janela, [&] {
        if (!sessao.ArquivoAberto()) {
            CaixaMensagem::Mensagem(janela, "Não foi aberto nenhum arquivo!"_cp);
            return;
        }
        const std::optional<QString> escolha =
            Dialogos::EscolheArquivoParaSalvar(janela, titulo, filtro, NomeAoLado(sessao, sufixo));
        if (!escolha) return;
        sessao.ConfereDestinoRelatorio(CaminhoDeQ(*escolha));
        grava(CaminhoDeQ(*escolha));
        CaixaMensagem::Mensagem(janela, CpDeQ(aviso.arg(*escolha)));
    });
}

}  // namespace

void JanelaPrincipal::ExportaErrosCsv() {
    SalvaRelatorio(
        this, sessao_, QStringLiteral("Exportar erros"), QStringLiteral("Arquivos CSV (*.csv)"),
        QStringLiteral("_erros.csv"), QStringLiteral("Os erros foram exportados para \"%1\"."),
        [this](const std::filesystem::path& destino) { sessao_.GravaRelatorioCsv(destino); });
}

void JanelaPrincipal::SalvaRelatorioPdf() {
    SalvaRelatorio(this, sessao_, QStringLiteral("Salvar relatório"),
                   QStringLiteral("Arquivos PDF (*.pdf)"), QStringLiteral("_relatorio.pdf"),
                   QStringLiteral("O relatório foi salvo em \"%1\"."),
                   [this](const std::filesystem::path& destino) {
                       GravaRelatorioPdf(ConteudoDaSessao(sessao_), destino);
                   });
}

}  // namespace quenvara
