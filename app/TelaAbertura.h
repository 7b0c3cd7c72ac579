// TelaAbertura, the form TForm4 (resources/Unit4.ui): the splash window, no border, the
// program's picture and name, closing itself a while after it is shown.
#pragma once

#include <QDialog>
#include <memory>

#include "ui_Unit4.h"

class QLabel;
class QTimer;

namespace quenvara {

class TelaAbertura : public QDialog {
    Q_OBJECT

  public:
    explicit TelaAbertura(QWidget* pai = nullptr);
    ~TelaAbertura() override;

    // Time the window stays shown.
    static constexpr int kIntervaloMs = 7000;

    // Shows the window modally; it returns once the window has closed itself.
    void Mostra();

    // The timer that closes the window when it runs out (Timer1), started when the window is
    // shown. Tests may shorten it.
    QTimer* Relogio() const { return timer1_; }
    // The controls, by what they show (each returns the control the form names).
    QLabel* Imagem() const { return ui->Image1; }
    QLabel* Nome() const { return ui->Label1; }
    QLabel* Versao() const { return ui->Label3; }

    void FormShow();
    void Timer1Timer();

  protected:
    void showEvent(QShowEvent* evento) override;

  private:
    std::unique_ptr<Ui::TForm4> ui;
    QTimer* timer1_ = nullptr;
};

}  // namespace quenvara
