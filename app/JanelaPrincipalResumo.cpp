// The main window's "Resumo" page: the session's summary of the errors in GridResumo, one row
// per group of rows with the same code and value; a group's first record opened in the details
// window, and the fix of a whole group (review/CorrecaoListas.h).
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>
#include <functional>
#include <string>

#include "app/ConfiguracaoGrade.h"
#include "app/JanelaPrincipal.h"
#include "app/ModeloResumo.h"
#include "base/Texto.h"
#include "desktop/Cores.h"
#include "desktop/GuardaErros.h"
#include "desktop/Rotulos.h"
#include "desktop/TextoQt.h"
#include "review/CorrecaoListas.h"
#include "review/JanelaDetalhes.h"
#include "ui_Unit1.h"

namespace quenvara {

namespace {

// A change in the session reaches the page through ResumoMudou, which marks the summary as out of
// date; it is fetched again at once if the page is in front, otherwise when the user turns to it.
// AtualizaResumo hands the new summary to the model, makes the first row current and sets the
// buttons. The button handlers read the current row afresh and test it again, and a fix that
// succeeds ends in VoltaAoResumo. ConfiguraResumo has to run before the rest, since it creates the
// model they use.
constexpr int kLarguraErro = 250;
constexpr int kLarguraValor = 110;
constexpr int kLarguraRegistros = 130;

// Opens the chosen group: a left double-click on one of the grid's rows, or Enter.
class AberturaGrupo : public QObject {
  public:
    // The grid is the parent and deletes this object with itself, so the caller keeps no pointer
    // to it.
    AberturaGrupo(QTableView* grade, std::function<void()> abre)
        : QObject(grade), grade_(grade), abre_(std::move(abre)) {
        // Both are watched because the view receives its keys on the grid itself and its mouse
        // events on the viewport.
        grade->installEventFilter(this);
        grade->viewport()->installEventFilter(this);
    }

  protected:
    // Returning true consumes the event, so the view's own handling of that double-click or key
    // does not run as well.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (alvo == grade_->viewport() && evento->type() == QEvent::MouseButtonDblClick) {
            const auto* mouse = static_cast<QMouseEvent*>(evento);
            // The position is in viewport coordinates, as indexAt expects; a double-click on the
            // empty area below the rows finds no valid index and passes on.
            if (mouse->button() == Qt::LeftButton &&
                grade_->indexAt(mouse->position().toPoint()).isValid()) {
                abre_();
                return true;
            }
        }
        if (alvo == grade_ && evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            // Key_Return is the main key and Key_Enter the one on the keypad.
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                abre_();
                return true;
            }
        }
        return QObject::eventFilter(alvo, evento);
    }

  private:
    QTableView* grade_;
    std::function<void()> abre_;
};

// "5 erros em 3 grupos", in the singular where it is one.
QString TextoTotais(const ResumoErros* resumo) {
    if (resumo == nullptr || resumo->QtdGrupos() == 0) return QStringLiteral("Nenhum erro.");
    const std::int64_t erros = resumo->QtdErros();
    const auto grupos = static_cast<qulonglong>(resumo->QtdGrupos());
    // Each arg fills the lowest marker left, so the calls must keep this order: 5 errors in 1
    // group give "5 erros em 1 grupo".
    return QStringLiteral("%1 %2 em %3 %4")
        .arg(erros)
        .arg(erros == 1 ? QStringLiteral("erro") : QStringLiteral("erros"))
        .arg(grupos)
        .arg(grupos == 1 ? QStringLiteral("grupo") : QStringLiteral("grupos"));
}

}  // namespace

void JanelaPrincipal::ConfiguraResumo() {
    QTableView* grade = ui->GridResumo;
    modeloResumo_ = new ModeloResumo(this);
    grade->setModel(modeloResumo_);
    ConfiguraGrade(grade, QAbstractItemView::SingleSelection);
    grade->horizontalHeader()->setStretchLastSection(true);
    grade->setColumnWidth(ModeloResumo::kColunaErro, kLarguraErro);
    grade->setColumnWidth(ModeloResumo::kColunaValor, kLarguraValor);
    grade->setColumnWidth(ModeloResumo::kColunaRegistros, kLarguraRegistros);
    DefineCorTexto(ui->LabelGruposResumo, kCorMarinho);

    new AberturaGrupo(grade, [this] { GridResumoDblClick(); });
    // setModel gives the grid a new selection model, so this connection has to come after it.
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { AtualizaBotoesResumo(); });
    connect(ui->BT_Resumo_Detalhes, &QPushButton::clicked, this,
            &JanelaPrincipal::GridResumoDblClick);
    connect(ui->BT_Resumo_Incluir, &QPushButton::clicked, this,
            &JanelaPrincipal::BT_Resumo_IncluirClick);
    connect(ui->BT_Resumo_Relacionar, &QPushButton::clicked, this,
            &JanelaPrincipal::BT_Resumo_RelacionarClick);
    ui->BT_Resumo_Relacionar->setToolTip(QDeCpComQuebras(kDicaRelacionamento));
    // Also runs when code changes the page, as VoltaAoResumo does.
    connect(ui->PageControl1, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (ui->PageControl1->widget(pagina) == ui->TabSheet3 && resumoDesatualizado_) {
            ProtegeErros(this, [this] { AtualizaResumo(); });
        }
    });
    ouvinteResumo_ = sessao_.Ouve([this](MudancaSessao mudanca) { ResumoMudou(mudanca); });
    AtualizaBotoesResumo();
}

