// The desktop application: its title, the Brazilian Portuguese texts of Qt's standard buttons
// and dialogs, and a last guard for an error that escapes event delivery.
#pragma once

#include <QApplication>
#include <QTranslator>

namespace quenvara {

class Aplicacao : public QApplication {
    Q_OBJECT

  public:
    Aplicacao(int& argc, char** argv);

    bool notify(QObject* receptor, QEvent* evento) override;

  private:
    QTranslator traducaoQt_;
};

}  // namespace quenvara
