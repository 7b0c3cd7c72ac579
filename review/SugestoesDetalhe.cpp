/*
 * Offers corrections for faulty list fields through two buttons per row, both created hidden and
 * reused for each record. Mostra asks the session for the near entries and fills the row's state,
 * texts and menus; Coloca then fits the buttons into the room the window gives it. Clicks and menu
 * choices all end in the `corrige_` callback, with the code, the value, the entry chosen and
 * whether all records are meant. A row counts as offering fixes while its `entradas` is not empty,
 * which is what Esconde resets. Mostra leaves a row untouched when it finds nothing, so Esconde
 * must run before another record is shown.
 */
#include "review/SugestoesDetalhe.h"

#include <QMenu>
#include <QToolButton>
#include <algorithm>

#include "base/CodigosErro.h"
#include "base/Texto.h"
#include "desktop/Cores.h"
#include "desktop/TextoQt.h"

namespace quenvara {

namespace {

// A button's height within a row (the rows stand 16 pixels apart), and the room between the two.
constexpr int kAltura = 15;
constexpr int kAfastamento = 4;
// A long entry ends in "…" on its button; the menu and the hint have it whole. A button short
// of room keeps at least this much.
constexpr int kLarguraMaximaTexto = 200;
// Also the least room in which Coloca shows anything: with 79 pixels left the row gets no button,
// with 80 it gets one.
constexpr int kLarguraMinima = 80;

QString TextoCorrigir(const std::string& entrada) {
    return QStringLiteral("Corrigir para %1").arg(QDeCp(entrada));
}

QString TextoTodos(std::int64_t qtdRegistros) {
    return QStringLiteral("em todos os %1 registros").arg(qtdRegistros);
}

}  // namespace

std::string TextoSugestoesDetalhe(const std::vector<Sugestao>& sugestoes) {
    std::string texto;
    if (sugestoes.empty()) return texto;
    // The nearest comes first: at distance 0 the list has the value already.
    if (sugestoes.front().distancia == 0) {
        texto.append("A lista já tem "_cp);
        texto.append(sugestoes.front().texto);
        texto.append(": corrija o arquivo CSV.");
        return texto;
    }
    texto.append("Você quis dizer: "_cp);
    for (std::size_t i = 0; i < sugestoes.size(); ++i) {
        // The last entry is joined with " ou " and the ones before it with commas: three entries
        // read "A, B ou C?", two read "A ou B?" and one just "A?".
        if (i > 0) texto.append(i + 1 == sugestoes.size() ? " ou " : ", ");
        texto.append(sugestoes[i].texto);
    }
    texto.push_back('?');
    return texto;
}

// The click handlers capture `this`, so the object must stay at its address for as long as the
// buttons in `grupo` can be clicked.
SugestoesDetalhe::SugestoesDetalhe(QWidget* grupo, Correcao corrige)
    : grupo_(grupo), corrige_(std::move(corrige)) {
    for (const DefinicaoErro& definicao : CodigosErro()) {
        if (definicao.lista == nullptr) continue;
        const auto linha = static_cast<std::size_t>(definicao.coluna);
        BotoesLinha& botoes = linhas_[linha];
        // Several codes can share a column (a field left blank and one not found, say); the row's
        // buttons are created for the first and kept for the rest.
        if (botoes.corrigir) continue;
        for (QToolButton** botao : {&botoes.corrigir, &botoes.todos}) {
            *botao = new QToolButton(grupo);
            (*botao)->setFocusPolicy(Qt::StrongFocus);
            (*botao)->setFixedHeight(kAltura);
            (*botao)->hide();
        }
        botoes.corrigir->setObjectName(QStringLiteral("Corrigir%1").arg(definicao.coluna));
        botoes.todos->setObjectName(QStringLiteral("Todos%1").arg(definicao.coluna));
        // Captures the row's index rather than its contents: the connection is made once, and each
        // click reads the code, value and nearest entry that Mostra stored last. After Esconde
        // there is no entry and a click does nothing.
        QObject::connect(botoes.corrigir, &QToolButton::clicked, grupo, [this, linha] {
            const BotoesLinha& b = linhas_[linha];
            if (!b.entradas.empty()) corrige_(b.codigo, b.valor, b.entradas.front(), false);
        });
        QObject::connect(botoes.todos, &QToolButton::clicked, grupo, [this, linha] {
            const BotoesLinha& b = linhas_[linha];
            if (!b.entradas.empty()) corrige_(b.codigo, b.valor, b.entradas.front(), true);
        });
    }
}

const SugestoesDetalhe::BotoesLinha& SugestoesDetalhe::Botoes(int linha) const {
    static const BotoesLinha kNenhum;
    if (linha < 0 || linha >= kColunasRegistro) return kNenhum;
    return linhas_[static_cast<std::size_t>(linha)];
}

void SugestoesDetalhe::Esconde() {
    for (BotoesLinha& botoes : linhas_) {
        // Rows that are not list fields never got buttons; their pointers are null.
        if (!botoes.corrigir) continue;
        botoes.corrigir->hide();
        botoes.todos->hide();
        botoes.entradas.clear();
    }
}

bool SugestoesDetalhe::Visiveis(int linha) const {
    return !Botoes(linha).entradas.empty();
}

int SugestoesDetalhe::Coloca(int linha, int x, int y, int direita) {
    const BotoesLinha& botoes = Botoes(linha);
    if (!Visiveis(linha)) return x;
    QToolButton* corrigir = botoes.corrigir;
    const int disponivel = direita - x;
    // Too little room: left out until the window grows (a long value takes the row).
    corrigir->setVisible(disponivel >= kLarguraMinima);
    botoes.todos->setVisible(false);
    // isHidden tells what was set on the button itself; isVisible would also be false while the
    // window is not yet on screen, and nothing would be placed.
    if (corrigir->isHidden()) return x;

    // With a height of 15 this is one pixel above `y`.
    const int topo = y - (kAltura - 13) / 2;
    // The button's margins and arrow, around its text.
    corrigir->setText(botoes.texto);
    // The whole text was set just above because an earlier call may have left it shortened;
    // measured on that, the margins and the full width would come out wrong.
    const int margens =
        corrigir->sizeHint().width() - corrigir->fontMetrics().horizontalAdvance(botoes.texto);
    const int inteiro = std::min(corrigir->sizeHint().width(), margens + kLarguraMaximaTexto);
    const int larguraTodos = botoes.temTodos ? botoes.todos->sizeHint().width() : 0;
    const bool comTodos =
        botoes.temTodos && disponivel >= kLarguraMinima + kAfastamento + larguraTodos;
    const int largura =
        std::max(kLarguraMinima,
                 std::min(inteiro, disponivel - (comTodos ? kAfastamento + larguraTodos : 0)));
    if (largura < corrigir->sizeHint().width()) {
        corrigir->setText(
            corrigir->fontMetrics().elidedText(botoes.texto, Qt::ElideRight, largura - margens));
    }
    corrigir->setGeometry(x, topo, largura, kAltura);
    corrigir->raise();
    // QRect::right() is the last pixel inside the button, so the edge after it is one more.
    if (!comTodos) return corrigir->geometry().right() + 1;
    botoes.todos->setGeometry(corrigir->geometry().right() + 1 + kAfastamento, topo, larguraTodos,
                              kAltura);
    botoes.todos->show();
    botoes.todos->raise();
    return botoes.todos->geometry().right() + 1;
}

// Lists both buttons of each list field whether or not they are showing, so the pointers stay the
// same from record to record.
std::vector<QWidget*> SugestoesDetalhe::Ordem() const {
    std::vector<QWidget*> ordem;
    for (const BotoesLinha& botoes : linhas_) {
        if (!botoes.corrigir) continue;
        ordem.push_back(botoes.corrigir);
        ordem.push_back(botoes.todos);
    }
    return ordem;
}

// Reads `codigo`, `valor` and `entradas`, so Mostra must set them first.
void SugestoesDetalhe::MontaMenus(BotoesLinha& botoes, std::int64_t qtdRegistros) {
    for (QToolButton* botao : {botoes.corrigir, botoes.todos}) {
        if (QMenu* antigo = botao->menu()) {
            botao->setMenu(nullptr);
            // Deleted later, from the event loop, because the correction that led here may have
            // been chosen in this very menu, whose signal is still being handled.
            antigo->deleteLater();
        }
        botao->setPopupMode(QToolButton::DelayedPopup);
    }
    // A single suggestion needs no menu: the click already applies it, and the button stays
    // without an arrow.
    if (botoes.entradas.size() < 2) return;
    auto* menuRegistro = new QMenu(botoes.corrigir);
    auto* menuTodos = new QMenu(botoes.todos);
    for (const std::string& entrada : botoes.entradas) {
        const int codigo = botoes.codigo;
        const std::string valor = botoes.valor;
        // The action keeps its own copies of code, value and entry, so refilling or clearing the
        // row cannot change what an open menu applies or leave it with a dangling reference.
        QObject::connect(
            menuRegistro->addAction(TextoCorrigir(entrada)), &QAction::triggered, grupo_,
            [this, codigo, valor, entrada] { corrige_(codigo, valor, entrada, false); });
        QObject::connect(menuTodos->addAction(TextoCorrigir(entrada) + QLatin1Char(' ') +
                                              TextoTodos(qtdRegistros)),
                         &QAction::triggered, grupo_, [this, codigo, valor, entrada] {
                             corrige_(codigo, valor, entrada, true);
                         });
    }
    botoes.corrigir->setMenu(menuRegistro);
    // With this mode only the arrow opens the menu; the rest of the button still emits clicked and
    // applies the nearest entry.
    botoes.corrigir->setPopupMode(QToolButton::MenuButtonPopup);
    botoes.todos->setMenu(menuTodos);
    botoes.todos->setPopupMode(QToolButton::MenuButtonPopup);
}

void SugestoesDetalhe::Mostra(const Sessao& sessao, int codigo, std::string_view valor,
                              std::int64_t qtdRegistros) {
    const DefinicaoErro* definicao = DefinicaoDoErro(codigo);
    if (definicao == nullptr || definicao->lista == nullptr) return;
    BotoesLinha& botoes = linhas_[static_cast<std::size_t>(definicao->coluna)];
    const std::vector<Sugestao> sugestoes = sessao.Sugestoes(codigo, valor);
    // Rows are changed from here on only when there is something to offer, which keeps
    // `entradas.front()` below valid.
    if (!botoes.corrigir || sugestoes.empty()) return;

    botoes.codigo = codigo;
    botoes.valor = std::string(valor);
    botoes.entradas.clear();
    for (const Sugestao& sugestao : sugestoes)
        botoes.entradas.push_back(sugestao.texto);
    MontaMenus(botoes, qtdRegistros);

    // The value the list has but for letter case or accents is said in the colour of a warning.
    const QColor cor = sugestoes.front().distancia == 0 ? kCorGrena : kCorMarinho;
    // Both buttons open their hint with this sentence; only the line after it says how far the
    // correction reaches.
    const QString sugestao = QDeCp(TextoSugestoesDetalhe(sugestoes));
    const QString texto = TextoCorrigir(botoes.entradas.front());
    botoes.texto = texto;
    botoes.temTodos = qtdRegistros > 1;
    botoes.corrigir->setText(texto);
    botoes.corrigir->setToolTip(
        sugestao + QStringLiteral("\n%1 neste registro. O arquivo de vendas recebe as correções "
                                  "com \"Salvar correções\".")
                       .arg(texto));
    botoes.todos->setText(TextoTodos(qtdRegistros));
    botoes.todos->setToolTip(sugestao +
                             QStringLiteral("\n%1 em cada registro com este erro.").arg(texto));
    // Both buttons are reused, so the colour is set every time, also to undo the one left by the
    // previous fault.
    for (QToolButton* botao : {botoes.corrigir, botoes.todos}) {
        QPalette paleta = botao->palette();
        paleta.setColor(QPalette::ButtonText, cor);
        botao->setPalette(paleta);
    }
    // Shown where the window places them (Coloca).
    botoes.corrigir->show();
    botoes.todos->setVisible(botoes.temTodos);
}

}  // namespace quenvara
