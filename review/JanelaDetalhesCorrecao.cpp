// The details window's corrections of the record's fields: a row chosen by a click, its value
// edited where it is shown (F2 or a double-click; Enter applies, Esc calls off), a suggestion
// taken for this record or for every record with the same fault, the last correction undone
// (Ctrl+Z) or made again (Ctrl+Y). The window stays open and shows the record as corrected.
#include <QFrame>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <algorithm>

#include "base/Campos.h"
#include "base/CodigosErro.h"
#include "desktop/GuardaErros.h"
#include "desktop/TextoQt.h"
#include "review/CorrecaoRegistros.h"
#include "review/JanelaDetalhes.h"
#include "ui_Unit2.h"

namespace quenvara {

namespace {

// The editor stands over the value, a little larger than its text, at least this wide.
constexpr int kLarguraMinimaEditor = 200;
constexpr int kMargemDireita = 8;

// Sets a flag for as long as it lives.
class Marcador {
  public:
    explicit Marcador(bool& marca) : marca_(marca) { marca_ = true; }
    ~Marcador() { marca_ = false; }
    Marcador(const Marcador&) = delete;
    Marcador& operator=(const Marcador&) = delete;

  private:
    bool& marca_;
};

}  // namespace

void JanelaDetalhes::PermiteCorrigir() {
    editor_ = new QLineEdit(Grupo());
    editor_->setObjectName(QStringLiteral("EditorValor"));
    editor_->hide();
    editor_->installEventFilter(this);

    // The row F2 edits, marked behind its labels.
    marcaLinha_ = new QFrame(Grupo());
    marcaLinha_->setObjectName(QStringLiteral("MarcaLinha"));
    marcaLinha_->setAutoFillBackground(true);
    QPalette paleta = marcaLinha_->palette();
    QColor cor = paleta.color(QPalette::Highlight);
    cor.setAlpha(40);
    paleta.setColor(QPalette::Window, cor);
    marcaLinha_->setPalette(paleta);
    marcaLinha_->hide();

    for (int linha = kPrimeiroCampo; linha <= kUltimoCampo; ++linha) {
        nomes_[static_cast<std::size_t>(linha)]->installEventFilter(this);
        rotulosValor_[static_cast<std::size_t>(linha)]->installEventFilter(this);
    }
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this,
            [this] { EditaLinha(linhaAtual_); });
    connect(new QShortcut(QKeySequence::Undo, this), &QShortcut::activated, this,
            &JanelaDetalhes::DesfazerClick);
    for (const QKeySequence& tecla :
         {QKeySequence(QKeySequence::Redo), QKeySequence(Qt::CTRL | Qt::Key_Y)}) {
        connect(new QShortcut(tecla, this), &QShortcut::activated, this,
                &JanelaDetalhes::RefazerClick);
    }
}

int JanelaDetalhes::LinhaEditavel(const QObject* rotulo) const {
    for (int linha = kPrimeiroCampo; linha <= kUltimoCampo; ++linha) {
        const auto i = static_cast<std::size_t>(linha);
        if (rotulo == nomes_[i] || rotulo == rotulosValor_[i]) return linha;
    }
    return 0;
}

bool JanelaDetalhes::FiltraCorrecao(QObject* alvo, QEvent* evento) {
    if (alvo == editor_) {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            // Taken here: in a dialog, Enter would press "&Fechar" and Esc close the window.
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                AplicaEdicao();
                return true;
            }
            if (tecla == Qt::Key_Escape) {
                CancelaEdicao();
                return true;
            }
        }
        // Leaving the editor calls the edit off: nothing is corrected that Enter did not apply.
        if (evento->type() == QEvent::FocusOut && !aplicando_) CancelaEdicao();
        return false;
    }
    const int linha = LinhaEditavel(alvo);
    if (linha == 0) return false;
    if (evento->type() == QEvent::MouseButtonPress) {
        SelecionaLinha(linha);
    } else if (evento->type() == QEvent::MouseButtonDblClick &&
               alvo == rotulosValor_[static_cast<std::size_t>(linha)]) {
        EditaLinha(linha);
        return true;
    }
    return false;
}

void JanelaDetalhes::SelecionaLinha(int linha) {
    if (linha < kPrimeiroCampo || linha > kUltimoCampo) return;
    linhaAtual_ = linha;
    const QLabel* valor = ValorDaLinha(linha);
    marcaLinha_->setGeometry(4, valor->y() - 1, Grupo()->width() - 8, valor->height() + 2);
    marcaLinha_->show();
    marcaLinha_->lower();
}

