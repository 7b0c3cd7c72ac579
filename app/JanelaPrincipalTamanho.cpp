// The main window's size and its "Salvar" on every page: the window grows and maximizes from
// its designed size, its grids taking the extra room, and comes back at the next run as it was
// left; the import file can be generated from any page.
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "app/JanelaPrincipal.h"
#include "desktop/Ancoragem.h"
#include "desktop/GuardaGeometria.h"
#include "ui_Unit1.h"

namespace quenvara {

void JanelaPrincipal::PermiteRedimensionar() {
    // Never smaller than designed: every control keeps at least its designed room.
    setMinimumSize(size());
    ancoragem_ = new Ancoragem(this);
    ancoragem_->Ancora(Paginas(), kEsticaTudo);
    // "Abrir": the file's information as wide as the page, for long file names.
    ancoragem_->Ancora(ui->GroupBox1, kEsticaLargura);
    // The lines left out: wider lines, fewer of them.
    ancoragem_->Ancora(RotuloLinhasIgnoradas(), kEsticaLargura);
    // "Verificar": the records take the upper half of the extra height, the errors the lower.
    ancoragem_->Ancora(GradeRegistros(), {0, 0, 1, 0.5});
    ancoragem_->Ancora(ui->GroupBox2, {0, 0.5, 1, 1});
    ancoragem_->Ancora(GradeErros(), {0, 0, 1, 0.5});
    ancoragem_->Ancora(ui->Label6, {0, 0.5, 0, 0.5});
    ancoragem_->Ancora(RotuloTotalErros(), {0, 0.5, 0, 0.5});
    // "Resumo": the groups take it all, the buttons stay under them.
    ancoragem_->Ancora(ui->GroupBoxResumo, kEsticaTudo);
    ancoragem_->Ancora(ui->GridResumo, kEsticaTudo);
    for (QWidget* abaixo : {static_cast<QWidget*>(ui->LabelGruposResumo),
                            static_cast<QWidget*>(ui->BT_Resumo_Detalhes),
                            static_cast<QWidget*>(ui->BT_Resumo_Incluir),
                            static_cast<QWidget*>(ui->BT_Resumo_Relacionar),
                            static_cast<QWidget*>(ui->BT_Resumo_Aplicar),
                            static_cast<QWidget*>(ui->BT_Resumo_Corrigir)}) {
        ancoragem_->Ancora(abaixo, kAcompanhaBase);
    }
    // A long file name shortened for the old width is shortened again for the new one.
    ancoragem_->DepoisDeAplicar([this] {
        const QString nome = RotuloNomeArquivo()->toolTip();
        if (!nome.isEmpty()) MostraNomeArquivo(nome);
    });
    geometria_ = new GuardaGeometria(this, QStringLiteral("Principal"));
}

void JanelaPrincipal::OfereceSalvarEmTodasPaginas() {
    salvarPaginas_ = new QPushButton(BotaoSalvar()->text(), Paginas());
    salvarPaginas_->setObjectName(QStringLiteral("BT_Salvar_Paginas"));
    salvarPaginas_->setToolTip(QStringLiteral("Gerar o arquivo de importação (Alt+S)"));
    salvarPaginas_->setFixedSize(BotaoSalvar()->size());
    connect(salvarPaginas_, &QPushButton::clicked, this, &JanelaPrincipal::BT_SalvarClick);
    // Only one "&Salvar" shows at a time, so that Alt+S is never ambiguous.
    const auto mostra = [this] {
        salvarPaginas_->setVisible(Paginas()->currentWidget() != PaginaAbrir());
    };
    connect(Paginas(), &QTabWidget::currentChanged, this, mostra);
    mostra();
}

}  // namespace quenvara
