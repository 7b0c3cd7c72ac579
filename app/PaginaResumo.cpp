#include "app/PaginaResumo.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <functional>
#include <string>

#include "app/ConfiguracaoGrade.h"
#include "app/ModeloResumo.h"
#include "base/Texto.h"
#include "desktop/Cores.h"
#include "desktop/GuardaErros.h"
#include "desktop/Rotulos.h"
#include "desktop/TextoQt.h"
#include "review/CorrecaoListas.h"
#include "review/JanelaDetalhes.h"
#include "review/TextosCorrecao.h"

namespace quenvara {

namespace {

constexpr int kLarguraErro = 250;
constexpr int kLarguraValor = 110;
constexpr int kLarguraRegistros = 130;

// Opens the chosen group: a left double-click on one of the grid's rows, or Enter.
class AberturaGrupo : public QObject {
  public:
    AberturaGrupo(QTableView* grade, std::function<void()> abre, QObject* dono)
        : QObject(dono), grade_(grade), abre_(std::move(abre)) {
        grade->installEventFilter(this);
        grade->viewport()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (alvo == grade_->viewport() && evento->type() == QEvent::MouseButtonDblClick) {
            const auto* mouse = static_cast<QMouseEvent*>(evento);
            if (mouse->button() == Qt::LeftButton &&
                grade_->indexAt(mouse->position().toPoint()).isValid()) {
                abre_();
                return true;
            }
        }
        if (alvo == grade_ && evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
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
    return QStringLiteral("%1 %2 em %3 %4")
        .arg(erros)
        .arg(erros == 1 ? QStringLiteral("erro") : QStringLiteral("erros"))
        .arg(grupos)
        .arg(grupos == 1 ? QStringLiteral("grupo") : QStringLiteral("grupos"));
}

}  // namespace

PaginaResumo::PaginaResumo(Sessao& sessao, const ControlesResumo& controles, QWidget* janela)
    : sessao_(sessao), controles_(controles), janela_(janela) {
    QTableView* grade = controles_.grade;
    modelo_ = new ModeloResumo(grade);
    grade->setModel(modelo_);
    ConfiguraGrade(grade, QAbstractItemView::SingleSelection);
    grade->horizontalHeader()->setStretchLastSection(true);
    grade->setColumnWidth(ModeloResumo::kColunaErro, kLarguraErro);
    grade->setColumnWidth(ModeloResumo::kColunaValor, kLarguraValor);
    grade->setColumnWidth(ModeloResumo::kColunaRegistros, kLarguraRegistros);
    DefineCorTexto(controles_.totais, kCorMarinho);

    new AberturaGrupo(
        grade, [this] { AbreDetalhes(); }, this);
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { AtualizaBotoes(); });
    connect(controles_.detalhes, &QPushButton::clicked, this, &PaginaResumo::AbreDetalhes);
    connect(controles_.incluir, &QPushButton::clicked, this, &PaginaResumo::IncluiNaLista);
    connect(controles_.relacionar, &QPushButton::clicked, this, &PaginaResumo::RelacionaPais);
    controles_.relacionar->setToolTip(
        QDeCpComQuebras(TextosDaCorrecao(CorrecaoErro::RelacionaPais).dicaBotao));
    connect(controles_.paginas, &QTabWidget::currentChanged, this, [this] {
        if (Visivel() && desatualizado_) ProtegeErros(janela_, [this] { Atualiza(); });
    });
    ouvinte_ = sessao_.Ouve([this](MudancaSessao mudanca) { SessaoMudou(mudanca); });
    AtualizaBotoes();
}

PaginaResumo::~PaginaResumo() {
    sessao_.DeixaDeOuvir(ouvinte_);
}

void PaginaResumo::DefineJanelas(JanelaDetalhes* detalhes, DialogoRelacaoPais* relacao) {
    detalhes_ = detalhes;
    relacao_ = relacao;
    AtualizaBotoes();
}

bool PaginaResumo::Visivel() const {
    return controles_.paginas->currentWidget() == controles_.pagina;
}

void PaginaResumo::SessaoMudou(MudancaSessao mudanca) {
    // A list that gains an entry changes no table; a revalidation follows it.
    if (mudanca == MudancaSessao::ListasAlteradas) return;
    desatualizado_ = true;
    if (Visivel()) Atualiza();
}

void PaginaResumo::Atualiza() {
    // While a file loads, the tables are not final; the end of the load brings the page back.
    if (sessao_.Carregando()) return;
    modelo_->Define(sessao_.Resumo());
    desatualizado_ = false;
    DefineTexto(controles_.totais, TextoTotais(modelo_->Resumo()));
    controles_.grade->selectionModel()->setCurrentIndex(
        modelo_->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    AtualizaBotoes();
}

std::optional<PaginaResumo::GrupoEscolhido> PaginaResumo::Escolhido() const {
    std::optional<GrupoResumo> grupo =
        modelo_->Grupo(controles_.grade->selectionModel()->currentIndex().row());
    if (!grupo) return std::nullopt;
    GrupoEscolhido escolhido{std::move(*grupo)};
    if (const DefinicaoErro* definicao = DefinicaoDoErro(escolhido.grupo.codigo)) {
        escolhido.correcao = definicao->correcao;
    }
    escolhido.inclusao = InclusaoDaCorrecao(escolhido.correcao);
    escolhido.temValor = escolhido.grupo.valor && !EhVazioAparado(*escolhido.grupo.valor);
    return escolhido;
}

void PaginaResumo::AtualizaBotoes() {
    const std::optional<GrupoEscolhido> escolhido = Escolhido();
    const bool temValor = escolhido && escolhido->temValor;
    const InclusaoLista* inclusao = escolhido ? escolhido->inclusao : nullptr;
    controles_.detalhes->setEnabled(escolhido && detalhes_);
    controles_.incluir->setEnabled(temValor && inclusao);
    controles_.incluir->setToolTip(
        inclusao ? QDeCpComQuebras(TextosDaCorrecao(inclusao->correcao).dicaBotao) : QString());
    controles_.relacionar->setEnabled(
        temValor && escolhido->correcao == CorrecaoErro::RelacionaPais && relacao_);
}

void PaginaResumo::VoltaAoResumo() {
    if (!sessao_.ArquivoAberto() || sessao_.TotalErros() == 0) return;
    controles_.paginas->setCurrentWidget(controles_.pagina);
    if (desatualizado_) Atualiza();
}

void PaginaResumo::AbreDetalhes() {
    ProtegeErros(janela_, [this] {
        const std::optional<GrupoEscolhido> escolhido = Escolhido();
        if (!escolhido || !detalhes_) return;
        const std::int64_t registro = escolhido->grupo.PrimeiroRegistro();
        if (registro < 1 || registro > sessao_.Registros().QtdRegistros()) return;
        detalhes_->MostraRegistro(registro);
        // A fix made in the details window brings the other pages forward.
        VoltaAoResumo();
    });
}

void PaginaResumo::IncluiNaLista() {
    ProtegeErros(janela_, [this] {
        const std::optional<GrupoEscolhido> escolhido = Escolhido();
        if (!escolhido || !escolhido->temValor || !escolhido->inclusao) return;
        // The value as the check saw it; the summary it comes from is dropped on revalidation.
        const std::string valor(*escolhido->grupo.valor);
        if (CorrecaoListas::IncluiNaLista(sessao_, *escolhido->inclusao, valor, janela_, janela_)) {
            VoltaAoResumo();
        }
    });
}

void PaginaResumo::RelacionaPais() {
    ProtegeErros(janela_, [this] {
        const std::optional<GrupoEscolhido> escolhido = Escolhido();
        if (!escolhido || !escolhido->temValor ||
            escolhido->correcao != CorrecaoErro::RelacionaPais || !relacao_) {
            return;
        }
        const std::string nome(*escolhido->grupo.valor);
        if (CorrecaoListas::RelacionaPais(sessao_, *relacao_, nome, janela_)) VoltaAoResumo();
    });
}

}  // namespace quenvara
