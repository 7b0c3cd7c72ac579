// TelaAbertura, the form TForm4 (resources/Unit4.ui): the splash window, no border, the
// program's picture and name, closing itself a while after it is shown.
#pragma once

#include <QDialog>
#include <memory>

class QTimer;

namespace Ui {
class TForm4;
}

namespace quenvara {

class TelaAbertura : public QDialog {
    Q_OBJECT

  public:
    explicit TelaAbertura(QWidget* pai = nullptr);
    ~TelaAbertura() override;

    // Time the window stays shown.
    static constexpr int kIntervaloMs = 7000;

    // Closes the window when it runs out; started when the window is shown. Tests may shorten it.
    QTimer* Timer1 = nullptr;

    void FormShow();
    void Timer1Timer();

  protected:
    void showEvent(QShowEvent* evento) override;

  private:
    std::unique_ptr<Ui::TForm4> ui;
};

}  // namespace quenvara
