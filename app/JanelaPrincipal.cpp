/*
 * Builds the main window around a shared session and turns the user's actions on its grids into
 * calls on the other windows. Setup runs in a fixed order: controls, window, grid models, session
 * callbacks, summary page, and last the lists and column widths. The grids read the session's
 * tables through small functions given to their models, and AtualizaGrades makes them read again.
 * Double-clicks and Enter arrive through one event filter, which uses the top of the selection to
 * find the record to open. The handlers here run inside ProtegeErros.
 */
#include "app/JanelaPrincipal.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>

#include "app/ConfiguracaoGrade.h"
#include "app/DelegadoRegistro.h"
#include "app/MenuGrade.h"
#include "app/ModeloTabela.h"
#include "app/PaginaResumo.h"
#include "app/RevalidacaoAutomatica.h"
#include "app/TelaAbertura.h"
#include "base/Campos.h"
#include "desktop/CaixaMensagem.h"
#include "desktop/Cores.h"
#include "desktop/Fontes.h"
#include "desktop/GuardaErros.h"
#include "desktop/Janelas.h"
#include "desktop/Rotulos.h"
#include "desktop/TextoQt.h"
#include "review/JanelaDetalhes.h"
#include "ui_Unit1.h"

namespace quenvara {

namespace {

// The record grid's font is 8 pixels high: 6 points at 96 dots per inch. A column is as wide
// as its header's characters plus 5, times the font's size in points.
constexpr int kPixelsFonteGrade = 8;
// Works out as 8 * 72 / 96 = 6. The multiplication has to come first, because 72 / 96 alone is 0
// in integers.
constexpr int kPontosFonteGrade = kPixelsFonteGrade * 72 / 96;
constexpr int kLarguraColunaRegistroErros = 53;
constexpr int kLarguraColunaErro = 433;

// The record and error grids: several rows may be selected, and the columns keep their widths.
void ConfiguraGradeTabela(QTableView* grade) {
    ConfiguraGrade(grade, QAbstractItemView::ContiguousSelection);
    grade->setCornerButtonEnabled(false);
    QHeaderView* cabecalho = grade->horizontalHeader();
    cabecalho->setStretchLastSection(false);
    // Without a minimum of 0, the error code column could not be brought to width 0 in FormCreate.
    cabecalho->setMinimumSectionSize(0);
    cabecalho->setSectionResizeMode(QHeaderView::Fixed);
}

}  // namespace

// The order of the steps matters. ConfiguraGrades creates the models that AtualizaGrades uses, so
// it runs before the load controls and the session listener, whose callbacks may refresh the
// grids. FormCreate sets column widths and needs the models in place as well.
JanelaPrincipal::JanelaPrincipal(Sessao& sessao, InteracaoDesktop& interacao, QWidget* pai)
    : QMainWindow(pai), ui(std::make_unique<Ui::TForm1>()), sessao_(sessao), interacao_(interacao) {
    setFont(FonteJanelaPixels(11));
    ui->setupUi(this);
    AjustaRotulos(this);
    ConfiguraJanela();
    ConfiguraGrades();
    interacao.DefineControles(
        ControlesCarga{this, Paginas(), RotuloCarga(), BarraCarga(), RotuloQtdRegistros(), [this] {
                           AtualizaGrades();
                           MostraTotalErros();
                       }});
    revalidacaoAutomatica_ = new RevalidacaoAutomatica(
        sessao_, [this] { RevalidaArquivoAlterado(); }, this);
    // The number returned is kept so that the destructor can withdraw this listener.
    ouvinte_ = sessao_.Ouve([this](MudancaSessao mudanca) { SessaoMudou(mudanca); });
    resumo_ = std::make_unique<PaginaResumo>(
        sessao_,
        ControlesResumo{ui->PageControl1, ui->TabSheet3, ui->GridResumo, ui->LabelGruposResumo,
                        ui->BT_Resumo_Detalhes, ui->BT_Resumo_Incluir, ui->BT_Resumo_Relacionar,
                        ui->BT_Resumo_Aplicar, ui->BT_Resumo_Corrigir},
        this);
    FormCreate();
}

JanelaPrincipal::~JanelaPrincipal() {
    // The listener captures this window, so it must be withdrawn before the window is gone. The
    // session is held by reference and has to outlive the window.
    sessao_.DeixaDeOuvir(ouvinte_);
}

void JanelaPrincipal::ConfiguraJanela() {
    setWindowTitle(QStringLiteral("Quenvara"));
    resize(719, 469);
    CentralizaNaTela(this);
    for (QWidget* valor :
         {RotuloNomeArquivo(), RotuloTamanho(), RotuloQtdRegistros(), RotuloTotalErros()}) {
        DefineCorTexto(valor, kCorMarinho);
    }
    RotuloCarga()->hide();
    BarraCarga()->hide();
    setAcceptDrops(true);

    // The error grid stands inside its group box, below the caption and the frame's top line
    // where this style draws them, its bottom where the layout has it.
    ui->GroupBox2->ensurePolished();
    const QRect grade = GradeErros()->geometry();
    // Only the top edge may move down. With a grid from 16 to 115 and contents starting at 20, the
    // height becomes 115 - 20 + 1 = 96; the 1 is there because QRect::bottom() is the last row
    // inside the rectangle.
    const int topo = std::max(grade.top(), ui->GroupBox2->contentsRect().top());
    GradeErros()->setGeometry(grade.left(), topo, grade.width(), grade.bottom() - topo + 1);
    OfereceSalvarEmTodasPaginas();
    OfereceCorrecoes();
    PermiteRedimensionar();

    connect(BotaoAbrir(), &QPushButton::clicked, this, &JanelaPrincipal::BT_AbrirClick);
    connect(BotaoSalvar(), &QPushButton::clicked, this, &JanelaPrincipal::BT_SalvarClick);
    // The comparison is by page widget, so the handler does not depend on the order of the tabs.
    connect(Paginas(), &QTabWidget::currentChanged, this, [this](int pagina) {
        if (Paginas()->widget(pagina) == PaginaVerificar()) TabSheet2Show();
    });
}

// Fonts come before ConfiguraGradeTabela, which measures the row height from them. Models come
// before AtualizaGrades, which needs each grid's selection model.
void JanelaPrincipal::ConfiguraGrades() {
    const QFont fonteGrade = FonteJanelaPixels(kPixelsFonteGrade);
    GradeRegistros()->setFont(fonteGrade);
    QPalette paleta = GradeRegistros()->palette();
    paleta.setColor(QPalette::Text, Qt::black);
    GradeRegistros()->setPalette(paleta);

    // The functions below keep these references for as long as the models live, so the tables must
    // stay in place inside the session.
    const TabelaRegistros& registros = sessao_.Registros();
    const TabelaErros& erros = sessao_.Erros();
    // The record grid shows columns 0 to 24; the status column only paints the faulty rows.
    QStringList colunasRegistros;
    for (int coluna = 0; coluna < kColunaStatus; ++coluna)
        colunasRegistros << QDeCp(kCabecalhoRegistro[static_cast<std::size_t>(coluna)]);
    modeloRegistros_ = new ModeloTabela(
        colunasRegistros,
        {[&registros] { return registros.QtdRegistros(); },
         [&registros](int coluna, std::int64_t linha) {
             return QDeCp(registros.Celula(coluna, linha));
         },
         [&registros](std::int64_t linha) { return registros.Faltoso(linha); },
         [this](int coluna, std::int64_t linha) -> std::optional<QString> {
             // No value means the field is not corrected. A corrected field without a known
             // original gives an empty text instead, so the two cases stay apart.
             if (!sessao_.ValorCorrigido(linha, coluna)) return std::nullopt;
             const std::optional<std::string> original = sessao_.ValorOriginal(linha, coluna);
             return QDeCp(original.value_or(std::string()));
         }},
        this);
    // The error rows carry neither the faulty nor the corrected state, so the last two functions
    // are left empty.
    modeloErros_ = new ModeloTabela(
        {QStringLiteral("Registro"), QStringLiteral("Erro"), QStringLiteral("Cod_Erro")},
        {[&erros] { return erros.QtdErros(); },
         [&erros](int coluna, std::int64_t linha) { return QDeCp(erros.Celula(coluna, linha)); },
         {},
         {}},
        this);
    // A view does not take ownership of its delegate; the window as parent keeps it alive and
    // deletes it.
    delegado_ = new DelegadoRegistro(this);
    GradeRegistros()->setModel(modeloRegistros_);
    GradeRegistros()->setItemDelegate(delegado_);
    GradeErros()->setModel(modeloErros_);
    ConfiguraGradeTabela(GradeRegistros());
    ConfiguraGradeTabela(GradeErros());

    PermiteCopiar(GradeRegistros());
    PermiteCopiar(GradeErros());
    PermiteCopiar(ui->GridResumo);
    for (QTableView* grade : {GradeErros(), ui->GridResumo}) {
        OfereceMenuErros(
            grade, [this] { ExportaErrosCsv(); }, [this] { SalvaRelatorioPdf(); });
    }
    // Key presses reach the grid itself, but mouse events go to the viewports of the grid and its
    // header, so the filter is needed on all three.
    for (QTableView* grade : {GradeRegistros(), GradeErros()}) {
        grade->installEventFilter(this);
        grade->viewport()->installEventFilter(this);
        grade->horizontalHeader()->viewport()->installEventFilter(this);
    }
    AtualizaGrades();
}

// The pointers are kept without ownership. A null splash or details window is tested for where it
// is used.
void JanelaPrincipal::DefineJanelas(TelaAbertura* abertura, JanelaDetalhes* detalhes,
                                    DialogoRelacaoPais* relacao) {
    abertura_ = abertura;
    detalhes_ = detalhes;
    resumo_->DefineJanelas(detalhes, relacao);
}

void JanelaPrincipal::FormCreate() {
    // The lists first. Without "Listas.lst" the user has been told and the program is to end;
    // a damaged one has been reported and the program goes on with the lists as they are. The
    // rest of the set-up runs in every case.
    ProtegeErros(this, [this] {
        // Set only when the list file is missing. If CarregaListas throws, the assignment is not
        // reached and the program goes on.
        if (sessao_.CarregaListas() == SituacaoListas::ArquivoInexistente) deveEncerrar_ = true;
    });
    Paginas()->setCurrentWidget(PaginaAbrir());

    // The grids' header rows are their models'; here the grids get their widths.
    for (int coluna = 0; coluna < kColunaStatus; ++coluna) {
        const auto caracteres =
            static_cast<int>(kCabecalhoRegistro[static_cast<std::size_t>(coluna)].size());
        // A header of 4 characters gets (4 + 5) * 6 = 54 pixels.
        GradeRegistros()->setColumnWidth(coluna, (caracteres + 5) * kPontosFonteGrade);
    }
    GradeErros()->setColumnWidth(0, kLarguraColunaRegistroErros);
    GradeErros()->setColumnWidth(1, kLarguraColunaErro);
    // The code column stays in the model but takes no room on screen.
    GradeErros()->setColumnWidth(2, 0);
}

void JanelaPrincipal::showEvent(QShowEvent* evento) {
    QMainWindow::showEvent(evento);
    // A window can be shown more than once in a run; the flag keeps the splash to the first time.
    if (mostrado_) return;
    mostrado_ = true;
    // The splash comes once the main window stands behind it.
    QTimer::singleShot(0, this, &JanelaPrincipal::FormShow);
}

void JanelaPrincipal::FormShow() {
    ProtegeErros(this, [this] {
        if (abertura_) abertura_->Mostra();
    });
}

void JanelaPrincipal::TabSheet2Show() {
    ProtegeErros(this, [this] {
        // The page has already changed when this runs; the message informs and does not hold the
        // user back.
        if (!sessao_.ArquivoAberto())
            CaixaMensagem::Mensagem(this, "Não foi aberto nenhum arquivo!"_cp);
    });
}

// Gives a row counted from 1, as the tables count records. A selection over model rows 4 to 6
// gives 5. The ranges come in no promised order, so the smallest top is sought; with no selection
// the current row serves, and with neither the result is 0.
std::int64_t JanelaPrincipal::TopoSelecao(const QTableView* grade) {
    int topo = -1;
    for (const QItemSelectionRange& faixa : grade->selectionModel()->selection()) {
        if (topo < 0 || faixa.top() < topo) topo = faixa.top();
    }
    if (topo < 0) topo = grade->selectionModel()->currentIndex().row();
    return topo < 0 ? 0 : static_cast<std::int64_t>(topo) + 1;
}

// Both models are reset before any row is selected. Selecting row 0 afterwards replaces whatever
// was selected, so a following TopoSelecao gives 1.
void JanelaPrincipal::AtualizaGrades() {
    modeloRegistros_->Reinicia();
    modeloErros_->Reinicia();
    for (QTableView* grade : {GradeRegistros(), GradeErros()}) {
        const QModelIndex primeira = grade->model()->index(0, 0);
        grade->selectionModel()->setCurrentIndex(
            primeira, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

void JanelaPrincipal::StringGrid1DblClick() {
    ProtegeErros(this, [this] {
        // Row r of the record grid holds record r; the empty last row opens nothing.
        const std::int64_t registro = TopoSelecao(GradeRegistros());
        // The lower bound covers a grid with nothing selected, where TopoSelecao gives 0.
        if (!detalhes_ || registro < 1 || registro > sessao_.Registros().QtdRegistros()) return;
        detalhes_->MostraRegistro(registro);
    });
}

void JanelaPrincipal::GridErrosDblClick() {
    ProtegeErros(this, [this] {
        // An error row opens the record it names; the empty last row opens nothing.
        const std::int64_t linha = TopoSelecao(GradeErros());
        const TabelaErros& erros = sessao_.Erros();
        if (!detalhes_ || linha < 1 || linha > erros.QtdErros()) return;
        // An error row whose record number is 0 or less belongs to no record and opens nothing.
        if (erros.Registro(linha) > 0) detalhes_->MostraRegistro(erros.Registro(linha));
    });
}

// Returning true ends the event here, so the grid does not act on it as well. Other events go on
// to the base class.
bool JanelaPrincipal::eventFilter(QObject* alvo, QEvent* evento) {
    // Enter on a row opens its details, as a double-click does.
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (alvo == GradeRegistros()) {
                StringGrid1DblClick();
                return true;
            }
            if (alvo == GradeErros()) {
                GridErrosDblClick();
                return true;
            }
        }
    }
    // Only the left button counts. A double-click on the header opens the row at the top of the
    // selection, since the handlers look at the selection and not at the mouse position.
    if (evento->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        if (alvo == GradeRegistros()->viewport() ||
            alvo == GradeRegistros()->horizontalHeader()->viewport()) {
            StringGrid1DblClick();
            return true;
        }
        if (alvo == GradeErros()->viewport() ||
            alvo == GradeErros()->horizontalHeader()->viewport()) {
            GridErrosDblClick();
            return true;
        }
    }
    return QMainWindow::eventFilter(alvo, evento);
}

}  // namespace quenvara