void JanelaDetalhes::EditaLinha(int linha) {
    if (linha < kPrimeiroCampo || linha > kUltimoCampo || registro_ < 1) return;
    SelecionaLinha(linha);
    PainelDica()->hide();
    linhaEditada_ = linha;
    const QLabel* valor = ValorDaLinha(linha);
    const int x = valor->x() - 3;
    const int altura = editor_->sizeHint().height();
    const int largura = std::min(std::max(valor->width() + 40, kLarguraMinimaEditor),
                                 Grupo()->width() - kMargemDireita - x);
    editor_->setGeometry(x, valor->y() + valor->height() / 2 - altura / 2, largura, altura);
    editor_->setText(QDeCp(valores_[static_cast<std::size_t>(linha)]));
    editor_->selectAll();
    editor_->show();
    editor_->raise();
    editor_->setFocus();
}

void JanelaDetalhes::CancelaEdicao() {
    if (!editor_) return;
    linhaEditada_ = 0;
    const bool tinhaFoco = editor_->hasFocus();
    editor_->hide();
    if (tinhaFoco) BotaoFechar()->setFocus();
}

void JanelaDetalhes::AplicaEdicao() {
    if (linhaEditada_ == 0) return;
    const Marcador aplicando(aplicando_);
    std::optional<std::int64_t> feito;
    ProtegeErros(this, [&] {
        const std::optional<std::string> texto =
            CorrecaoRegistros::TextoDigitado(editor_->text(), this);
        if (!texto) return;
        feito = CorrecaoRegistros::Corrige(sessao_, {{registro_, linhaEditada_, *texto}}, this);
    });
    if (!feito) {
        // Refused: the value stays in the editor, to be mended.
        if (!editor_->isHidden()) editor_->setFocus();
        return;
    }
    CancelaEdicao();
    Atualiza();
}

void JanelaDetalhes::CorrigeSugestao(int codigo, const std::string& valor, const std::string& texto,
                                     bool todos) {
    PainelDica()->hide();
    ProtegeErros(this, [&] {
        const DefinicaoErro* definicao = DefinicaoDoErro(codigo);
        if (!definicao || registro_ < 1) return;
        std::vector<Correcao> correcoes;
        if (todos) {
            for (const std::int64_t registro : sessao_.RegistrosComErro(codigo, valor))
                correcoes.push_back({registro, definicao->coluna, texto});
        } else {
            correcoes.push_back({registro_, definicao->coluna, texto});
        }
        if (CorrecaoRegistros::Corrige(sessao_, correcoes, this)) Atualiza();
    });
}

void JanelaDetalhes::DesfazerClick() {
    ProtegeErros(this, [this] {
        if (CorrecaoRegistros::Desfaz(sessao_, this)) Atualiza();
    });
}

void JanelaDetalhes::RefazerClick() {
    ProtegeErros(this, [this] {
        if (CorrecaoRegistros::Refaz(sessao_, this)) Atualiza();
    });
}

void JanelaDetalhes::MostraCorrecoes() {
    int primeiraComErro = 0;
    for (const int codigo : codigosErro_) {
        const DefinicaoErro* definicao = DefinicaoDoErro(codigo);
        if (!definicao || definicao->coluna < kPrimeiroCampo || definicao->coluna > kUltimoCampo) {
            continue;
        }
        if (primeiraComErro == 0 || definicao->coluna < primeiraComErro)
            primeiraComErro = definicao->coluna;
    }
    for (int linha = kPrimeiroCampo; linha <= kUltimoCampo; ++linha) {
        QLabel* valor = ValorDaLinha(linha);
        if (sessao_.ValorCorrigido(registro_, linha)) {
            const std::optional<std::string> original = sessao_.ValorOriginal(registro_, linha);
            valor->setToolTip(QStringLiteral("Corrigido, ainda não gravado no arquivo de vendas "
                                             "(lá está \"%1\").")
                                  .arg(QDeCp(original.value_or(std::string()))));
        } else {
            valor->setToolTip(QString());
        }
    }
    // A new showing starts at the first faulty field.
    if (linhaAtual_ == 0) linhaAtual_ = primeiraComErro != 0 ? primeiraComErro : kPrimeiroCampo;
    SelecionaLinha(linhaAtual_);
}

void JanelaDetalhes::Atualiza() {
    // Loaded again, the file may no longer have the record shown.
    if (registro_ < 1 || registro_ > sessao_.Registros().QtdRegistros()) {
        reject();
        return;
    }
    FormShow();
}

}  // namespace quenvara
