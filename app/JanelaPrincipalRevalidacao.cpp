// The main window and a record file that changes on disk while it is open: the revalidation
// that leaves the user where they were, and what the "Abrir" page says of it, of the encoding
// the file was read in and of the lines the load left out or kept less of.
#include <QLabel>
#include <QStringList>
#include <QTableView>
#include <QTime>
#include <algorithm>
#include <vector>

#include "app/ConfiguracaoGrade.h"
#include "app/JanelaPrincipal.h"
#include "app/RevalidacaoAutomatica.h"
#include "base/LinhasIgnoradas.h"
#include "desktop/GuardaErros.h"
#include "desktop/Rotulos.h"
#include "desktop/TextoQt.h"
#include "validation/AvisoCodificacao.h"

namespace quenvara {

namespace {

// The hint of a list too long for the page: `titulo`, then every number, twenty a line, up to
// a thousand (a hint taller than the screen helps nobody; the reports have them all).
template <typename Numero>
QString DicaLista(const QString& titulo, std::size_t quantos, Numero numero) {
    constexpr std::size_t kPorLinha = 20;
    constexpr std::size_t kMaximo = 1000;
    QString dica = titulo;
    const std::size_t mostradas = std::min(quantos, kMaximo);
    for (std::size_t i = 0; i < mostradas; ++i) {
        dica += i % kPorLinha == 0 ? QStringLiteral("\n") : QStringLiteral(", ");
        dica += QString::number(numero(i));
    }
    if (mostradas < quantos) {
        dica += QStringLiteral("\ne mais %1: todas estão no relatório de erros (CSV ou PDF).")
                    .arg(quantos - mostradas);
    }
    return dica;
}

// The hint of the lines and records the page names, for each list longer than it shows.
QString DicaLinhasIgnoradas(const LinhasIgnoradas& ignoradas) {
    QStringList partes;
    if (ignoradas.ignoradas.size() > kLinhasCitadas) {
        partes << DicaLista(QStringLiteral("Linhas ignoradas:"), ignoradas.ignoradas.size(),
                            [&](std::size_t i) { return ignoradas.ignoradas[i]; });
    }
    const auto& comDados = ignoradas.comDadosIgnorados;
    if (comDados.size() > kLinhasCitadas) {
        partes << DicaLista(QStringLiteral("Linhas com dados ignorados:"), comDados.size(),
                            [&](std::size_t i) { return comDados[i].linha; });
    }
    std::vector<std::int64_t> registros;
    for (const CampoSubstituido& campo : ignoradas.camposSubstituidos) {
        if (registros.empty() || registros.back() != campo.registro)
            registros.push_back(campo.registro);
    }
    if (registros.size() > kLinhasCitadas) {
        partes << DicaLista(QStringLiteral("Registros com caracteres trocados por \"?\":"),
                            registros.size(), [&](std::size_t i) { return registros[i]; });
    }
    return partes.join(QStringLiteral("\n\n"));
}

}  // namespace

void JanelaPrincipal::AcompanhaArquivo() {
    revalidacaoAutomatica_->Acompanha(sessao_.NomeArquivo());
    DefineTexto(RotuloCodificacao(), QString());
    DefineTexto(RotuloRevalidacao(), QString());
    RotuloLinhasIgnoradas()->clear();
    RotuloLinhasIgnoradas()->setToolTip(QString());
}

void JanelaPrincipal::RevalidaArquivoAlterado() {
    const LugarGrade registros = LugarDe(GradeRegistros());
    const LugarGrade erros = LugarDe(GradeErros());
    interacao_.DefineTrazAbrir(false);
    SituacaoCarga situacao = SituacaoCarga::NaoAberto;
    ProtegeErros(this, [&] { situacao = sessao_.RevalidaArquivoAlterado(); });
    interacao_.DefineTrazAbrir(true);
    Volta(registros);
    Volta(erros);
    const QString hora = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    // A file that is gone has no size, and was not checked again.
    if (situacao == SituacaoCarga::Inexistente) {
        DefineTexto(RotuloTamanho(), QString());
        DefineTexto(RotuloRevalidacao(),
                    QStringLiteral("O arquivo deixou de existir às %1: foi apagado, movido ou "
                                   "renomeado.")
                        .arg(hora));
        return;
    }
    DefineTexto(RotuloTamanho(),
                QString::number(sessao_.TamanhoArquivo()) + QStringLiteral(" bytes"));
    DefineTexto(RotuloRevalidacao(),
                QStringLiteral("O arquivo foi alterado e conferido de novo às %1.").arg(hora));
}

void JanelaPrincipal::MostraCodificacao() {
    const ResultadoCarga& carga = sessao_.UltimaCarga();
    DefineTextoCp(RotuloCodificacao(),
                  sessao_.ArquivoAberto()
                      ? AvisoCodificacao(carga.codificacao, carga.caracteresSubstituidos)
                      : std::string());
}

void JanelaPrincipal::MostraLinhasIgnoradas() {
    // The label keeps its designed room (it wraps its lines): only the first numbers are named.
    const LinhasIgnoradas ignoradas =
        sessao_.ArquivoAberto() ? sessao_.UltimaCarga().Ignoradas() : LinhasIgnoradas{};
    RotuloLinhasIgnoradas()->setText(QDeCpComQuebras(AvisoLinhasIgnoradas(ignoradas)));
    RotuloLinhasIgnoradas()->setToolTip(DicaLinhasIgnoradas(ignoradas));
}

}  // namespace quenvara
