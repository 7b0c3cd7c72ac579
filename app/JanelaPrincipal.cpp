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
constexpr int kPontosFonteGrade = kPixelsFonteGrade * 72 / 96;
constexpr int kLarguraColunaRegistroErros = 53;
constexpr int kLarguraColunaErro = 433;

// The record and error grids: several rows may be selected, and the columns keep their widths.
void ConfiguraGradeTabela(QTableView* grade) {
    ConfiguraGrade(grade, QAbstractItemView::ContiguousSelection);
    grade->setCornerButtonEnabled(false);
    QHeaderView* cabecalho = grade->horizontalHeader();
    cabecalho->setStretchLastSection(false);
    cabecalho->setMinimumSectionSize(0);
    cabecalho->setSectionResizeMode(QHeaderView::Fixed);
}

}  // namespace

JanelaPrincipal::JanelaPrincipal(Sessao& sessao, InteracaoDesktop& interacao, QWidget* pai)
    : QMainWindow(pai), ui(std::make_unique<Ui::TForm1>()), sessao_(sessao), interacao_(interacao) {
    setFont(FonteJanelaPixels(11));
    ui->setupUi(this);
    AjustaRotulos(this);
    ConfiguraJanela();
    ConfiguraGrades();
    interacao.DefineControles(
        ControlesCarga{this, ui->PageControl1, ui->Label8, ui->Gauge1, ui->Label5});
    revalidacaoAutomatica_ = new RevalidacaoAutomatica(
        sessao_, [this] { RevalidaArquivoAlterado(); }, this);
    ouvinte_ = sessao_.Ouve([this](MudancaSessao mudanca) { SessaoMudou(mudanca); });
    ConfiguraResumo();
    FormCreate();
}

JanelaPrincipal::~JanelaPrincipal() {
    sessao_.DeixaDeOuvir(ouvinte_);
    sessao_.DeixaDeOuvir(ouvinteResumo_);
}

