#include "review/JanelaDetalhes.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>

#include "base/Campos.h"
#include "desktop/Cores.h"
#include "desktop/Fontes.h"
#include "desktop/GuardaErros.h"
#include "desktop/Janelas.h"
#include "desktop/Rotulos.h"
#include "desktop/TextoQt.h"
#include "review/SugestoesDetalhe.h"
#include "ui_Unit2.h"

namespace quenvara {

namespace {

// Name labels are Label1 to Label26, value labels Label27 to Label52: row r has Label(r + 1)
// and Label(r + 27).
QLabel* Rotulo(QWidget* janela, int numero) {
    return janela->findChild<QLabel*>(QStringLiteral("Label%1").arg(numero));
}

}  // namespace

JanelaDetalhes::JanelaDetalhes(Sessao& sessao, QWidget* pai)
    : QDialog(pai), ui(std::make_unique<Ui::TForm2>()), sessao_(sessao) {
    setFont(FonteJanelaPontos(8));
    ui->setupUi(this);
    AjustaRotulos(this);
    setFixedSize(size());
    CentralizaNaTela(this);

    for (int linha = 0; linha < kLinhasDetalhe; ++linha) {
        nomes_[linha] = Rotulo(this, linha + 1);
        rotulosValor_[linha] = Rotulo(this, linha + 27);
    }

    // The pointer is followed over the labels, the buttons and the group box; a movement over a
    // label or a button is not passed on to the group box, whose own handler hides the hint.
    ui->GroupBox1->setMouseTracking(true);
    ui->GroupBox1->installEventFilter(this);
    for (QWidget* filho : ui->GroupBox1->findChildren<QWidget*>()) {
        filho->setAttribute(Qt::WA_NoMousePropagation);
        filho->setMouseTracking(true);
    }
    for (int linha = 0; linha < kLinhasDetalhe; ++linha) {
        if (CodigosDaDica(linha).empty()) continue;
        nomes_[linha]->installEventFilter(this);
        rotulosValor_[linha]->installEventFilter(this);
    }

    for (QPushButton* botao : {ui->BT_Adiciona_Marca, ui->BT_Adiciona_Especie,
                               ui->BT_Adiciona_Modelo, ui->BT_Adiciona_Calibre, ui->BT_Rel_Pais}) {
        QFont negrito = botao->font();
        negrito.setBold(true);
        botao->setFont(negrito);
        DefineCorTexto(botao, kCorGrena);
        botao->setFocusPolicy(Qt::ClickFocus);
        botao->setAutoDefault(false);
        botao->installEventFilter(this);
    }
    ui->Panel1->setFixedSize(145, 65);

    connect(ui->Button1, &QPushButton::clicked, this, &JanelaDetalhes::Button1Click);
    connect(ui->BT_Adiciona_Marca, &QPushButton::clicked, this,
            &JanelaDetalhes::BT_Adiciona_MarcaClick);
    connect(ui->BT_Adiciona_Especie, &QPushButton::clicked, this,
            &JanelaDetalhes::BT_Adiciona_EspecieClick);
    connect(ui->BT_Adiciona_Modelo, &QPushButton::clicked, this,
            &JanelaDetalhes::BT_Adiciona_ModeloClick);
    connect(ui->BT_Adiciona_Calibre, &QPushButton::clicked, this,
            &JanelaDetalhes::BT_Adiciona_CalibreClick);
    connect(ui->BT_Rel_Pais, &QPushButton::clicked, this, &JanelaDetalhes::BT_Rel_PaisClick);

    // After the set-up of the pointer's hints: moving over a suggestion hides the hint.
    sugestoes_ = std::make_unique<SugestoesDetalhe>(ui->GroupBox1);

    FormCreate();
}

JanelaDetalhes::~JanelaDetalhes() = default;

void JanelaDetalhes::DefineJanelas(QWidget* principal, DialogoRelacaoPais* relacao) {
    principal_ = principal;
    relacao_ = relacao;
}

void JanelaDetalhes::FormCreate() {
    RegistroSelecionado = 0;
    ListaCodigosErro.clear();
}

void JanelaDetalhes::setVisible(bool visivel) {
    // The client area is kept and given back: a place taken with the window's frame and given
    // back without it would move the window by the height of its title bar at every showing.
    if (!visivel && isVisible()) lugar_ = geometry();
    if (visivel && !isVisible() && lugar_) setGeometry(*lugar_);
    QDialog::setVisible(visivel);
}

void JanelaDetalhes::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (!evento->spontaneous()) FormShow();
}

