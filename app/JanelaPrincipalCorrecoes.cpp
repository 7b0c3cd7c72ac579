// The main window and the corrections of the records' fields: "Desfazer", "Refazer" and
// "Salvar correções" beside the page tabs on every page (with Ctrl+Z and Ctrl+Y), the grids
// that show a correction where the user stands, and the question before the window closes
// with corrections not yet written.
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>

#include "app/ConfiguracaoGrade.h"
#include "app/JanelaPrincipal.h"
#include "app/ModeloTabela.h"
#include "desktop/GuardaErros.h"
#include "review/CorrecaoRegistros.h"
#include "ui_Unit1.h"

namespace quenvara {

void JanelaPrincipal::OfereceCorrecoes() {
    auto* canto = new QWidget(Paginas());
    canto->setObjectName(QStringLiteral("CantoPaginas"));
    auto* fila = new QHBoxLayout(canto);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(4);
    const auto botao = [&](const QString& texto, const char* nome, const QString& dica) {
        auto* novo = new QPushButton(texto, canto);
        novo->setObjectName(QString::fromLatin1(nome));
        novo->setToolTip(dica);
        novo->setFixedHeight(BotaoSalvar()->height());
        fila->addWidget(novo);
        return novo;
    };
    desfazer_ = botao(QStringLiteral("Desfazer"), "BT_Desfazer",
                      QStringLiteral("Desfazer a última correção de registros (Ctrl+Z)"));
    refazer_ = botao(QStringLiteral("Refazer"), "BT_Refazer",
                     QStringLiteral("Refazer a correção desfeita (Ctrl+Y)"));
    salvarCorrecoes_ =
        botao(QStringLiteral("Salvar &correções"), "BT_Salvar_Correcoes",
              QStringLiteral("Gravar as correções no arquivo de vendas; o arquivo como estava fica "
                             "guardado com o mesmo nome e \".bak\" no fim"));
    salvarPaginas_->setParent(canto);
    fila->addWidget(salvarPaginas_);
    Paginas()->setCornerWidget(canto, Qt::TopRightCorner);

    connect(desfazer_, &QPushButton::clicked, this, &JanelaPrincipal::DesfazerClick);
    connect(refazer_, &QPushButton::clicked, this, &JanelaPrincipal::RefazerClick);
    connect(salvarCorrecoes_, &QPushButton::clicked, this, &JanelaPrincipal::SalvarCorrecoesClick);
    for (const QKeySequence& tecla : {QKeySequence(QKeySequence::Undo)}) {
        connect(new QShortcut(tecla, this), &QShortcut::activated, this,
                &JanelaPrincipal::DesfazerClick);
    }
    for (const QKeySequence& tecla :
         {QKeySequence(QKeySequence::Redo), QKeySequence(Qt::CTRL | Qt::Key_Y)}) {
        connect(new QShortcut(tecla, this), &QShortcut::activated, this,
                &JanelaPrincipal::RefazerClick);
    }
    MostraCorrecoes();
}

void JanelaPrincipal::MostraCorrecoes() {
    if (!desfazer_) return;
    desfazer_->setEnabled(sessao_.PodeDesfazer());
    refazer_->setEnabled(sessao_.PodeRefazer());
    const std::int64_t pendentes = sessao_.CorrecoesPendentes();
    salvarCorrecoes_->setEnabled(pendentes > 0);
    salvarCorrecoes_->setText(pendentes > 0
                                  ? QStringLiteral("Salvar &correções (%1)").arg(pendentes)
                                  : QStringLiteral("Salvar &correções"));
}

void JanelaPrincipal::AtualizaGradesNoLugar() {
    modeloRegistros_->Atualiza();
    // Error rows come and go with a correction: the grid keeps its row and its scrolling.
    const LugarGrade erros = LugarDe(GradeErros());
    modeloErros_->Reinicia();
    Volta({erros.grade, std::min(erros.linha, modeloErros_->rowCount() - 1), erros.rolagem});
}

void JanelaPrincipal::DesfazerClick() {
    ProtegeErros(this, [this] {
        if (!sessao_.Carregando()) CorrecaoRegistros::Desfaz(sessao_, this);
    });
}

void JanelaPrincipal::RefazerClick() {
    ProtegeErros(this, [this] {
        if (!sessao_.Carregando()) CorrecaoRegistros::Refaz(sessao_, this);
    });
}

void JanelaPrincipal::SalvarCorrecoesClick() {
    ProtegeErros(this, [this] {
        if (!sessao_.Carregando()) CorrecaoRegistros::Salva(sessao_, this);
    });
}

void JanelaPrincipal::closeEvent(QCloseEvent* evento) {
    // Called off, or a save that failed, keeps the window open: the corrections are held.
    bool pode = false;
    ProtegeErros(this, [&] { pode = CorrecaoRegistros::ConfirmaSaida(sessao_, this); });
    if (!pode) {
        evento->ignore();
        return;
    }
    QMainWindow::closeEvent(evento);
}

}  // namespace quenvara
