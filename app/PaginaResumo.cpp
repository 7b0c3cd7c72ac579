/*
 * Runs the summary page: it shows the session's groups of errors and lets the user act on the
 * chosen one. Session changes mark the page as out of date, and Atualiza rereads the summary at
 * once if the page is visible, or when the user comes to it. The grid's current row is the shared
 * state: Escolhido turns it into a group with its possible corrections, AtualizaBotoes enables the
 * buttons from that, and each action asks Escolhido again before working. After a correction
 * succeeds, VoltaAoResumo brings the page forward again if errors remain.
 */
#include "app/PaginaResumo.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>
#include <functional>
#include <string>

#include "app/ConfiguracaoGrade.h"
#include "app/ModeloResumo.h"
#include "base/Texto.h"
#include "desktop/Cores.h"
#include "desktop/Dialogos.h"
#include "desktop/GuardaErros.h"
#include "desktop/Rotulos.h"
#include "desktop/TextoQt.h"
#include "review/CorrecaoListas.h"
#include "review/CorrecaoRegistros.h"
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
        // Both objects are watched because a scrolling view gets its mouse events on the viewport
        // and its key presses on itself.
        grade->installEventFilter(this);
        grade->viewport()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (alvo == grade_->viewport() && evento->type() == QEvent::MouseButtonDblClick) {
            const auto* mouse = static_cast<QMouseEvent*>(evento);
            // A double-click below the last row has no valid index and goes on to the default
            // handling.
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
    // Covers both the time before any summary is set and a summary without groups.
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
    // Must come before the connection to selectionModel() below: setModel gives the view a new
    // selection model, and a connection made earlier would stay on the old one.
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
    // The lambda drops the bool that `clicked` carries, which would otherwise be taken as the
    // suggestion's index. Without it the click applies the first suggestion.
    connect(controles_.aplicar, &QPushButton::clicked, this, [this] { AplicaSugestao(); });
    connect(controles_.corrigir, &QPushButton::clicked, this, &PaginaResumo::CorrigeValor);
    controles_.relacionar->setToolTip(
        QDeCpComQuebras(TextosDaCorrecao(CorrecaoErro::RelacionaPais).dicaBotao));
    // Changes that arrived while another page was in front left just the flag; the reading they
    // need is done here, once for however many there were.
    connect(controles_.paginas, &QTabWidget::currentChanged, this, [this] {
        if (Visivel() && desatualizado_) ProtegeErros(janela_, [this] { Atualiza(); });
    });
    ouvinte_ = sessao_.Ouve([this](MudancaSessao mudanca) { SessaoMudou(mudanca); });
    AtualizaBotoes();
}

PaginaResumo::~PaginaResumo() {
    // The listener captures `this`, so it has to be removed before the page goes away.
    sessao_.DeixaDeOuvir(ouvinte_);
}

// Until this is called with windows, the details and relation buttons stay disabled; the buttons
// are worked out again here because their state depends on both pointers.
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
    // Set before trying to update, because Atualiza gives up during a load and the mark must
    // survive until a later call succeeds.
    desatualizado_ = true;
    if (Visivel()) Atualiza();
}