QPushButton* JanelaDetalhes::BotaoDaCorrecao(CorrecaoErro correcao) const {
    switch (correcao) {
        case CorrecaoErro::RelacionaPais:
            return ui->BT_Rel_Pais;
        case CorrecaoErro::IncluiMarca:
            return ui->BT_Adiciona_Marca;
        case CorrecaoErro::IncluiEspecie:
            return ui->BT_Adiciona_Especie;
        case CorrecaoErro::IncluiModelo:
            return ui->BT_Adiciona_Modelo;
        case CorrecaoErro::IncluiCalibre:
            return ui->BT_Adiciona_Calibre;
        case CorrecaoErro::Nenhuma:
            break;
    }
    return nullptr;
}

void JanelaDetalhes::FormShow() {
    const TabelaRegistros& registros = sessao_.Registros();
    for (int linha = 0; linha < kLinhasDetalhe; ++linha) {
        DefineTextoCp(nomes_[linha], registros.Celula(linha, 0));
        valores_[linha] = registros.Celula(linha, RegistroSelecionado);
        DefineTextoCp(rotulosValor_[linha], valores_[linha]);
        DefineCorTexto(nomes_[linha], kCorMarinho);
        DefineCorTexto(rotulosValor_[linha], kCorMarinho);
    }
    for (QPushButton* botao : {ui->BT_Adiciona_Marca, ui->BT_Adiciona_Especie,
                               ui->BT_Adiciona_Modelo, ui->BT_Adiciona_Calibre, ui->BT_Rel_Pais}) {
        botao->hide();
    }
    // No hint is left over from an earlier showing.
    ui->Panel1->hide();
    sugestoes_->Esconde();
    ListaCodigosErro.clear();

    if (valores_[kColunaStatus] == kStatusNao) {
        DefineCorTexto(ui->Label52, kCorVermelho);
        DefineCorTexto(ui->Label26, kCorVermelho);
    } else {
        DefineCorTexto(ui->Label52, kCorVerde);
    }

    const std::string& numero = valores_[0];
    const TabelaErros& erros = sessao_.Erros();
    for (std::int64_t linhaErro = 1; linhaErro <= erros.QtdErros(); ++linhaErro) {
        if (std::to_string(erros.Registro(linhaErro)) != numero) continue;
        const int codigo = erros.Codigo(linhaErro);
        const DefinicaoErro* definicao = DefinicaoDoErro(codigo);
        if (!definicao) continue;
        ListaCodigosErro.push_back(std::to_string(codigo));
        QLabel* valor = rotulosValor_[static_cast<std::size_t>(definicao->coluna)];
        DefineCorTexto(nomes_[static_cast<std::size_t>(definicao->coluna)], kCorVermelho);
        DefineCorTexto(valor, kCorVermelho);
        if (QPushButton* botao = BotaoDaCorrecao(definicao->correcao)) {
            botao->move(valor->x() + valor->width() + 10, botao->y());
            botao->show();
        }
        const QPushButton* botao = BotaoDaCorrecao(definicao->correcao);
        sugestoes_->Mostra(sessao_, codigo, erros.Valor(linhaErro),
                           botao ? static_cast<const QWidget*>(botao) : valor);
    }
}