void JanelaPrincipal::ConfiguraJanela() {
    setWindowTitle(QStringLiteral("Quenvara"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(719, 469);
    CentralizaNaTela(this);
    for (QWidget* valor : {ui->Label13, ui->Label4, ui->Label5, ui->Label7}) {
        DefineCorTexto(valor, kCorMarinho);
    }
    ui->Label8->hide();
    ui->Gauge1->hide();
    setAcceptDrops(true);

    // The error grid stands inside its group box, below the caption and the frame's top line
    // where this style draws them, its bottom where the layout has it.
    ui->GroupBox2->ensurePolished();
    const QRect grade = ui->GridErros->geometry();
    const int topo = std::max(grade.top(), ui->GroupBox2->contentsRect().top());
    ui->GridErros->setGeometry(grade.left(), topo, grade.width(), grade.bottom() - topo + 1);

    connect(ui->BT_Abrir, &QPushButton::clicked, this, &JanelaPrincipal::BT_AbrirClick);
    connect(ui->BT_Salvar, &QPushButton::clicked, this, &JanelaPrincipal::BT_SalvarClick);
    connect(ui->PageControl1, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (ui->PageControl1->widget(pagina) == ui->TabSheet2) TabSheet2Show();
    });
}

void JanelaPrincipal::ConfiguraGrades() {
    const QFont fonteGrade = FonteJanelaPixels(kPixelsFonteGrade);
    ui->StringGrid1->setFont(fonteGrade);
    QPalette paleta = ui->StringGrid1->palette();
    paleta.setColor(QPalette::Text, Qt::black);
    ui->StringGrid1->setPalette(paleta);

    const TabelaRegistros& registros = sessao_.Registros();
    const TabelaErros& erros = sessao_.Erros();
    // The record grid shows columns 0 to 24; the status column only paints the faulty rows.
    modeloRegistros_ =
        new ModeloTabela(kColunaStatus,
                         {[&registros] { return registros.QtdLinhas(); },
                          [&registros](int coluna, std::int64_t linha) {
                              return QDeCp(registros.Celula(coluna, linha));
                          },
                          [&registros](std::int64_t linha) { return registros.Faltoso(linha); }},
                         this);
    modeloErros_ = new ModeloTabela(
        kColunasErro,
        {[&erros] { return erros.QtdLinhas(); },
         [&erros](int coluna, std::int64_t linha) { return QDeCp(erros.Celula(coluna, linha)); },
         {}},
        this);
    delegado_ = new DelegadoRegistro(this);
    ui->StringGrid1->setModel(modeloRegistros_);
    ui->StringGrid1->setItemDelegate(delegado_);
    ui->GridErros->setModel(modeloErros_);
    ConfiguraGradeTabela(ui->StringGrid1);
    ConfiguraGradeTabela(ui->GridErros);

    PermiteCopiar(ui->StringGrid1);
    PermiteCopiar(ui->GridErros);
    PermiteCopiar(ui->GridResumo);
    for (QTableView* grade : {ui->GridErros, ui->GridResumo}) {
        OfereceMenuErros(
            grade, [this] { ExportaErrosCsv(); }, [this] { SalvaRelatorioPdf(); });
    }
    for (QTableView* grade : {ui->StringGrid1, ui->GridErros}) {
        grade->installEventFilter(this);
        grade->viewport()->installEventFilter(this);
        grade->horizontalHeader()->viewport()->installEventFilter(this);
    }
    AtualizaGrades();
}

void JanelaPrincipal::DefineJanelas(TelaAbertura* abertura, JanelaDetalhes* detalhes) {
    abertura_ = abertura;
    detalhes_ = detalhes;
}

void JanelaPrincipal::FormCreate() {
    // The lists first. Without "Listas.lst" the user has been told and the program is to end;
    // a damaged one has been reported and the program goes on with the lists as they are. The
    // rest of the set-up runs in every case.
    ProtegeErros(this, [this] {
        if (sessao_.CarregaListas() == SituacaoListas::ArquivoInexistente) deveEncerrar_ = true;
    });
    ui->PageControl1->setCurrentWidget(ui->TabSheet1);

    // The header rows come from the tables themselves; here the grids get their widths.
    for (int coluna = 0; coluna < kColunaStatus; ++coluna) {
        const auto caracteres = static_cast<int>(sessao_.Registros().Celula(coluna, 0).size());
        ui->StringGrid1->setColumnWidth(coluna, (caracteres + 5) * kPontosFonteGrade);
    }
    ui->GridErros->setColumnWidth(0, kLarguraColunaRegistroErros);
    ui->GridErros->setColumnWidth(1, kLarguraColunaErro);
    ui->GridErros->setColumnWidth(2, 0);
}

void JanelaPrincipal::showEvent(QShowEvent* evento) {
    QMainWindow::showEvent(evento);
    if (mostrado_) return;
    mostrado_ = true;
    // The splash comes once the main window stands behind it.
    QTimer::singleShot(0, this, &JanelaPrincipal::FormShow);
}

void JanelaPrincipal::FormShow() {
    ProtegeErros(this, [this] {
        if (abertura_) abertura_->exec();
    });
}

void JanelaPrincipal::TabSheet2Show() {
    ProtegeErros(this, [this] {
        if (!sessao_.ArquivoAberto())
            CaixaMensagem::Mensagem(this, "Não foi aberto nenhum arquivo!"_cp);
    });
}

std::int64_t JanelaPrincipal::TopoSelecao(const QTableView* grade) {
    int topo = -1;
    for (const QItemSelectionRange& faixa : grade->selectionModel()->selection()) {
        if (topo < 0 || faixa.top() < topo) topo = faixa.top();
    }
    if (topo < 0) topo = grade->selectionModel()->currentIndex().row();
    return topo < 0 ? 0 : static_cast<std::int64_t>(topo) + 1;
}

void JanelaPrincipal::AtualizaGrades() {
    modeloRegistros_->Reinicia();
    modeloErros_->Reinicia();
    for (QTableView* grade : {ui->StringGrid1, ui->GridErros}) {
        const QModelIndex primeira = grade->model()->index(0, 0);
        grade->selectionModel()->setCurrentIndex(
            primeira, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

void JanelaPrincipal::StringGrid1DblClick() {
    ProtegeErros(this, [this] {
        if (!detalhes_) return;
        const std::int64_t linha = TopoSelecao(ui->StringGrid1);
        detalhes_->RegistroSelecionado = linha;
        if (linha > 0 && linha != sessao_.Registros().QtdLinhas() - 1) detalhes_->exec();
    });
}

void JanelaPrincipal::GridErrosDblClick() {
    ProtegeErros(this, [this] {
        if (!detalhes_) return;
        const std::int64_t linha = TopoSelecao(ui->GridErros);
        if (linha <= 0) return;
        const TabelaErros& erros = sessao_.Erros();
        if (!erros.Celula(0, linha).empty()) detalhes_->RegistroSelecionado = erros.Registro(linha);
        if (detalhes_->RegistroSelecionado > 0 && linha != erros.QtdLinhas() - 1) {
            detalhes_->exec();
        }
    });
}

bool JanelaPrincipal::eventFilter(QObject* alvo, QEvent* evento) {
    // Enter on a row opens its details, as a double-click does.
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (alvo == ui->StringGrid1) {
                StringGrid1DblClick();
                return true;
            }
            if (alvo == ui->GridErros) {
                GridErrosDblClick();
                return true;
            }
        }
    }
    if (evento->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        if (alvo == ui->StringGrid1->viewport() ||
            alvo == ui->StringGrid1->horizontalHeader()->viewport()) {
            StringGrid1DblClick();
            return true;
        }
        if (alvo == ui->GridErros->viewport() ||
            alvo == ui->GridErros->horizontalHeader()->viewport()) {
            GridErrosDblClick();
            return true;
        }
    }
    return QMainWindow::eventFilter(alvo, evento);
}

}  // namespace quenvara
