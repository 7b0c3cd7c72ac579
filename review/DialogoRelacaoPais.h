// DialogoRelacaoPais, the form TForm3 (resources/Unit3.ui), "Relacionar nomes aos países": relates
// the country name used in a record to one of the official names of ListaPaises.
#pragma once

#include <QDialog>
#include <memory>
#include <string>
#include <string_view>

#include "session/Sessao.h"

namespace Ui {
class TForm3;
}

namespace quenvara {

class DialogoRelacaoPais : public QDialog {
    Q_OBJECT

  public:
    explicit DialogoRelacaoPais(const Sessao& sessao, QWidget* pai = nullptr);
    ~DialogoRelacaoPais() override;

    // The relation built in the dialog: the used name, " <--> " and the official name (cp1252);
    // emptied at every showing.
    std::string Relacionamento;

    // Before showing: the used name in Edit1, and in Label3 followed by " <--> ".
    void Prepara(std::string_view nomeUtilizado);

    // Handlers.
    void FormShow();
    void Button1Click();

  protected:
    void showEvent(QShowEvent* evento) override;

  private:
    std::unique_ptr<Ui::TForm3> ui;
    const Sessao& sessao_;
    std::string nomeUtilizado_;
};

}  // namespace quenvara
