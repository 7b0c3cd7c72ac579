// The record file revalidated by itself when another program changes it on disk (a spreadsheet
// saving the user's fixes), once the writes settle. Never in the middle of a load, a message
// box, a dialog or a window shown modally: then as soon as it is over. The program's own save
// of its corrections is no change to revalidate.
#pragma once

#include <QObject>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "desktop/VigiaArquivo.h"
#include "session/Sessao.h"

namespace quenvara {

class RevalidacaoAutomatica : public QObject {
    Q_OBJECT

  public:
    // How often a revalidation that waits looks whether the user is free.
    static constexpr int kIntervaloEsperaMs = 100;

    // `revalida` does the revalidation (through the session) when the time has come.
    RevalidacaoAutomatica(const Sessao& sessao, std::function<void()> revalida,
                          QObject* pai = nullptr);

    // Watches the file chosen last; a change of another file waiting is dropped.
    void Acompanha(const std::filesystem::path& arquivo);

    // True while a change waits for the user to be free.
    bool Pendente() const { return pendente_; }

  private:
    void Tenta();
    bool Ocupado() const;

    const Sessao& sessao_;
    std::function<void()> revalida_;
    VigiaArquivo vigia_{this};  // a child: tests find it
    QTimer espera_;
    bool pendente_ = false;
};

}  // namespace quenvara
