// DialogoRelacaoPais, the form TForm3 (resources/Unit3.ui), "Relacionar nomes aos países": relates
// the country name used in a record to one of the official names of ListaPaises.
#pragma once

#include <QDialog>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "session/Sessao.h"
#include "ui_Unit3.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quenvara {

class DialogoRelacaoPais : public QDialog {
    Q_OBJECT

  public:
    explicit DialogoRelacaoPais(const Sessao& sessao, QWidget* pai = nullptr);
    ~DialogoRelacaoPais() override;

    // Shows the dialog modally for the country name `nomeUtilizado` (cp1252), and returns the
    // relation the user built and confirmed: the used name, " <--> " and the official name, as
    // ListaPRelacionados keeps it. Nothing when the dialog was cancelled or closed with "&OK"
    // before any relation was built.
    std::optional<std::string> PedeRelacao(std::string_view nomeUtilizado);

    // The relation built so far in the open dialog (Relacionamento); empty at every showing.
    const std::string& RelacaoMontada() const { return relacionamento_; }

    // The controls, by what they show (each returns the control the form names).
    QLineEdit* EditNomeUtilizado() const { return ui->Edit1; }
    QLabel* RotuloRelacao() const { return ui->Label3; }
    QListWidget* ListaNomesOficiais() const { return ui->ListBox1; }
    QPushButton* BotaoRelacionar() const { return ui->Button1; }
    QPushButton* BotaoOk() const { return ui->Button2; }
    QPushButton* BotaoCancelar() const { return ui->Button3; }

    // Handlers.
    void FormShow();
    void Button1Click();

  protected:
    void showEvent(QShowEvent* evento) override;

  private:
    std::unique_ptr<Ui::TForm3> ui;
    const Sessao& sessao_;
    std::string nomeUtilizado_;
    std::string relacionamento_;
};

}  // namespace quenvara
