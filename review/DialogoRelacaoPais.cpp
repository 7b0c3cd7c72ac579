#include "review/DialogoRelacaoPais.h"

#include <QListWidget>
#include <QShowEvent>

#include "desktop/Fontes.h"
#include "desktop/GuardaErros.h"
#include "desktop/Janelas.h"
#include "desktop/Rotulos.h"
#include "desktop/TextoQt.h"
#include "ui_Unit3.h"

namespace quenvara {

DialogoRelacaoPais::DialogoRelacaoPais(const Sessao& sessao, QWidget* pai)
    : QDialog(pai), ui(std::make_unique<Ui::TForm3>()), sessao_(sessao) {
    setFont(FonteJanelaPontos(8));
    ui->setupUi(this);
    AjustaRotulos(this);
    setFixedSize(size());
    CentralizaNaTela(this);
    connect(ui->Button1, &QPushButton::clicked, this, &DialogoRelacaoPais::Button1Click);
    connect(ui->ListBox1, &QListWidget::itemDoubleClicked, this, &DialogoRelacaoPais::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->Button3, &QPushButton::clicked, this, &QDialog::reject);
}

DialogoRelacaoPais::~DialogoRelacaoPais() = default;

void DialogoRelacaoPais::Prepara(std::string_view nomeUtilizado) {
    nomeUtilizado_ = nomeUtilizado;
    ui->Edit1->setText(QDeCp(nomeUtilizado_));
    DefineTextoCp(ui->Label3, nomeUtilizado_ + std::string(kSeparadorRelacao));
}

void DialogoRelacaoPais::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (!evento->spontaneous()) FormShow();
}

void DialogoRelacaoPais::FormShow() {
    Relacionamento.clear();
    ui->ListBox1->clear();
    const ListaTextos& paises = sessao_.Listas().ListaPaises;
    for (std::size_t i = 0; i < paises.Tamanho(); ++i) {
        ui->ListBox1->addItem(QDeCp(paises.Entrada(i)));
    }
    ui->ListBox1->setCurrentRow(-1);
    ui->ListBox1->clearSelection();
}

void DialogoRelacaoPais::Button1Click() {
    ProtegeErros(this, [this] {
        const QList<QListWidgetItem*> selecionados = ui->ListBox1->selectedItems();
        if (selecionados.isEmpty()) return;
        const int linha = ui->ListBox1->row(selecionados.front());
        const ListaTextos& paises = sessao_.Listas().ListaPaises;
        if (linha < 0 || static_cast<std::size_t>(linha) >= paises.Tamanho()) return;
        Relacionamento = nomeUtilizado_;
        Relacionamento += kSeparadorRelacao;
        Relacionamento += paises.Entrada(static_cast<std::size_t>(linha));
        DefineTextoCp(ui->Label3, Relacionamento);
    });
}

}  // namespace quenvara