void PaginaResumo::Atualiza() {
    // While a file loads, the tables are not final; the end of the load brings the page back.
    if (sessao_.Carregando()) return;
    // The group chosen stays chosen (the same code and value) when it is still there; when it
    // is gone, the group that took its place. A revalidation empties the tables before it loads
    // them: the group chosen before that is the one looked for.
    const int linhaAgora = controles_.grade->selectionModel()->currentIndex().row();
    if (const std::optional<GrupoResumo> grupo = modelo_->Grupo(linhaAgora)) {
        escolhido_ =
            GrupoLembrado{linhaAgora, grupo->codigo,
                          grupo->valor ? std::optional<std::string>(*grupo->valor) : std::nullopt};
    }
    modelo_->Define(sessao_.Resumo());
    desatualizado_ = false;
    DefineTexto(controles_.totais, TextoTotais(modelo_->Resumo()));
    int linha = 0;
    if (escolhido_) {
        // The fallback when the group is gone: row 4 remembered and 3 groups left gives row 2.
        // With no groups the inner max keeps the upper bound at 0, since clamp needs bounds in
        // order.
        linha = std::clamp(escolhido_->linha, 0, std::max(0, modelo_->rowCount() - 1));
        for (int i = 0; i < modelo_->rowCount(); ++i) {
            const std::optional<GrupoResumo> grupo = modelo_->Grupo(i);
            // Code and value must both match, as one code may appear with several values; a group
            // without a value matches just another without one.
            if (grupo->codigo == escolhido_->codigo && grupo->valor == escolhido_->valor) {
                linha = i;
                break;
            }
        }
    }
    // With an empty summary linha is 0 and the index is invalid, so no row becomes current.
    controles_.grade->selectionModel()->setCurrentIndex(
        modelo_->index(linha, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    controles_.grade->scrollTo(modelo_->index(linha, 0));
    // Needed even though currentRowChanged is connected: a model reset clears the selection
    // without signals, so an emptied summary would leave the buttons as they were.
    AtualizaBotoes();
}

// Returns a copy of the group together with what can be done about it. If the code has no
// definition, `correcao` keeps its initial value.
std::optional<PaginaResumo::GrupoEscolhido> PaginaResumo::Escolhido() const {
    std::optional<GrupoResumo> grupo =
        modelo_->Grupo(controles_.grade->selectionModel()->currentIndex().row());
    if (!grupo) return std::nullopt;
    GrupoEscolhido escolhido{std::move(*grupo)};
    if (const DefinicaoErro* definicao = DefinicaoDoErro(escolhido.grupo.codigo)) {
        escolhido.correcao = definicao->correcao;
    }
    escolhido.inclusao = InclusaoDaCorrecao(escolhido.correcao);
    // A value made of blanks counts as none, so it can be neither put in a list nor related to a
    // country.
    escolhido.temValor = escolhido.grupo.valor && !EhVazioAparado(*escolhido.grupo.valor);
    return escolhido;
}

void PaginaResumo::AtualizaBotoes() {
    const std::optional<GrupoEscolhido> escolhido = Escolhido();
    // Being true implies that a group is chosen, which is what makes the later uses of escolhido->
    // behind temValor valid.
    const bool temValor = escolhido && escolhido->temValor;
    const InclusaoLista* inclusao = escolhido ? escolhido->inclusao : nullptr;
    controles_.detalhes->setEnabled(escolhido && detalhes_);
    controles_.incluir->setEnabled(temValor && inclusao);
    controles_.incluir->setToolTip(
        inclusao ? QDeCpComQuebras(TextosDaCorrecao(inclusao->correcao).dicaBotao) : QString());
    controles_.relacionar->setEnabled(
        temValor && escolhido->correcao == CorrecaoErro::RelacionaPais && relacao_);

    // The records of a group corrected at once; not the CNPJ/CPF, which each buyer has his own.
    const bool corrigivel = escolhido && escolhido->grupo.codigo != kErroCnpjCpfObrigatorio &&
                            escolhido->grupo.codigo != kErroCnpjCpfIncorreto;
    // Taken as 0 for the groups excluded above, so their suggestions give neither an enabled
    // button nor a menu.
    const std::size_t sugestoes = corrigivel ? escolhido->grupo.sugestoes.size() : 0;
    controles_.corrigir->setEnabled(corrigivel);
    controles_.aplicar->setEnabled(sugestoes > 0);
    if (QMenu* antigo = controles_.aplicar->menu()) {
        controles_.aplicar->setMenu(nullptr);
        // Deleted later rather than now, because this can run from the triggered signal of one of
        // the menu's own actions, when a correction changes the session.
        antigo->deleteLater();
    }
    controles_.aplicar->setToolTip(QString());
    if (sugestoes == 0) return;
    // Captures by reference, which holds because it is called just within this method. For a group
    // of 3 records and the entry X it gives "Corrigir para X os 3 registros do grupo".
    const auto texto = [&](std::size_t i) {
        const QString entrada = QDeCp(escolhido->grupo.sugestoes[i].texto);
        return escolhido->grupo.Quantidade() == 1
                   ? QStringLiteral("Corrigir para %1 o registro do grupo").arg(entrada)
                   : QStringLiteral("Corrigir para %1 os %2 registros do grupo")
                         .arg(entrada)
                         .arg(escolhido->grupo.Quantidade());
    };
    controles_.aplicar->setToolTip(texto(0));
    // More than one: the user picks, the nearest first.
    if (sugestoes > 1) {
        auto* menu = new QMenu(controles_.aplicar);
        for (std::size_t i = 0; i < sugestoes; ++i) {
            connect(menu->addAction(texto(i)), &QAction::triggered, this,
                    [this, i] { AplicaSugestao(i); });
        }
        controles_.aplicar->setMenu(menu);
    }
}

void PaginaResumo::CorrigeGrupo(const GrupoResumo& grupo, int coluna, const std::string& texto) {
    // The group's records taken now: the summary they come from goes with the correction.
    std::vector<Correcao> correcoes;
    correcoes.reserve(grupo.registros.size());
    // Each record gets the same column and text: records 2, 5 and 9 become three corrections,
    // handed over in a single call.
    for (const std::int64_t registro : grupo.registros)
        correcoes.push_back({registro, coluna, texto});
    if (CorrecaoRegistros::Corrige(sessao_, correcoes, janela_)) VoltaAoResumo();
}

void PaginaResumo::AplicaSugestao(std::size_t indice) {
    ProtegeErros(janela_, [&] {
        const std::optional<GrupoEscolhido> escolhido = Escolhido();
        // The enabled state carries the rules of AtualizaBotoes, including the excluded CNPJ/CPF
        // errors, so they are not repeated here. The index is checked against the group chosen
        // now, which may have fewer suggestions than the one the menu was built for.
        if (!escolhido || !controles_.aplicar->isEnabled() ||
            indice >= escolhido->grupo.sugestoes.size()) {
            return;
        }
        const DefinicaoErro* definicao = DefinicaoDoErro(escolhido->grupo.codigo);
        if (!definicao) return;
        // The group is the local copy made by Escolhido, so the suggestion's text stays valid
        // while the summary is replaced.
        CorrigeGrupo(escolhido->grupo, definicao->coluna, escolhido->grupo.sugestoes[indice].texto);
    });
}

void PaginaResumo::CorrigeValor() {
    ProtegeErros(janela_, [&] {
        const std::optional<GrupoEscolhido> escolhido = Escolhido();
        if (!escolhido || !controles_.corrigir->isEnabled()) return;
        const DefinicaoErro* definicao = DefinicaoDoErro(escolhido->grupo.codigo);
        if (!definicao) return;
        const QString pergunta =
            QStringLiteral("Novo valor de %1 para %2 com o erro:\n%3")
                .arg(QDeCp(kCabecalhoRegistro[static_cast<std::size_t>(definicao->coluna)]))
                .arg(escolhido->grupo.Quantidade() == 1
                         ? QStringLiteral("o registro")
                         : QStringLiteral("os %1 registros").arg(escolhido->grupo.Quantidade()))
                .arg(QDeCp(escolhido->grupo.Mensagem()));
        // The box starts with the group's present value, or empty when it has none. No answer
        // means that nothing is corrected.
        const std::optional<QString> digitado =
            Dialogos::PedeTexto(janela_, QStringLiteral("Corrigir valor"), pergunta,
                                QDeCp(escolhido->grupo.valor.value_or(std::string_view())));
        if (!digitado) return;
        // TextoDigitado turns the typed text into the record's form; when it yields nothing, the
        // correction stops here.
        const std::optional<std::string> texto =
            CorrecaoRegistros::TextoDigitado(*digitado, janela_);
        if (!texto) return;
        CorrigeGrupo(escolhido->grupo, definicao->coluna, *texto);
    });
}

void PaginaResumo::VoltaAoResumo() {
    // With the file closed or the last error gone there is nothing to come back to, and the page
    // now in front stays.
    if (!sessao_.ArquivoAberto() || sessao_.TotalErros() == 0) return;
    controles_.paginas->setCurrentWidget(controles_.pagina);
    // Changing the page already refreshes it through currentChanged, which clears the mark. This
    // covers the case where the page was in front already, so that no signal came.
    if (desatualizado_) Atualiza();
}

void PaginaResumo::AbreDetalhes() {
    ProtegeErros(janela_, [this] {
        const std::optional<GrupoEscolhido> escolhido = Escolhido();
        if (!escolhido || !detalhes_) return;
        const std::int64_t registro = escolhido->grupo.PrimeiroRegistro();
        // Record numbers start at 1: with 10 records, 1 to 10 are accepted. The group may come
        // from a summary older than the present table.
        if (registro < 1 || registro > sessao_.Registros().QtdRegistros()) return;
        detalhes_->MostraRegistro(registro);
        // A fix made in the details window brings the other pages forward.
        VoltaAoResumo();
    });
}

void PaginaResumo::IncluiNaLista() {
    ProtegeErros(janela_, [this] {
        const std::optional<GrupoEscolhido> escolhido = Escolhido();
        // Tests the same conditions that enable the button, so the dereferences below hold however
        // the method is called.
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
        // Copied for the same reason as in IncluiNaLista: the value is a view, and relating the
        // country can replace the summary behind it.
        const std::string nome(*escolhido->grupo.valor);
        if (CorrecaoListas::RelacionaPais(sessao_, *relacao_, nome, janela_)) VoltaAoResumo();
    });
}

}  // namespace quenvara
