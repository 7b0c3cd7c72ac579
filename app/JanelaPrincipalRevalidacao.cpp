// The main window and a record file that changes on disk while it is open: the revalidation
// that leaves the user where they were, and what the "Abrir" page says of it and of the
// encoding the file was read in.
#include <QLabel>
#include <QTableView>
#include <QTime>

#include "app/ConfiguracaoGrade.h"
#include "app/JanelaPrincipal.h"
#include "app/RevalidacaoAutomatica.h"
#include "desktop/GuardaErros.h"
#include "desktop/Rotulos.h"
#include "validation/AvisoCodificacao.h"

namespace quenvara {

void JanelaPrincipal::AcompanhaArquivo() {
    revalidacaoAutomatica_->Acompanha(sessao_.NomeArquivo());
    DefineTexto(RotuloCodificacao(), QString());
    DefineTexto(RotuloRevalidacao(), QString());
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

}  // namespace quenvara
