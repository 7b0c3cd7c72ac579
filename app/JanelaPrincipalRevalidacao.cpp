// The main window and a record file that changes on disk while it is open: the revalidation
// that leaves the user where they were, and what the "Abrir" page says of it and of the
// encoding the file was read in.
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QTime>

#include "app/JanelaPrincipal.h"
#include "app/RevalidacaoAutomatica.h"
#include "desktop/GuardaErros.h"
#include "desktop/Rotulos.h"
#include "validation/AvisoCodificacao.h"

namespace quenvara {

namespace {

// Where the user stands in a grid.
struct LugarGrade {
    QTableView* grade;
    int linha;
    int rolagem;
};

LugarGrade LugarDe(QTableView* grade) {
    return {grade, grade->selectionModel()->currentIndex().row(),
            grade->verticalScrollBar()->value()};
}

void Volta(const LugarGrade& lugar) {
    if (lugar.linha < 0 || lugar.linha >= lugar.grade->model()->rowCount()) return;
    lugar.grade->selectionModel()->setCurrentIndex(
        lugar.grade->model()->index(lugar.linha, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lugar.grade->verticalScrollBar()->setValue(lugar.rolagem);
}

}  // namespace

void JanelaPrincipal::AcompanhaArquivo() {
    revalidacaoAutomatica_->Acompanha(sessao_.NomeArquivo());
    DefineTexto(RotuloCodificacao(), QString());
    DefineTexto(RotuloRevalidacao(), QString());
}

void JanelaPrincipal::RevalidaArquivoAlterado() {
    const LugarGrade registros = LugarDe(GradeRegistros());
    const LugarGrade erros = LugarDe(GradeErros());
    interacao_.DefineTrazAbrir(false);
    ProtegeErros(this, [this] { sessao_.RevalidaArquivoAlterado(); });
    interacao_.DefineTrazAbrir(true);
    Volta(registros);
    Volta(erros);
    DefineTexto(RotuloTamanho(),
                QString::number(sessao_.TamanhoArquivo()) + QStringLiteral(" bytes"));
    DefineTexto(RotuloRevalidacao(),
                QStringLiteral("O arquivo foi alterado e conferido de novo às %1.")
                    .arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))));
}

void JanelaPrincipal::MostraCodificacao() {
    const ResultadoCarga& carga = sessao_.UltimaCarga();
    DefineTextoCp(RotuloCodificacao(),
                  sessao_.ArquivoAberto()
                      ? AvisoCodificacao(carga.codificacao, carga.caracteresSubstituidos)
                      : std::string());
}

}  // namespace quenvara
