// A file watched for changes that other programs make on disk: written in place, or replaced by
// a new file renamed over it (as spreadsheets and editors save), removed or put back. Many
// writes in a row are one change, told once they settle: when the file has stayed as it is for
// a quiet period. A test sets the quiet period, or ends it itself, and reads the watcher's state
// instead of waiting on the clock.
#pragma once

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

namespace quenvara {

class VigiaArquivo : public QObject {
    Q_OBJECT

  public:
    // How long the file must stay as it is after a change before the change is told.
    static constexpr int kEsperaMs = 500;
    // A quiet period that never ends by itself: a change waits for EncerraEspera().
    static constexpr int kEsperaSemFim = -1;

    explicit VigiaArquivo(QObject* pai = nullptr);

    // Watches the file of that name from now on (and no other); an empty name stops watching,
    // and a change of the file watched before is dropped.
    void Acompanha(const QString& arquivo);
    const QString& Arquivo() const { return arquivo_; }

    // The quiet period, in milliseconds (kEsperaMs unless set), or kEsperaSemFim.
    void DefineEspera(int ms);
    int Espera() const { return esperaMs_; }
    // True while a change waits for the quiet period to end.
    bool MudancaEsperando() const { return esperando_; }
    // Ends the quiet period now: a change that waits is told at once; without one, nothing.
    void EncerraEspera();
    // The notices of the file or its folder received so far, changes or not: a test waits for
    // one to know that the watcher has heard of what it did.
    int AvisosRecebidos() const { return avisos_; }

  signals:
    // The file changed and then stayed as it is for the quiet period.
    void Alterado();

  private:
    // What the folder tells of the file: another file of the folder changing is no change.
    struct Estado {
        bool existe = false;
        qint64 tamanho = 0;
        QDateTime modificado;
        QDateTime criado;
        bool operator==(const Estado& outro) const = default;
    };
    static Estado EstadoDe(const QString& arquivo);

    void ArquivoMudou();
    void PastaMudou();
    // A change: the watch follows the file now under the name, and the wait starts again.
    void Mudou();

    QFileSystemWatcher vigia_;
    QTimer espera_;
    QString arquivo_;
    QString pasta_;
    Estado estado_;
    int esperaMs_ = kEsperaMs;
    bool esperando_ = false;
    int avisos_ = 0;
};

}  // namespace quenvara
