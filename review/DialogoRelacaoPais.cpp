/*
 * Lets the user pair a used country name with an official one and hands back the pair as one text.
 * PedeRelacao sets the used name and runs the dialog; showing it triggers FormShow, which empties
 * the old relation and refills the list; Button1Click builds the relation that PedeRelacao returns
 * after OK. The same dialog can therefore serve one name after another.
 */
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
    MontaDialogoFixo(this, *ui);
    connect(BotaoRelacionar(), &QPushButton::clicked, this, &DialogoRelacaoPais::Button1Click);
    // A double click builds the relation as the button does; it does not close the dialog, which
    // still waits for OK.
    connect(ListaNomesOficiais(), &QListWidget::itemDoubleClicked, this,
            &DialogoRelacaoPais::Button1Click);
    connect(BotaoOk(), &QPushButton::clicked, this, &QDialog::accept);
    connect(BotaoCancelar(), &QPushButton::clicked, this, &QDialog::reject);
}

DialogoRelacaoPais::~DialogoRelacaoPais() = default;

std::optional<std::string> DialogoRelacaoPais::PedeRelacao(std::string_view nomeUtilizado) {
    nomeUtilizado_ = nomeUtilizado;
    EditNomeUtilizado()->setText(QDeCp(nomeUtilizado_));
    DefineTextoCp(RotuloRelacao(), nomeUtilizado_ + std::string(kSeparadorRelacao));
    if (exec() != QDialog::Accepted || relacionamento_.empty()) return std::nullopt;
    return relacionamento_;
}

void DialogoRelacaoPais::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Spontaneous events come from the window system, as when a minimised window is restored;
    // running FormShow for them would wipe a relation already built.
    if (!evento->spontaneous()) FormShow();
}

void DialogoRelacaoPais::FormShow() {
    relacionamento_.clear();
    QListWidget* lista = ListaNomesOficiais();
    lista->clear();
    const ListaTextos& paises = sessao_.Listas().ListaPaises;
    for (std::size_t i = 0; i < paises.Tamanho(); ++i) {
        lista->addItem(QDeCp(paises.Entrada(i)));
    }
    // No row starts selected, so Button1Click does nothing until the user picks a country.
    lista->setCurrentRow(-1);
    lista->clearSelection();
}

void DialogoRelacaoPais::Button1Click() {
    ProtegeErros(this, [this] {
        const QList<QListWidgetItem*> selecionados = ListaNomesOficiais()->selectedItems();
        if (selecionados.isEmpty()) return;
        const int linha = ListaNomesOficiais()->row(selecionados.front());
        // The row serves as index into ListaPaises because FormShow added the entries in that
        // order; the bounds check covers a list that no longer matches.
        const ListaTextos& paises = sessao_.Listas().ListaPaises;
        if (linha < 0 || static_cast<std::size_t>(linha) >= paises.Tamanho()) return;
        // Starts afresh from the used name, so choosing another country replaces the relation
        // instead of lengthening it.
        relacionamento_ = nomeUtilizado_;
        relacionamento_ += kSeparadorRelacao;
        relacionamento_ += paises.Entrada(static_cast<std::size_t>(linha));
        DefineTextoCp(RotuloRelacao(), relacionamento_);
    });
}

}  // namespace quenvara