void JanelaPrincipal::ResumoMudou(MudancaSessao mudanca) {
    // A list that gains an entry changes no table; a revalidation follows it.
    if (mudanca == MudancaSessao::ListasAlteradas) return;
    // Set before any refresh, so that one put off by a load in progress stays pending.
    resumoDesatualizado_ = true;
    if (ui->PageControl1->currentWidget() == ui->TabSheet3) AtualizaResumo();
}

void JanelaPrincipal::AtualizaResumo() {
    // While a file loads, the tables are not final; the end of the load brings the page back.
    if (sessao_.Carregando()) return;
    modeloResumo_->Define(sessao_.Resumo());
    resumoDesatualizado_ = false;
    DefineTexto(ui->LabelGruposResumo, TextoTotais(modeloResumo_->Resumo()));
    ui->GridResumo->selectionModel()->setCurrentIndex(
        modeloResumo_->index(0, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // With no groups no row becomes current and no currentRowChanged arrives, so the buttons are
    // set here too.
    AtualizaBotoesResumo();
}

// With no current row the index gives row -1, so callers must test the result before using it.
std::optional<GrupoResumo> JanelaPrincipal::GrupoSelecionado() const {
    return modeloResumo_->Grupo(ui->GridResumo->selectionModel()->currentIndex().row());
}

// The group's code leads to its definition, that to its correction, and that to the list it can be
// added to; a missing link turns off the buttons that depend on it.
void JanelaPrincipal::AtualizaBotoesResumo() {
    const std::optional<GrupoResumo> grupo = GrupoSelecionado();
    const DefinicaoErro* definicao = grupo ? DefinicaoDoErro(grupo->codigo) : nullptr;
    const CorrecaoErro correcao = definicao ? definicao->correcao : CorrecaoErro::Nenhuma;
    const bool temValor = grupo && grupo->valor && !EhVazioAparado(*grupo->valor);
    const InclusaoLista* inclusao = InclusaoDaCorrecao(correcao);

    ui->BT_Resumo_Detalhes->setEnabled(grupo && detalhes_);
    ui->BT_Resumo_Incluir->setEnabled(temValor && inclusao);
    ui->BT_Resumo_Incluir->setToolTip(inclusao ? QDeCpComQuebras(inclusao->dicaBotao) : QString());
    // These are the conditions BT_Resumo_RelacionarClick tests again before acting.
    ui->BT_Resumo_Relacionar->setEnabled(temValor && correcao == CorrecaoErro::RelacionaPais &&
                                         detalhes_ && detalhes_->Relacao());
}

// With no errors left the user stays on the page already in front.
void JanelaPrincipal::VoltaAoResumo() {
    if (!sessao_.ArquivoAberto() || sessao_.TotalErros() == 0) return;
    ui->PageControl1->setCurrentWidget(ui->TabSheet3);
    // Turning to the page refreshes it through currentChanged; this covers the page that was
    // already in front, for which no signal comes.
    if (resumoDesatualizado_) AtualizaResumo();
}

void JanelaPrincipal::GridResumoDblClick() {
    ProtegeErros(this, [this] {
        const std::optional<GrupoResumo> grupo = GrupoSelecionado();
        if (!grupo || !detalhes_) return;
        const std::int64_t registro = grupo->PrimeiroRegistro();
        // Records count from 1: with 10 of them, 0 and 11 are refused. The summary shown can be
        // older than the tables, as its refresh waits for a load to end.
        if (registro < 1 || registro > sessao_.Registros().QtdRegistros()) return;
        // Set before exec, which returns only when the window closes.
        detalhes_->RegistroSelecionado = registro;
        detalhes_->exec();
        // A fix made in the details window brings the other pages forward.
        VoltaAoResumo();
    });
}

void JanelaPrincipal::BT_Resumo_IncluirClick() {
    ProtegeErros(this, [this] {
        const std::optional<GrupoResumo> grupo = GrupoSelecionado();
        if (!grupo || !grupo->valor || EhVazioAparado(*grupo->valor)) return;
        const DefinicaoErro* definicao = DefinicaoDoErro(grupo->codigo);
        const InclusaoLista* inclusao =
            definicao ? InclusaoDaCorrecao(definicao->correcao) : nullptr;
        // Some errors have no list to add the value to.
        if (!inclusao) return;
        // The value as the check saw it; the summary it comes from is dropped on revalidation.
        const std::string valor(*grupo->valor);
        if (CorrecaoListas::IncluiNaLista(sessao_, *inclusao, valor, this, this)) VoltaAoResumo();
    });
}

void JanelaPrincipal::BT_Resumo_RelacionarClick() {
    ProtegeErros(this, [this] {
        const std::optional<GrupoResumo> grupo = GrupoSelecionado();
        if (!grupo || !grupo->valor || EhVazioAparado(*grupo->valor)) return;
        const DefinicaoErro* definicao = DefinicaoDoErro(grupo->codigo);
        if (!definicao || definicao->correcao != CorrecaoErro::RelacionaPais) return;
        DialogoRelacaoPais* relacao = detalhes_ ? detalhes_->Relacao() : nullptr;
        if (!relacao) return;
        // A copy of its own, for the same reason as in BT_Resumo_IncluirClick: the value must
        // outlast the summary.
        const std::string nome(*grupo->valor);
        if (CorrecaoListas::RelacionaPais(sessao_, *relacao, nome, this)) VoltaAoResumo();
    });
}

}  // namespace quenvara
