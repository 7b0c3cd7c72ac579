/*
 * Fills the details dialog for one record and keeps its hints in step with the pointer. The
 * constructor finds the labels and wires the filters, buttons and helpers; after that a show event
 * that Qt itself sends leads to FormShow, which reads the session's record and error tables again
 * and rebuilds texts, colours, buttons, reasons and suggestions. FormShow leaves the record's
 * codes in codigosErro_, and the hint shown on a mouse move is later chosen from them. registro_
 * therefore has to be set before the window is shown.
 */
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
#include "review/MotivosDetalhe.h"
#include "review/SugestoesDetalhe.h"
#include "review/TextosCorrecao.h"
#include "ui_Unit2.h"

namespace quenvara {

namespace {

// Name labels are Label1 to Label26, value labels Label27 to Label52: row r has Label(r + 1)
// and Label(r + 27).
QLabel* Rotulo(QWidget* janela, int numero) {
    // The search goes through nested children by object name, so 27 looks for "Label27"; findChild
    // gives nullptr when no label has that name.
    return janela->findChild<QLabel*>(QStringLiteral("Label%1").arg(numero));
}

}  // namespace

// The order of the steps matters: PermiteCorrigir installs filters on the labels found here,
// PermiteTeclado asks sugestoes_ for its buttons, and the resize callback of PermiteRedimensionar
// places texts through motivos_ and sugestoes_.
JanelaDetalhes::JanelaDetalhes(Sessao& sessao, QWidget* pai)
    : QDialog(pai), ui(std::make_unique<Ui::TForm2>()), sessao_(sessao) {
    MontaDialogoFixo(this, *ui);

    for (int linha = 0; linha < kLinhasDetalhe; ++linha) {
        nomes_[linha] = Rotulo(this, linha + 1);
        rotulosValor_[linha] = Rotulo(this, linha + 27);
    }

    // The pointer is followed over the labels, the buttons and the group box; a movement over a
    // label or a button is not passed on to the group box, whose own handler hides the hint.
    Grupo()->setMouseTracking(true);
    Grupo()->installEventFilter(this);
    // Reaches only the children that exist by now; the editor, the row's mark, the reasons and the
    // suggestions are created further down.
    for (QWidget* filho : Grupo()->findChildren<QWidget*>()) {
        filho->setAttribute(Qt::WA_NoMousePropagation);
        filho->setMouseTracking(true);
    }
    // Rows with no hint codes are left out here. PermiteCorrigir installs the same filter on the
    // editable rows; Qt keeps one entry for a filter installed twice, so no event is handled
    // twice.
    for (int linha = 0; linha < kLinhasDetalhe; ++linha) {
        if (CodigosDaDica(linha).empty()) continue;
        nomes_[linha]->installEventFilter(this);
        rotulosValor_[linha]->installEventFilter(this);
    }

    for (QPushButton* botao : BotoesCorrecao()) {
        QFont negrito = botao->font();
        negrito.setBold(true);
        botao->setFont(negrito);
        DefineCorTexto(botao, kCorGrena);
        botao->installEventFilter(this);
    }
    PainelDica()->setFixedSize(145, 65);

    connect(BotaoFechar(), &QPushButton::clicked, this, &JanelaDetalhes::Button1Click);
    // The lambda copies correcao, since the loop variable is gone by the time of a click.
    for (const CorrecaoErro correcao : kCorrecoesDosBotoes) {
        connect(BotaoDaCorrecao(correcao), &QPushButton::clicked, this,
                [this, correcao] { BotaoCorrecaoClick(correcao); });
    }

    // After the set-up of the pointer's hints: moving over a reason or a suggestion hides the
    // hint.
    motivos_ = std::make_unique<MotivosDetalhe>(Grupo());
    sugestoes_ = std::make_unique<SugestoesDetalhe>(
        Grupo(), [this](int codigo, const std::string& valor, const std::string& texto,
                        bool todos) { CorrigeSugestao(codigo, valor, texto, todos); });
    PermiteCorrigir();
    PermiteTeclado();
    PermiteRedimensionar();

    FormCreate();
}

// Defined here because the header only forward-declares the classes held by unique_ptr, and
// deleting them needs their full types.
JanelaDetalhes::~JanelaDetalhes() = default;

// Both pointers are only stored, not owned. Without a relation dialog RelacionaPais returns
// without doing anything.
void JanelaDetalhes::DefineJanelas(QWidget* principal, DialogoRelacaoPais* relacao) {
    principal_ = principal;
    relacao_ = relacao;
}

// Record 0 means none shown yet: EditaLinha and CorrigeSugestao do nothing while registro_ is
// below 1.
void JanelaDetalhes::FormCreate() {
    registro_ = 0;
    codigosErro_.clear();
}

// A current row of 0 makes MostraCorrecoes start at the first faulty field instead of the row
// chosen for the previous record.
void JanelaDetalhes::MostraRegistro(std::int64_t registro) {
    registro_ = registro;
    linhaAtual_ = 0;
    exec();
}

// Hidden first because show() on a visible window sends no show event, and FormShow would not run
// for the new record.
void JanelaDetalhes::AbreRegistro(std::int64_t registro) {
    hide();
    registro_ = registro;
    linhaAtual_ = 0;
    show();
}

// at() throws std::out_of_range for a row outside 0 to 25; a negative row becomes a huge index and
// throws too.
QLabel* JanelaDetalhes::NomeDaLinha(int linha) const {
    return nomes_.at(static_cast<std::size_t>(linha));
}
QLabel* JanelaDetalhes::ValorDaLinha(int linha) const {
    return rotulosValor_.at(static_cast<std::size_t>(linha));
}
QToolButton* JanelaDetalhes::CorrecaoDaLinha(int linha) const {
    return sugestoes_->Corrigir(linha);
}
QToolButton* JanelaDetalhes::CorrecaoEmTodosDaLinha(int linha) const {
    return sugestoes_->Todos(linha);
}
QLabel* JanelaDetalhes::MotivoDaLinha(int linha) const {
    return motivos_->Rotulo(linha);
}

// No entry is null, as kCorrecoesDosBotoes does not hold Nenhuma; callers use the pointers without
// testing them.
auto JanelaDetalhes::BotoesCorrecao() const
    -> std::array<QPushButton*, kCorrecoesDosBotoes.size()> {
    std::array<QPushButton*, kCorrecoesDosBotoes.size()> botoes{};
    for (std::size_t i = 0; i < botoes.size(); ++i)
        botoes[i] = BotaoDaCorrecao(kCorrecoesDosBotoes[i]);
    return botoes;
}

// show(), hide() and exec() all come through this virtual method, so the place is kept however the
// window is opened or closed.
void JanelaDetalhes::setVisible(bool visivel) {
    // The client area is kept and given back: a place taken with the window's frame and given
    // back without it would move the window by the height of its title bar at every showing.
    // A maximized window comes back maximized, by its own state.
    if (!visivel && isVisible()) lugar_ = isMaximized() ? normalGeometry() : geometry();
    if (visivel && !isVisible() && lugar_ && !isMaximized()) setGeometry(*lugar_);
    QDialog::setVisible(visivel);
}

// A spontaneous event comes from the window system, as when a minimized window is restored.
// Filling the window again then would call off an edit in progress.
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

// Runs at each showing and again from Atualiza after a correction, so everything left by the
// previous fill is reset before the error rows are read.
void JanelaDetalhes::FormShow() {
    const TabelaRegistros& registros = sessao_.Registros();
    CancelaEdicao();
    for (int linha = 0; linha < kLinhasDetalhe; ++linha) {
        DefineTextoCp(nomes_[linha], kCabecalhoRegistro[static_cast<std::size_t>(linha)]);
        valores_[linha] = registros.Celula(linha, registro_);
        // A corrected value in bold, before the label takes its text's size.
        QFont fonte = rotulosValor_[linha]->font();
        fonte.setBold(sessao_.ValorCorrigido(registro_, linha) != nullptr);
        rotulosValor_[linha]->setFont(fonte);
        DefineTextoCp(rotulosValor_[linha], valores_[linha]);
        // Back to navy first, or a field that was red for the last record would stay red.
        DefineCorTexto(nomes_[linha], kCorMarinho);
        DefineCorTexto(rotulosValor_[linha], kCorMarinho);
    }
    for (QPushButton* botao : BotoesCorrecao())
        botao->hide();
    // No hint is left over from an earlier showing.
    PainelDica()->hide();
    sugestoes_->Esconde();
    motivos_->Esconde();
    codigosErro_.clear();

    // Only a refused status colours the name as well; for any other text the value turns green and
    // the name stays navy.
    if (valores_[kColunaStatus] == kStatusNao) {
        DefineCorTexto(ValorDaLinha(kColunaStatus), kCorVermelho);
        DefineCorTexto(NomeDaLinha(kColunaStatus), kCorVermelho);
    } else {
        DefineCorTexto(ValorDaLinha(kColunaStatus), kCorVerde);
    }

    const std::string& numero = valores_[0];
    const TabelaErros& erros = sessao_.Erros();
    // Error rows count from 1, and the last one is included.
    for (std::int64_t linhaErro = 1; linhaErro <= erros.QtdErros(); ++linhaErro) {
        // An error row names its record by number, as the record's first cell does.
        if (std::to_string(erros.Registro(linhaErro)) != numero) continue;
        const int codigo = erros.Codigo(linhaErro);
        const DefinicaoErro* definicao = DefinicaoDoErro(codigo);
        // A code without a definition has no column to mark, so it is skipped and does not enter
        // codigosErro_.
        if (!definicao) continue;
        codigosErro_.push_back(codigo);
        QLabel* valor = rotulosValor_[static_cast<std::size_t>(definicao->coluna)];
        DefineCorTexto(nomes_[static_cast<std::size_t>(definicao->coluna)], kCorVermelho);
        DefineCorTexto(valor, kCorVermelho);
        if (QPushButton* botao = BotaoDaCorrecao(definicao->correcao)) {
            // Uses the label's width after its new text was set: a value at x 120 and 80 wide puts
            // the button at 210. The height stays as designed.
            botao->move(valor->x() + valor->width() + 10, botao->y());
            botao->show();
        }
        // The count covers the records with the same code and the same value, the set
        // CorrigeSugestao corrects when asked for all.
        if (definicao->lista != nullptr) {
            const std::string_view valorErro = erros.Valor(linhaErro);
            sugestoes_->Mostra(
                sessao_, codigo, valorErro,
                static_cast<std::int64_t>(sessao_.RegistrosComErro(codigo, valorErro).size()));
        }
    }
    // The reasons need codigosErro_ complete, and the placing comes last because it measures
    // around the buttons, reasons and suggestions now showing.
    MostraMotivos();
    MostraCorrecoes();
    ColocaTextosLaterais();
    // Enter closes the window, as before its buttons could take the focus.
    BotaoFechar()->setFocus();
}

// x and y are relative to the label, so its position is added: a label at (20, 100) with the
// pointer at (5, 3) puts the panel at (35, 113).
void JanelaDetalhes::CamposMouseMove(QLabel* rotulo, int x, int y) {
    const auto* encontrado = std::find(nomes_.begin(), nomes_.end(), rotulo);
    int linha = static_cast<int>(encontrado - nomes_.begin());
    if (encontrado == nomes_.end()) {
        const auto* valor = std::find(rotulosValor_.begin(), rotulosValor_.end(), rotulo);
        if (valor == rotulosValor_.end()) return;
        linha = static_cast<int>(valor - rotulosValor_.begin());
    }

    const std::optional<std::string_view> dica = DicaDaLinha(linha);
    if (!dica) return;
    DefineTexto(RotuloDica(), QDeCpComQuebras(*dica));
    PainelDica()->move(rotulo->x() + x + 10, rotulo->y() + y + 10);
    PainelDica()->show();
    PainelDica()->raise();
}

std::optional<std::string_view> JanelaDetalhes::DicaDaLinha(int linha) const {
    // Of the row's codes found for the record, the one tested last gives the hint.
    std::optional<std::string_view> dica;
    // The loop does not stop at a match, so the order of CodigosDaDica decides, not that of the
    // error rows: with codes tested as 3, 7, 9 and the record having 9 and 3, the hint is that of
    // 9.
    for (const int codigo : CodigosDaDica(linha)) {
        if (std::find(codigosErro_.begin(), codigosErro_.end(), codigo) != codigosErro_.end()) {
            dica = DicaDoErro(codigo);
        }
    }
    return dica;
}

void JanelaDetalhes::GroupBox1MouseMove() {
    PainelDica()->hide();
}

// Unlike a field's hint, this one stays beside the button and does not follow the pointer.
void JanelaDetalhes::MostraDicaBotao(QPushButton* botao, std::string_view dica) {
    DefineTexto(RotuloDica(), QDeCpComQuebras(dica));
    PainelDica()->move(botao->x() + botao->width() + 10, botao->y());
    PainelDica()->show();
    PainelDica()->raise();
}

void JanelaDetalhes::BotaoCorrecaoMouseMove(CorrecaoErro correcao) {
    MostraDicaBotao(BotaoDaCorrecao(correcao), TextosDaCorrecao(correcao).dicaBotao);
}

// Rejecting hides the dialog, which stores its place in setVisible and ends the exec() of
// MostraRegistro.
void JanelaDetalhes::Button1Click() {
    reject();
}

// Edit keys and row clicks are offered to FiltraCorrecao first, and a true result ends the event
// there. Of the rest, only mouse moves matter here.
bool JanelaDetalhes::eventFilter(QObject* alvo, QEvent* evento) {
    if (FiltraCorrecao(alvo, evento)) return true;
    if (evento->type() != QEvent::MouseMove) return QDialog::eventFilter(alvo, evento);
    const QPoint ponto = static_cast<QMouseEvent*>(evento)->position().toPoint();
    ProtegeErros(this, [&] {
        if (alvo == Grupo()) {
            GroupBox1MouseMove();
            return;
        }
        for (const CorrecaoErro correcao : kCorrecoesDosBotoes) {
            if (alvo != BotaoDaCorrecao(correcao)) continue;
            BotaoCorrecaoMouseMove(correcao);
            return;
        }
        // The editor is watched by this filter too; the cast gives null for it and no hint is
        // looked up.
        if (auto* rotulo = qobject_cast<QLabel*>(alvo))
            CamposMouseMove(rotulo, ponto.x(), ponto.y());
    });
    // The move is still passed on after the hint is handled, so the control under the pointer
    // receives it as usual.
    return QDialog::eventFilter(alvo, evento);
}

}  // namespace quenvara