void JanelaDetalhes::CamposMouseMove(QLabel* rotulo, int x, int y) {
    const auto* encontrado = std::find(nomes_.begin(), nomes_.end(), rotulo);
    int linha = static_cast<int>(encontrado - nomes_.begin());
    if (encontrado == nomes_.end()) {
        const auto* valor = std::find(rotulosValor_.begin(), rotulosValor_.end(), rotulo);
        if (valor == rotulosValor_.end()) return;
        linha = static_cast<int>(valor - rotulosValor_.begin());
    }

    std::string_view dica;
    bool achou = false;
    for (const int codigo : CodigosDaDica(linha)) {
        const std::string texto = std::to_string(codigo);
        if (std::find(ListaCodigosErro.begin(), ListaCodigosErro.end(), texto) ==
            ListaCodigosErro.end()) {
            continue;
        }
        dica = DefinicaoDoErro(codigo)->dica;
        achou = true;
    }
    if (!achou) return;
    DefineTexto(ui->Label53, QDeCpComQuebras(dica));
    ui->Panel1->move(rotulo->x() + x + 10, rotulo->y() + y + 10);
    ui->Panel1->show();
    ui->Panel1->raise();
}

void JanelaDetalhes::GroupBox1MouseMove() {
    ui->Panel1->hide();
}

void JanelaDetalhes::MostraDicaBotao(QPushButton* botao, std::string_view dica) {
    DefineTexto(ui->Label53, QDeCpComQuebras(dica));
    ui->Panel1->move(botao->x() + botao->width() + 10, botao->y());
    ui->Panel1->show();
    ui->Panel1->raise();
}

void JanelaDetalhes::BT_Adiciona_MarcaMouseMove() {
    MostraDicaBotao(ui->BT_Adiciona_Marca,
                    InclusaoDaCorrecao(CorrecaoErro::IncluiMarca)->dicaBotao);
}
void JanelaDetalhes::BT_Adiciona_EspecieMouseMove() {
    MostraDicaBotao(ui->BT_Adiciona_Especie,
                    InclusaoDaCorrecao(CorrecaoErro::IncluiEspecie)->dicaBotao);
}
void JanelaDetalhes::BT_Adiciona_ModeloMouseMove() {
    MostraDicaBotao(ui->BT_Adiciona_Modelo,
                    InclusaoDaCorrecao(CorrecaoErro::IncluiModelo)->dicaBotao);
}
void JanelaDetalhes::BT_Adiciona_CalibreMouseMove() {
    MostraDicaBotao(ui->BT_Adiciona_Calibre,
                    InclusaoDaCorrecao(CorrecaoErro::IncluiCalibre)->dicaBotao);
}
void JanelaDetalhes::BT_Rel_PaisMouseMove() {
    MostraDicaBotao(ui->BT_Rel_Pais, kDicaRelacionamento);
}

void JanelaDetalhes::Button1Click() {
    reject();
}

bool JanelaDetalhes::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() != QEvent::MouseMove) return QDialog::eventFilter(alvo, evento);
    const QPoint ponto = static_cast<QMouseEvent*>(evento)->position().toPoint();
    ProtegeErros(this, [&] {
        if (alvo == ui->GroupBox1) {
            GroupBox1MouseMove();
        } else if (alvo == ui->BT_Adiciona_Marca) {
            BT_Adiciona_MarcaMouseMove();
        } else if (alvo == ui->BT_Adiciona_Especie) {
            BT_Adiciona_EspecieMouseMove();
        } else if (alvo == ui->BT_Adiciona_Modelo) {
            BT_Adiciona_ModeloMouseMove();
        } else if (alvo == ui->BT_Adiciona_Calibre) {
            BT_Adiciona_CalibreMouseMove();
        } else if (alvo == ui->BT_Rel_Pais) {
            BT_Rel_PaisMouseMove();
        } else if (auto* rotulo = qobject_cast<QLabel*>(alvo)) {
            CamposMouseMove(rotulo, ponto.x(), ponto.y());
        }
    });
    return QDialog::eventFilter(alvo, evento);
}

}  // namespace quenvara
